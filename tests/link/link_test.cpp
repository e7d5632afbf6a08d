// The serial link end to end over a real pseudo-terminal, on the system's
// clock: a frame the previous command sent survives the next open, the settle
// time follows a slow receiver, and the simulator's corrupted frames are
// NAKed and resent. The timing rules in detail run on a scripted port.
#include "garmin/link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <utility>

#include "far_end.h"
#include "garmin/fields.h"
#include "link_test_support.h"
#include "sim/framing.h"
#include "sim/simulator.h"

namespace tess::garmin {
namespace {

using testing::FarEnd;
using testing::PortOn;
using testing::StartedLink;

// A simulator on a pty, with a port of the link opened on it.
struct SimulatedReceiver {
  explicit SimulatedReceiver(sim::SimOptions options = {}) : sim(std::move(options)) {
    EXPECT_TRUE(sim.Start()) << sim.Error();
    EXPECT_TRUE(OpenPort(port, testing::kTestPort)) << port.LastError();
  }
  sim::ReceiverStats Stats() {
    return sim.With([](sim::Receiver& r) { return r.Stats(); });
  }
  sim::Simulator sim;
  platform::TermiosSerialPort port{[this](int) { return sim.SlavePath(); }};
};

TEST(OpenPort, KeepsTheLastFrameThePreviousCommandSent) {
  // The ACK that ends an identification counts as sent once the far end's
  // buffer holds it; opening the port for the next command must not drop it.
  // It is lost only now and then (a few in a thousand), so try many times.
  FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto port = PortOn(far.Path());
  ASSERT_TRUE(OpenPort(port, testing::kTestPort));
  LinkState link = StartedLink();
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(SendFrame(link, port, kPidAck, EncodeInt16(253)));
    ClosePort(port);
    ASSERT_TRUE(OpenPort(port, testing::kTestPort));
    if (far.ReadFrame(std::chrono::milliseconds(100)) == sim::EncodeFrame({kPidAck, {253, 0}})) ++kept;
  }
  EXPECT_EQ(kept, 1000);
}

TEST(ReceiveGroup, SettlesForAsLongAsTheReceiverTookToAnswer) {
  sim::SimOptions options;
  options.model = "gps12";
  options.latencyMs = 200;  // think time before each answer
  SimulatedReceiver r(options);
  LinkState link = StartedLink();
  PacketGroup g = Exchange(link, r.port, 10, 5);
  EXPECT_EQ(g.Count, 2);
  EXPECT_EQ(FindAck(g), 1);
  EXPECT_EQ(FrameId(g.Frames[2]), 14);
  EXPECT_GE(link.LastSettle, 0.19);
}

TEST(Mend, CorruptedFrameIsNakedResentAndArrivesIntact) {
  sim::SimOptions options;
  options.model = "gps12";
  options.corruptEvery = 2;  // the second data packet goes out with a flipped byte
  SimulatedReceiver r(options);
  LinkState link = StartedLink();
  PacketGroup time = Exchange(link, r.port, 10, 5);
  ASSERT_EQ(time.Count, 2);
  ASSERT_TRUE(SendFrame(link, r.port, kPidAck, EncodeInt16(14)));
  PacketGroup posn = Exchange(link, r.port, 10, 2);
  ASSERT_EQ(posn.Count, 2);
  EXPECT_EQ(FrameId(posn.Frames[2]), 17);
  // Tokyo station in radians, as the receiver holds it.
  PacketBuffer payload = PayloadOf(posn.Frames[2]);
  ASSERT_EQ(payload.Size, 16);
  double lat = 0;
  std::memcpy(&lat, payload.Data.data(), 8);
  EXPECT_NEAR(lat * 180.0 / 3.14159265358979, 35.681236, 1e-6);
  EXPECT_EQ(r.Stats().naksReceived, 1);
  EXPECT_EQ(r.Stats().resends, 1);
}

TEST(Mend, AFrameThatStaysCorruptCountsAsSilence) {
  sim::SimOptions options;
  options.model = "gps12";
  options.corruptEvery = 1;  // every copy is bad
  SimulatedReceiver r(options);
  LinkState link = StartedLink();
  // The ACK came sound, the data never did: the group ends with the ACK alone.
  PacketGroup g = Exchange(link, r.port, 10, 5);
  EXPECT_EQ(g.Count, 1);
  EXPECT_EQ(FindAck(g), 1);
  EXPECT_EQ(r.Stats().naksReceived, kMaxRetries);
}

}  // namespace
}  // namespace tess::garmin
