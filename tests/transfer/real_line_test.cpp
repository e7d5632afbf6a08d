// Every model on a real line's timing: a receiver that pauses between its
// frames (still busy, or behind a slow adapter) and bytes that arrive in
// bursts on a USB adapter's latency timer. Each case identifies the receiver,
// downloads every kind and uploads it back, and must find everything intact.
// On the in-memory line, whose virtual clock plays the pauses and bursts.
#include <gtest/gtest.h>

#include "garmin/waypoint_records.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::Holding;
using testing::Host;
using testing::kPort;
using testing::VirtualDevice;

// Legend: model, the pause before each of its packets, the burst period (0: none).
struct LineCase {
  std::string model;
  int gapMs;
  int chunkMs;
  std::string Legend() const {
    return model + " gap " + std::to_string(gapMs) + " ms" + (chunkMs > 0 ? ", bursts of " + std::to_string(chunkMs) + " ms" : "");
  }
};

sim::SimOptions OptionsOf(const LineCase& c) {
  sim::SimOptions o;
  o.model = c.model;
  o.ackGapMs = c.gapMs;
  o.chunkMs = c.chunkMs;
  return o;
}

TEST(RealLine, EveryModelIdentifiesAndTransfersWhateverTheTiming) {
  std::vector<LineCase> cases;
  for (int gap : {500, 100, 40, 16, 0}) {
    for (int chunk : {0, 16}) {
      for (const sim::ModelInfo& m : sim::Models()) cases.push_back({m.key, gap, chunk});
    }
  }
  for (const LineCase& c : cases) {
    EXPECT_EQ(testing::IdentifyAndRoundTrip<VirtualDevice>(OptionsOf(c)), "") << c.Legend();
  }
}

TEST(LongRecords, AWaypointOfEveryLegalLengthDownloadsWhole) {
  // Legend: the payload size of the receiver's one D108 waypoint; a record
  // of 251 bytes and more once ended the whole download with a time-out.
  for (int size : {250, 251, 253, 255}) {
    VirtualDevice source(testing::Model("etrex"), Holding(1));
    const int encoded = [&] {
      WaypointD108& w = source.data->wptD108[1];
      w.ident = std::string(40, 'I');
      w.cmnt = std::string(50, 'C');
      w.facility = std::string(30, 'F');
      w.city = std::string(24, 'T');
      w.cross_road.clear();
      // Lengthen the address until the record has the size wanted.
      for (w.addr.clear(); ; w.addr.push_back('A')) {
        const PacketBuffer p = EncodeWaypoint(*source.data, source.side.Selection(), 1);
        if (p.Size >= size || w.addr.size() > 60) return static_cast<int>(p.Size);
      }
    }();
    ASSERT_EQ(encoded, size);
    Host host(source, source.side.Selection());
    TransferContext t = host.Context();
    EXPECT_EQ(DownloadWaypoints(t, kPort, false), 1) << size;
    EXPECT_EQ(sim::DumpLines(*host.data, host.selection, {true, false, false}),
              source.Dump({true, false, false})) << size;
  }
}

}  // namespace
}  // namespace tess::garmin
