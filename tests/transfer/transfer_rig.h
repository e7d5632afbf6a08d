// A host and a simulated receiver on the two ends of a line: the host's
// InternalData, link and hooks, and the receiver with a store and transfer
// side of its own - either in memory on a virtual clock (VirtualDevice), or
// on its own thread behind a real pseudo-terminal (Device).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/internal_data.h"
#include "garmin/identify.h"
#include "garmin/link.h"
#include "garmin/transfer.h"
#include "platform/termios_serial_port.h"
#include "sim/sim_data.h"
#include "sim/simulator.h"
#include "sim/transfer_side.h"
#include "support/sim_link.h"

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

// Host frames as (packet id, payload) in the order they came.
inline std::vector<sim::Packet> PacketsOf(const std::vector<std::vector<std::uint8_t>>& frames) {
  std::vector<sim::Packet> out;
  for (const auto& wire : frames) {
    sim::FrameParser parser;
    for (auto b : wire) {
      if (auto f = parser.Feed(b)) out.push_back(f->packet);
    }
  }
  return out;
}

// The simulated receiver behind a pseudo-terminal: options, its own data and
// its transfer side.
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
    return sim.With([](sim::Receiver& r) { return PacketsOf(r.HostFrames()); });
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

using VirtualLine = support::SimLink<sim::Receiver>;

// The same receiver in memory: the host's port is `line`, and the link's
// timing runs on its virtual clock.
struct VirtualDevice {
  explicit VirtualDevice(sim::SimOptions options, const sim::DataOptions& generate = {})
      : model(*sim::FindModel(options.model)),
        data(std::make_unique<InternalData>()),
        side(*data, sim::SelectionFor(model)),
        receiver(std::move(options)),
        line(receiver) {
    sim::GenerateData(*data, side.Selection(), generate);
    side.Install(receiver);
  }

  std::vector<sim::Packet> HostPackets() const { return PacketsOf(receiver.HostFrames()); }
  std::vector<std::string> Dump(sim::DumpKinds kinds) const { return sim::DumpLines(*data, side.Selection(), kinds); }

  sim::ModelInfo model;
  std::unique_ptr<InternalData> data;
  sim::TransferSide side;
  sim::Receiver receiver;
  VirtualLine line;
  bool started = true;  // as a Device's: nothing to start
};

// The host: what the window holds for a transfer.
struct Host {
  // On a pseudo-terminal's slave, through the termios port.
  Host(const std::string& devicePath, ProtocolSelection sel)
      : Host(std::make_unique<platform::TermiosSerialPort>([devicePath](int) { return devicePath; }), nullptr,
             nullptr, std::move(sel)) {}
  // On an in-memory line, on its clock.
  template <typename Far>
  Host(support::SimLink<Far>& line, ProtocolSelection sel) : Host(nullptr, &line, &line, std::move(sel)) {}
  // On the far end of a device's line.
  Host(Device& device, ProtocolSelection sel) : Host(device.sim.SlavePath(), std::move(sel)) {}
  Host(VirtualDevice& device, ProtocolSelection sel) : Host(device.line, std::move(sel)) {}

  garmin::TransferContext Context() { return {link, port, *data, selection, hooks, hooks, status}; }

  std::unique_ptr<InternalData> data;
  ProtocolSelection selection;
  std::unique_ptr<platform::TermiosSerialPort> termios;  // only on a pseudo-terminal
  garmin::SerialPort& port;
  garmin::LinkState link;
  Hooks hooks;
  garmin::StatusText status;

 private:
  Host(std::unique_ptr<platform::TermiosSerialPort> pty, garmin::SerialPort* line, const garmin::LinkClock* clock,
       ProtocolSelection sel)
      : data(std::make_unique<InternalData>()),
        selection(std::move(sel)),
        termios(std::move(pty)),
        port(termios ? *termios : *line),
        status(hooks) {
    ProtocolSelection ignored;
    garmin::InitProtocolTables(link, ignored);
    link.SettleFactor = 1.0f;
    link.Clock = clock;
    hooks.link = &link;
  }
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

// Identifies the receiver of `options` holding two waypoints, a route of two
// points and a track of two segments, downloads every kind, uploads it to a
// second such receiver and compares both ends. What went wrong; empty when
// nothing did. D is Device or VirtualDevice.
template <typename D>
std::string IdentifyAndRoundTrip(const sim::SimOptions& options) {
  std::ostringstream fault;
  D source(options, Holding(2, 1, 2, 3, 2));
  if (!source.started) return "no simulator";
  Host host(source, ProtocolSelection{});
  garmin::SymbolNames symbols;
  garmin::DisplayNames displays;
  const garmin::DeviceInfo info =
      garmin::IdentifyDevice({host.link, host.selection, symbols, displays}, host.port, kPort, host.hooks);
  if (info.ProductId != source.model.productId) fault << "identified as Pid " << info.ProductId << "; ";
  const ProtocolSelection want = sim::SelectionFor(source.model);
  if (host.selection.WaypointType != want.WaypointType || host.selection.TrackProtocol != want.TrackProtocol)
    fault << "selected " << LayoutName(host.selection.WaypointType) << " " << ProtocolName(host.selection.TrackProtocol) << "; ";

  garmin::TransferContext t = host.Context();
  if (garmin::DownloadWaypoints(t, kPort, false) != 2) fault << "waypoints short; ";
  if (garmin::DownloadRoutes(t, kPort, false).RouteCount != 1) fault << "route short; ";
  if (garmin::DownloadTracks(t, kPort, false).SegmentCount != 2) fault << "track short; ";
  const std::vector<std::string> served = source.Dump(kAllKinds);
  if (sim::DumpLines(*host.data, host.selection, kAllKinds) != served) fault << "download differs; ";

  D target(options);
  if (!target.started) return "no second simulator";
  Host uploader(target, host.selection);
  std::swap(uploader.data, host.data);
  garmin::TransferContext u = uploader.Context();
  if (garmin::UploadWaypoints(u, kPort) != 2 || garmin::UploadRoutes(u, kPort).RouteCount != 1 ||
      garmin::UploadTracks(u, kPort).SegmentCount != 2)
    fault << "upload failed; ";
  if (target.Dump(kAllKinds) != served) fault << "upload differs; ";
  if (!host.hooks.messages.empty() || !uploader.hooks.messages.empty()) fault << "messages shown; ";
  return fault.str();
}

}  // namespace tess::testing
