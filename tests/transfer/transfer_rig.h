// A host and a simulated receiver on the two ends of a real pseudo-terminal:
// the host's InternalData, link and hooks, and the simulator with a store
// and transfer side of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/internal_data.h"
#include "garmin/link.h"
#include "garmin/transfer.h"
#include "platform/termios_serial_port.h"
#include "sim/sim_data.h"
#include "sim/simulator.h"
#include "sim/transfer_side.h"

namespace tess::testing {

inline constexpr int kPort = 2;

class Hooks : public garmin::YieldHook, public garmin::MessageHook, public garmin::StatusLine {
 public:
  void Yield() override {
    ++yields;
    if (cancelAtYield > 0 && yields == cancelAtYield && link != nullptr) link->AbortFlag = true;
  }
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& c) override {
    caption = c;
    captions.push_back(c);
  }

  garmin::LinkState* link = nullptr;
  int yields = 0;
  int cancelAtYield = 0;  // the Cancel button, pressed during this yield
  std::vector<std::string> messages;
  std::string caption = "Status";
  std::vector<std::string> captions;
};

// The simulated receiver: options, its own data and its transfer side.
struct Device {
  explicit Device(sim::SimOptions options, const sim::DataOptions& generate = {})
      : model(*sim::FindModel(options.model)),
        data(std::make_unique<InternalData>()),
        side(*data, sim::SelectionFor(model)),
        sim(options) {
    sim::GenerateData(*data, side.Selection(), generate);
    sim.With([this](sim::Receiver& r) {
      side.Install(r);
      return 0;
    });
    started = sim.Start();
  }
  ~Device() { sim.Stop(); }

  // Host frames as (packet id, payload) in the order they came.
  std::vector<sim::Packet> HostPackets() {
    return sim.With([](sim::Receiver& r) {
      std::vector<sim::Packet> out;
      for (const auto& wire : r.HostFrames()) {
        sim::FrameParser parser;
        for (auto b : wire) {
          if (auto f = parser.Feed(b)) out.push_back(f->packet);
        }
      }
      return out;
    });
  }
  std::vector<std::string> Dump(sim::DumpKinds kinds) {
    return sim.With([&](sim::Receiver&) { return sim::DumpLines(*data, side.Selection(), kinds); });
  }

  sim::ModelInfo model;
  std::unique_ptr<InternalData> data;
  sim::TransferSide side;
  sim::Simulator sim;
  bool started = false;
};

// The host: what the window holds for a transfer.
struct Host {
  explicit Host(const std::string& devicePath, ProtocolSelection sel)
      : data(std::make_unique<InternalData>()),
        selection(std::move(sel)),
        port([devicePath](int) { return devicePath; }),
        status(hooks) {
    ProtocolSelection ignored;
    garmin::InitProtocolTables(link, ignored);
    link.SettleFactor = 1.0f;
    hooks.link = &link;
  }
  garmin::TransferContext Context() { return {link, port, *data, selection, hooks, hooks, status}; }

  std::unique_ptr<InternalData> data;
  ProtocolSelection selection;
  garmin::LinkState link;
  platform::TermiosSerialPort port;
  Hooks hooks;
  garmin::StatusText status;
};

inline constexpr sim::DumpKinds kAllKinds{true, true, true};

// A model's receiver, optionally with one fault or pacing option set.
inline sim::SimOptions Model(const std::string& model, int sim::SimOptions::*option = nullptr, int value = 0) {
  sim::SimOptions o;
  o.model = model;
  if (option != nullptr) o.*option = value;
  return o;
}

// What the receiver holds: waypoints, routes of routePoints points, track points.
inline sim::DataOptions Holding(int waypoints, int routes = 0, int routePoints = 0, int trackPoints = 0,
                                int segmentPoints = 500) {
  sim::DataOptions d;
  d.waypoints = waypoints;
  d.routes = routes;
  d.routePoints = routePoints;
  d.trackPoints = trackPoints;
  d.segmentPoints = segmentPoints;
  return d;
}

}  // namespace tess::testing
