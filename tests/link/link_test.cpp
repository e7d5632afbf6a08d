// The serial link over a real pseudo-terminal: wire bytes, the timing rules,
// the buffer limits and the two mends (checksums verified with NAK, resend on
// the receiver's NAK). The far end is the simulator or a scripted receiver.
#include "garmin/link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "far_end.h"
#include "garmin/fields.h"
#include "link_test_support.h"
#include "sim/framing.h"
#include "sim/simulator.h"

namespace tess::garmin {
namespace {

using testing::FarEnd;
using testing::PortOn;
using testing::SleepMs;
using testing::StartedLink;
using testing::Stopwatch;
using Bytes = std::vector<std::uint8_t>;

// A far end on a pty, our termios port open on it, and a started link.
struct LinkOnFarEnd {
  FarEnd far;
  platform::TermiosSerialPort port = PortOn(far.Path());
  LinkState link = StartedLink();
  bool Ok() { return far.Ok() && OpenPort(port, testing::kTestPort); }
};

PacketBuffer Payload(const Bytes& bytes) { return PacketOf(bytes); }

Bytes FrameBytes(const PacketBuffer& frame) { return BytesOf(frame); }

// A simulator on a pty, with a port of the link opened on it.
struct SimulatedReceiver {
  explicit SimulatedReceiver(sim::SimOptions options = {}) : sim(std::move(options)) {
    EXPECT_TRUE(sim.Start()) << sim.Error();
    EXPECT_TRUE(OpenPort(port, testing::kTestPort)) << port.LastError();
  }
  std::vector<Bytes> HostFrames() {
    return sim.With([](sim::Receiver& r) { return r.HostFrames(); });
  }
  sim::ReceiverStats Stats() {
    return sim.With([](sim::Receiver& r) { return r.Stats(); });
  }
  sim::Simulator sim;
  platform::TermiosSerialPort port{[this](int) { return sim.SlavePath(); }};
};

// Legend: what is sent, and the bytes that must appear on the wire.
struct WireCase {
  const char* legend;
  std::uint8_t pid;
  Bytes payload;
  Bytes wire;
};

TEST(SendFrame, PutsTheseBytesOnTheWire) {
  const std::vector<WireCase> cases = {
      {"Cmnd_Transfer_Wpt", 10, {0x07, 0x00}, {0x10, 0x0A, 0x02, 0x07, 0x00, 0xED, 0x10, 0x03}},
      {"product request: checksum 0", 254, {0x00, 0x00}, {0x10, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x10, 0x03}},
      {"ACK of Pid_Wpt_Data", 6, {0x23, 0x00}, {0x10, 0x06, 0x02, 0x23, 0x00, 0xD5, 0x10, 0x03}},
      {"payload byte 0x10 doubled", 27, {0x10, 0x00}, {0x10, 0x1B, 0x02, 0x10, 0x10, 0x00, 0xD3, 0x10, 0x03}},
      {"checksum 0x10 doubled", 35, {0xCC}, {0x10, 0x23, 0x01, 0xCC, 0x10, 0x10, 0x10, 0x03}},
      {"empty payload", 12, {}, {0x10, 0x0C, 0x00, 0xF4, 0x10, 0x03}},
  };
  SimulatedReceiver r;
  LinkState link = StartedLink();
  for (const auto& c : cases) ASSERT_TRUE(SendFrame(link, r.port, c.pid, Payload(c.payload))) << c.legend;
  SleepMs(200);
  auto frames = r.HostFrames();
  ASSERT_EQ(frames.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(frames[i], cases[i].wire) << cases[i].legend;
}

TEST(SendFrame, DoublesTheSizeByteSixteenButNeverTheFrameEnds) {
  SimulatedReceiver r;
  LinkState link = StartedLink();
  Bytes payload(16, 0x01);
  ASSERT_TRUE(SendFrame(link, r.port, 35, Payload(payload)));
  SleepMs(200);
  auto frames = r.HostFrames();
  ASSERT_EQ(frames.size(), 1u);
  // checksum: -(0x23 + 0x10 + 16) mod 256 = 0xBD
  const Bytes wire = {0x10, 0x23, 0x10, 0x10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0xBD, 0x10, 0x03};
  EXPECT_EQ(frames[0], wire);
}

TEST(OpenPort, KeepsTheLastFrameThePreviousCommandSent) {
  // The ACK that ends an identification counts as sent once the far end's
  // buffer holds it; opening the port for the next command must not drop it.
  // It is lost only now and then (a few in a thousand), so try many times.
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(SendFrame(opened.link, opened.port, kPidAck, EncodeInt16(253)));
    ClosePort(opened.port);
    ASSERT_TRUE(OpenPort(opened.port, testing::kTestPort));
    if (opened.far.ReadFrame(std::chrono::milliseconds(100)) == sim::EncodeFrame({kPidAck, {253, 0}})) ++kept;
  }
  EXPECT_EQ(kept, 1000);
}

TEST(SendFrame, RefusesAPayloadLongerThan255) {
  SimulatedReceiver r;
  LinkState link = StartedLink();
  PacketBuffer big;
  big.Size = 256;
  EXPECT_FALSE(SendFrame(link, r.port, 35, big));
}

TEST(ReceiveFrame, TakesTheByteAfterAStuffedDleAsData) {
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  FarEnd& far = opened.far;
  auto& port = opened.port;
  LinkState& link = opened.link;
  far.Write({0x10, 0x1B, 0x02, 0x10, 0x10, 0x03, 0xD0, 0x10, 0x03});
  PacketBuffer f = ReceiveFrame(link, port);
  EXPECT_EQ(FrameBytes(f), (Bytes{0x10, 0x1B, 0x02, 0x10, 0x03, 0xD0, 0x10, 0x03}));
  EXPECT_EQ(BytesOf(PayloadOf(f)), (Bytes{0x10, 0x03}));
}

constexpr std::uint8_t kAck27[] = {0x10, 0x06, 0x02, 0x0A, 0x00, 0xEE, 0x10, 0x03};
const Bytes kAck(std::begin(kAck27), std::end(kAck27));
const Bytes kRecords = {0x10, 0x1B, 0x02, 0x02, 0x00, 0xE1, 0x10, 0x03};

// Legend: when the far end starts answering and the gap before its second
// frame; what one group holds.
struct SettleCase {
  const char* legend;
  int startMs;
  int gapMs;
  int count;
};

TEST(ReceiveGroup, KeepsFramesTogetherWithinTheSettleTime) {
  const std::vector<SettleCase> cases = {
      {"200 ms start, 100 ms gap: one group", 200, 100, 2},
      {"200 ms start, 500 ms gap: the ACK alone", 200, 500, 1},
  };
  for (const auto& c : cases) {
    LinkOnFarEnd opened;
    ASSERT_TRUE(opened.Ok());
    FarEnd& far = opened.far;
    auto& port = opened.port;
    LinkState& link = opened.link;
    link.EarlyCompletion = false;  // the settle rule alone
    far.Play([c](FarEnd& f) {
      f.ReadFrame();
      SleepMs(c.startMs);
      f.Write(kAck);
      SleepMs(c.gapMs);
      f.Write(kRecords);
    });
    PacketGroup g = Exchange(link, port, 10, 7);
    far.Join();
    EXPECT_EQ(g.Count, c.count) << c.legend;
    EXPECT_EQ(FindAck(g), 1) << c.legend;
    EXPECT_GE(link.LastSettle, 0.19) << c.legend;
  }
}

TEST(ReceiveGroup, CompletesOnceTheExpectedFramesAreIn) {
  // The receiver answers a command after 300 ms with ACK and records packet,
  // and 150 ms later with a further frame. The settle rule alone (300 ms)
  // waits for it; a group that completes on the expected frames does not,
  // and leaves it in the input.
  // Legend: early completion on or off, frames in the group.
  for (auto [early, count] : {std::pair{true, 2}, std::pair{false, 3}}) {
    LinkOnFarEnd opened;
    ASSERT_TRUE(opened.Ok());
    FarEnd& far = opened.far;
    auto& port = opened.port;
    LinkState& link = opened.link;
    link.EarlyCompletion = early;
    far.Play([](FarEnd& f) {
      f.ReadFrame();
      SleepMs(300);
      Bytes both = kAck;
      both.insert(both.end(), kRecords.begin(), kRecords.end());
      f.Write(both);
      SleepMs(150);
      f.Write(kAck);
    });
    PacketGroup g = Exchange(link, port, 10, 7);
    EXPECT_EQ(g.Count, count) << (early ? "early" : "settle alone");
    EXPECT_EQ(FrameId(g.Frames[2]), 27);
    if (early) {
      EXPECT_EQ(FrameBytes(ReceiveFrame(link, port)), kAck);
    }
    far.Join();
  }
}

TEST(ReceiveGroup, ReportsSilenceAfterAboutOneAndAHalfSeconds) {
  LinkOnFarEnd opened;  // nobody answers
  ASSERT_TRUE(opened.Ok());
  auto& port = opened.port;
  LinkState& link = opened.link;
  Stopwatch clock;
  PacketGroup g = Exchange(link, port, 254, 0);
  const double took = clock.Seconds();
  EXPECT_EQ(g.Count, kTimedOut);
  EXPECT_EQ(FindAck(g), -1);
  EXPECT_GE(took, 1.5);
  EXPECT_LT(took, 3.0);
}

TEST(ReceiveGroup, SettleFactorScalesTheMinimumSettleTime) {
  // Legend: factor set, factor after a receive, smallest settle time.
  struct Case {
    float factor;
    float after;
    double minimum;
  };
  for (Case c : {Case{0.0f, 1.0f, 0.02}, Case{2.0f, 2.0f, 0.04}}) {
    SimulatedReceiver r;
    LinkState link = StartedLink(c.factor);
    PacketGroup g = Exchange(link, r.port, 10, 5);  // time request: ACK and Date_Time_Data
    EXPECT_EQ(g.Count, 2);
    EXPECT_EQ(link.SettleFactor, c.after);
    EXPECT_GE(link.LastSettle, c.minimum - 0.001);
  }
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

TEST(ReceiveGroup, LeavesASixthFrameInTheInput) {
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  FarEnd& far = opened.far;
  auto& port = opened.port;
  LinkState& link = opened.link;
  Bytes six;
  for (int i = 0; i < 5; ++i) six.insert(six.end(), kAck.begin(), kAck.end());
  six.insert(six.end(), kRecords.begin(), kRecords.end());
  far.Write(six);
  SleepMs(50);
  PacketGroup g = ReceiveGroup(link, port);
  EXPECT_EQ(g.Count, 5);
  PacketBuffer sixth = ReceiveFrame(link, port);
  EXPECT_EQ(FrameBytes(sixth), kRecords);
}

// Legend: how the far end paces one frame (microseconds per byte, a pause
// before byte pauseAt), and the settle time the group must at least have.
struct PacedCase {
  const char* legend;
  int microsPerByte;
  std::size_t pauseAt;  // 0: no pause
  int pauseMs;
  double settleAtLeast;
};

TEST(ReceiveGroup, TakesAFrameWholeHoweverItsBytesArePaced) {
  // 40 payload bytes with DLEs among them: the frame is longer on the wire
  // than its size byte says, and the link must neither stop short of its end
  // nor read into what follows it.
  Bytes payload;
  for (int i = 0; i < 40; ++i) payload.push_back(static_cast<std::uint8_t>(i % 5 == 0 ? 0x10 : 0x41 + i));
  const Bytes wire = sim::EncodeFrame({35, payload});
  const std::vector<PacedCase> cases = {
      {"a line at 9600 baud, about 1 ms a byte", 1000, 0, 0, 0.02},
      {"a sender faster than the port's 9600 baud", 150, 0, 0, 0.02},
      {"a 300 ms pause after the size byte stretches the settle time", 1000, 3, 300, 0.29},
      {"a 300 ms pause before the last byte", 1000, wire.size() - 1, 300, 0.29},
  };
  for (const auto& c : cases) {
    LinkOnFarEnd opened;
    ASSERT_TRUE(opened.Ok());
    FarEnd& far = opened.far;
    auto& port = opened.port;
    LinkState& link = opened.link;
    far.Play([&c, &wire](FarEnd& f) {
      for (std::size_t i = 0; i < wire.size(); ++i) {
        if (c.pauseAt != 0 && i == c.pauseAt) SleepMs(c.pauseMs);
        f.Write({wire[i]});
        std::this_thread::sleep_for(std::chrono::microseconds(c.microsPerByte));
      }
      f.Write(kRecords);  // right behind it: must stay a frame of its own
    });
    PacketGroup g = ReceiveGroup(link, port, 1);
    far.Join();
    ASSERT_GE(g.Count, 1) << c.legend;
    PacketBuffer got = g.Frames[1];
    EXPECT_EQ(BytesOf(PayloadOf(got)), payload) << c.legend;
    EXPECT_GE(link.LastSettle, c.settleAtLeast) << c.legend;
    if (g.Count == 1) got = ReceiveFrame(link, port);
    else got = g.Frames[2];
    EXPECT_EQ(FrameBytes(got), kRecords) << c.legend;
  }
}

TEST(ReceiveFrame, NaksAFrameThatEndsBeforeItsSizeAndReadsTheNextWhole) {
  // The size byte promises 20 payload bytes, DLE ETX comes after 2: a byte
  // count taken from the size byte must not swallow the frame behind it.
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  FarEnd& far = opened.far;
  auto& port = opened.port;
  LinkState& link = opened.link;
  Bytes sent;
  far.Play([&sent](FarEnd& f) {
    Bytes shortOne = {0x10, 0x1B, 0x14, 0x02, 0x00, 0xCF, 0x10, 0x03};
    for (std::uint8_t b : shortOne) {
      f.Write({b});
      SleepMs(1);
    }
    f.Write(kRecords);
    sent = f.ReadFrame();
  });
  PacketBuffer got = ReceiveFrame(link, port);
  far.Join();
  EXPECT_EQ(FrameBytes(got), kRecords);
  EXPECT_EQ(sent, (Bytes{0x10, 0x15, 0x02, 0x1B, 0x00, 0xCE, 0x10, 0x03}));  // NAK of Pid_Records
}

TEST(ReceiveFrame, TakesEveryLegalPayloadSize) {
  // Legend: payload sizes at the edges of the frame buffer; 0x10 bytes among
  // them make the wire form longer still.
  for (int size : {0, 1, 250, 251, 255}) {
    LinkOnFarEnd opened;
    ASSERT_TRUE(opened.Ok());
    Bytes payload;
    for (int i = 0; i < size; ++i) payload.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0x10 : i));
    opened.far.Write(sim::EncodeFrame({35, payload}));
    opened.far.Write(kRecords);
    PacketBuffer f = ReceiveFrame(opened.link, opened.port);
    ASSERT_EQ(f.Size, size + 6) << size;
    EXPECT_EQ(BytesOf(PayloadOf(f)), payload) << size;
    EXPECT_EQ(FrameBytes(ReceiveFrame(opened.link, opened.port)), kRecords) << size;
  }
}

TEST(ReceiveFrame, NaksARunLongerThanAnyFrameAndReadsTheNextWhole) {
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  FarEnd& far = opened.far;
  Bytes big = {0x10, 0x23, 0xFF};  // 300 bytes where 255 may be
  big.insert(big.end(), 300, 0x41);
  big.insert(big.end(), {0x00, 0x10, 0x03});
  Bytes nak;
  far.Play([&](FarEnd& f) {
    f.Write(big);
    nak = f.ReadFrame();
    f.Write(kRecords);  // the resend
  });
  PacketBuffer got = ReceiveFrame(opened.link, opened.port);
  far.Join();
  EXPECT_EQ(FrameBytes(got), kRecords);
  EXPECT_EQ(nak, (Bytes{0x10, 0x15, 0x02, 0x23, 0x00, 0xC6, 0x10, 0x03}));  // NAK of Pid_Wpt_Data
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

TEST(Mend, APacketTheReceiverNaksIsSentAgain) {
  LinkOnFarEnd opened;
  ASSERT_TRUE(opened.Ok());
  FarEnd& far = opened.far;
  auto& port = opened.port;
  LinkState& link = opened.link;
  std::vector<Bytes> seen;
  far.Play([&seen](FarEnd& f) {
    seen.push_back(f.ReadFrame());
    f.Write({0x10, 0x15, 0x02, 0x1B, 0x00, 0xCE, 0x10, 0x03});  // NAK of Pid_Records
    seen.push_back(f.ReadFrame());
    f.Write({0x10, 0x06, 0x02, 0x1B, 0x00, 0xDD, 0x10, 0x03});  // ACK of Pid_Records
  });
  PacketGroup g = Exchange(link, port, 27, 2);
  far.Join();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], (Bytes{0x10, 0x1B, 0x02, 0x02, 0x00, 0xE1, 0x10, 0x03}));
  EXPECT_EQ(FindAck(g), 1);
}

