// The timing rules of a group on a scripted port: settle, early completion
// on the expected frames, silence, the settle factor, the fifth frame's limit
// and gathering a frame however its bytes are paced. The virtual clock makes
// every time exact.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "garmin/link.h"
#include "link_test_support.h"
#include "sim/framing.h"

namespace tess::garmin {
namespace {

using testing::Bytes;
using testing::Joined;
using testing::kAck;
using testing::kRecords;
using testing::ScriptedLink;

// Legend: when the far end starts answering and the gap before its second
// frame; what one group holds.
struct SettleCase {
  const char* legend;
  double start;
  double gap;
  int count;
};

TEST(ReceiveGroup, KeepsFramesTogetherWithinTheSettleTime) {
  const std::vector<SettleCase> cases = {
      {"200 ms start, 100 ms gap: one group", 0.2, 0.1, 2},
      {"200 ms start, 500 ms gap: the ACK alone", 0.2, 0.5, 1},
      {"200 ms start, 190 ms gap: just inside the settle time", 0.2, 0.19, 2},
      {"200 ms start, 210 ms gap: just past it", 0.2, 0.21, 1},
  };
  for (const auto& c : cases) {
    ScriptedLink s;
    s.link.EarlyCompletion = false;  // the settle rule alone
    s.script.AwaitFrame().After(c.start).Deliver(kAck).After(c.gap).Deliver(kRecords);
    PacketGroup g = Exchange(s.link, s.port, 10, 7);
    EXPECT_EQ(g.Count, c.count) << c.legend;
    EXPECT_EQ(FindAck(g), 1) << c.legend;
    EXPECT_GE(s.link.LastSettle, 0.19) << c.legend;
  }
}

TEST(ReceiveGroup, CompletesOnceTheExpectedFramesAreIn) {
  // The receiver answers a command after 300 ms with ACK and records packet,
  // and 150 ms later with a further frame. The settle rule alone (300 ms)
  // waits for it; a group that completes on the expected frames does not,
  // and leaves it in the input.
  // Legend: early completion on or off, frames in the group.
  for (auto [early, count] : {std::pair{true, 2}, std::pair{false, 3}}) {
    ScriptedLink s;
    s.link.EarlyCompletion = early;
    s.script.AwaitFrame().After(0.3).Deliver(Joined(kAck, kRecords)).After(0.15).Deliver(kAck);
    PacketGroup g = Exchange(s.link, s.port, 10, 7);
    EXPECT_EQ(g.Count, count) << (early ? "early" : "settle alone");
    EXPECT_EQ(FrameId(g.Frames[2]), 27);
    if (early) {
      EXPECT_NEAR(s.Elapsed(), 0.3, 0.001) << "complete on arrival";
      EXPECT_EQ(BytesOf(ReceiveFrame(s.link, s.port)), kAck);
    }
  }
}

TEST(ReceiveGroup, ReportsSilenceAfterAboutOneAndAHalfSeconds) {
  ScriptedLink s;  // nobody answers
  PacketGroup g = Exchange(s.link, s.port, 254, 0);
  EXPECT_EQ(g.Count, kTimedOut);
  EXPECT_EQ(FindAck(g), -1);
  ASSERT_EQ(s.script.Frames().size(), 1u);
  const double took = s.Elapsed() - s.script.Frames()[0].at;
  EXPECT_GE(took, 1.5);
  EXPECT_LT(took, 1.51);
}

TEST(ReceiveGroup, SettleFactorScalesTheMinimumSettleTime) {
  // The time request answered at once with ACK and Date_Time_Data.
  const Bytes answer = Joined(sim::EncodeFrame({6, {10, 0}}), sim::EncodeFrame({14, {1, 2, 0xD0, 0x07, 0, 0, 0, 0}}));
  // Legend: factor set, factor after a receive, smallest settle time.
  struct Case {
    float factor;
    float after;
    double minimum;
  };
  for (Case c : {Case{0.0f, 1.0f, 0.02}, Case{2.0f, 2.0f, 0.04}}) {
    ScriptedLink s(c.factor);
    s.script.AwaitFrame().Deliver(answer);
    PacketGroup g = Exchange(s.link, s.port, 10, 5);
    EXPECT_EQ(g.Count, 2);
    EXPECT_EQ(s.link.SettleFactor, c.after);
    EXPECT_GE(s.link.LastSettle, c.minimum - 0.001);
    EXPECT_LT(s.link.LastSettle, c.minimum + 0.001) << "an answer at once settles for the minimum";
  }
}

TEST(ReceiveGroup, LeavesASixthFrameInTheInput) {
  ScriptedLink s;
  Bytes six;
  for (int i = 0; i < 5; ++i) six = Joined(six, kAck);
  s.script.Deliver(Joined(six, kRecords));
  PacketGroup g = ReceiveGroup(s.link, s.port);
  EXPECT_EQ(g.Count, 5);
  EXPECT_EQ(BytesOf(ReceiveFrame(s.link, s.port)), kRecords);
}

// Legend: how the far end paces one frame (seconds per byte, a pause before
// byte pauseAt), and the settle time the group must at least have.
struct PacedCase {
  const char* legend;
  double perByte;
  std::size_t pauseAt;  // 0: no pause
  double pause;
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
      {"a line at 9600 baud, about 1 ms a byte", 0.001, 0, 0, 0.02},
      {"a sender faster than the port's 9600 baud", 0.00015, 0, 0, 0.02},
      {"a 300 ms pause after the size byte stretches the settle time", 0.001, 3, 0.3, 0.29},
      {"a 300 ms pause before the last byte", 0.001, wire.size() - 1, 0.3, 0.29},
  };
  for (const auto& c : cases) {
    ScriptedLink s;
    for (std::size_t i = 0; i < wire.size(); ++i) {
      if (c.pauseAt != 0 && i == c.pauseAt) s.script.After(c.pause);
      s.script.Deliver({wire[i]}).After(c.perByte);
    }
    s.script.Deliver(kRecords);  // right behind it: must stay a frame of its own
    PacketGroup g = ReceiveGroup(s.link, s.port, 1);
    // The last byte is taken on its arrival, within a fraction of a byte's
    // time: a group complete on its expected frame ends as the frame does.
    const double frameEnd = (c.pauseAt != 0 ? c.pause : 0) + static_cast<double>(wire.size() - 1) * c.perByte;
    EXPECT_LT(s.Elapsed() - frameEnd, c.perByte / 5) << c.legend;
    ASSERT_GE(g.Count, 1) << c.legend;
    PacketBuffer got = g.Frames[1];
    EXPECT_EQ(BytesOf(PayloadOf(got)), payload) << c.legend;
    EXPECT_GE(s.link.LastSettle, c.settleAtLeast) << c.legend;
    if (g.Count == 1) got = ReceiveFrame(s.link, s.port);
    else got = g.Frames[2];
    EXPECT_EQ(BytesOf(got), kRecords) << c.legend;
  }
}

}  // namespace
}  // namespace tess::garmin
