// The window model with a simulated receiver holding generated data behind
// its port, in memory on the link's virtual clock: the receiver's silences
// and time-outs take no wall time, and every run goes the same way.
#pragma once

#include <memory>

#include "harness.h"
#include "sim/receiver.h"
#include "sim/sim_data.h"
#include "sim/transfer_side.h"
#include "support/sim_link.h"

namespace tess::app::testing {

// What the receiver holds: generated data in its model's layouts.
struct HeldData {
  HeldData(const sim::DataOptions& data, const std::string& model)
      : held(std::make_unique<InternalData>()), transfers(*held, sim::SelectionFor(*sim::FindModel(model))) {
    sim::GenerateData(*held, transfers.Selection(), data);
  }
  std::unique_ptr<InternalData> held;
  sim::TransferSide transfers;
};

// The receiver in the test's thread; the model's port and link clock are the line.
struct OnReceiver : HeldData {
  explicit OnReceiver(const sim::DataOptions& data, const sim::SimOptions& options = {})
      : HeldData(data, options.model), receiver(options), line(receiver), h(line) {
    transfers.Install(receiver);
    h.m().program().link.Clock = &line;
  }
  TessaloranMain& m() { return h.m(); }

  sim::Receiver receiver;
  support::SimLink<sim::Receiver> line;
  Harness h;
};

}  // namespace tess::app::testing