// Legend: what the far end answers to our Pid_Records packet, the frames it
// then sees from us, and what the exchange returns.
struct NakCase {
  const char* legend;
  std::vector<Bytes> answers;  // one answer for each frame of ours, after a pause
  std::size_t framesSeen;
  int count;                   // Count of the group (kTimedOut: the exchange failed)
};

TEST(Mend, ANakCountsOnlyWhenItNamesThePacketJustSent) {
  const Bytes nakRecords = sim::EncodeFrame({21, {0x1B, 0x00}});
  const Bytes nakOfNak = sim::EncodeFrame({21, {0x15, 0x00}});
  const Bytes nakOther = sim::EncodeFrame({21, {0x23, 0x00}});
  const Bytes ackRecords = sim::EncodeFrame({6, {0x1B, 0x00}});
  Bytes corruptAck = ackRecords;
  corruptAck[3] ^= 0x40;
  auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<NakCase> cases = {
      {"a NAK of another packet is stale: the ACK behind it is taken", {join(nakOther, Bytes{})}, 1, 1},
      {"a NAK of our NAK is ignored, not answered with a resend", {corruptAck, nakOfNak}, 2, 1},
      {"NAKed past the retry limit: the exchange fails", {nakRecords, nakRecords, nakRecords, nakRecords}, 4,
       kTimedOut},
  };
  for (const auto& c : cases) {
    LinkOnFarEnd opened;
    ASSERT_TRUE(opened.Ok());
    std::vector<Bytes> seen;
    opened.far.Play([&](FarEnd& f) {
      for (const Bytes& answer : c.answers) {
        seen.push_back(f.ReadFrame());
        f.Write(answer);
        SleepMs(100);  // longer than any settle time: the answer stands alone
      }
      if (c.count != kTimedOut) f.Write(ackRecords);
      seen.push_back(f.ReadFrame(std::chrono::milliseconds(500)));  // anything more of ours
    });
    PacketGroup g = Exchange(opened.link, opened.port, 27, 2);
    opened.far.Join();
    while (!seen.empty() && seen.back().empty()) seen.pop_back();
    EXPECT_EQ(seen.size(), c.framesSeen) << c.legend;
    EXPECT_EQ(g.Count, c.count) << c.legend;
    if (c.count > 0) {
      EXPECT_EQ(FrameBytes(g.Frames[static_cast<std::size_t>(FindAck(g))]), ackRecords) << c.legend;
    }
  }
}

}  // namespace
}  // namespace tess::garmin
