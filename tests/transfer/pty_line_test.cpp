// The transfers end to end on a real pseudo-terminal, through the termios
// port and the system's clock, with the simulator on its own thread: both
// directions of every kind for each family of layouts, a line with pauses
// and bursts, NAKs on a corrupting line, a silence, and an abort that is only
// sent when the port closes behind it.
#include <gtest/gtest.h>

#include <chrono>

#include "support/wait_for.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::Device;
using testing::Holding;
using testing::Host;
using testing::kPort;
using testing::Model;

TEST(PtyLine, EveryKindBothWaysForEachFamilyOfLayouts) {
  // Legend: model, its layouts; then one with pauses before its packets and
  // its bytes in 16 ms bursts, which the termios port's sleeps must meet.
  struct Case {
    const char* legend;
    sim::SimOptions options;
  };
  sim::SimOptions slow = Model("gps12", &sim::SimOptions::ackGapMs, 40);
  slow.chunkMs = 16;
  const Case cases[] = {
      {"etrex: D108 A201 D202 D210 A301 D301 D310", Model("etrex")},
      {"gps12: D103 A200 D201 A300 D300", Model("gps12")},
      {"gps12, gaps of 40 ms, bursts of 16 ms", slow},
  };
  for (const Case& c : cases) EXPECT_EQ(testing::IdentifyAndRoundTrip<Device>(c.options), "") << c.legend;
}

TEST(PtyLine, CorruptedBytesAreNakedAndTheDataArrivesIntact) {
  Device device(Model("etrex", &sim::SimOptions::corruptEvery, 3), Holding(12, 0, 0, 20));
  ASSERT_TRUE(device.started);
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 12);
  EXPECT_EQ(DownloadTracks(t, kPort, false).SegmentCount, 1);
  EXPECT_EQ(sim::DumpLines(*host.data, host.selection, {true, false, true}), device.Dump({true, false, true}));
  EXPECT_GT(device.sim.With([](sim::Receiver& r) { return r.Stats().naksReceived; }), 5);
}

TEST(PtyLine, AReceiverFallenSilentGivesMinus9) {
  // The command, the ACK of Records and four ACKs of waypoints are answered.
  Device device(Model("etrex", &sim::SimOptions::silentAfter, 6), Holding(10));
  ASSERT_TRUE(device.started);
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), kReceiverSilent);
  EXPECT_TRUE(host.link.AbortFlag);
  EXPECT_FALSE(host.port.IsOpen());
}

TEST(PtyLine, TheAbortOfACancelledUploadArrivesAfterThePortHasClosed) {
  Device device(Model("etrex"));
  ASSERT_TRUE(device.started);
  Host host(device, device.side.Selection());
  sim::GenerateData(*host.data, host.selection, Holding(8));
  host.hooks.cancelAtYield = 4;
  TransferContext t = host.Context();
  EXPECT_EQ(UploadWaypoints(t, kPort), kTransferCancelled);
  EXPECT_FALSE(host.port.IsOpen());
  // The abort is sent, not waited for: it reaches the receiver afterwards.
  EXPECT_TRUE(support::WaitFor([&] { return device.sim.With([&](sim::Receiver&) { return device.side.Stats().aborted; }) == 1; },
                               std::chrono::seconds(2)));
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_EQ(sent.size(), 5u);  // Records, three waypoints, Cmnd_Abort_Transfer
  EXPECT_EQ(sent[4].pid, 10);
}

}  // namespace
}  // namespace tess::garmin
