// A traffic log played back on a virtual clock: each host frame answered with
// what followed it in the log, at the same delays, and found again in order.
#include "sim/replay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tess::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// The host's ACK of a Pid_Wpt_Data packet appears twice, so only the order of
// the log tells the two answers apart.
const char* const kLog =
    "# a note, and a frame the receiver sent before the host spoke\n"
    "    0.000 D>H 10 0a 00 f6 10 03\n"
    "    1.000 H>D 10 fe 02 00 00 00 10 03\n"
    "    1.020 D>H 10 06 02 fe 00 fa 10 03\n"
    "    1.120 D>H 10 ff 01 41 bf 10 03\n"
    "    2.000 H>D 10 06 02 23 00 d5 10 03\n"
    "    2.050 D>H 10 23 01 01 db 10 03\n"
    "    3.000 H>D 10 06 02 23 00 d5 10 03\n"
    "    3.010 D>H 10 23 01 02 da 10 03\n";

const Bytes kProductRequest = {0x10, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x10, 0x03};
const Bytes kAckWpt = {0x10, 0x06, 0x02, 0x23, 0x00, 0xD5, 0x10, 0x03};

struct Bench {
  Bench() {
    std::istringstream in(kLog);
    std::string error;
    auto read = Replay::Read(in, error);
    EXPECT_TRUE(read) << error;
    if (read) replay.emplace(std::move(*read));
  }
  void Host(const Bytes& wire) {
    for (auto b : wire) replay->Feed(b, now);
  }
  Bytes Run(milliseconds ms) {
    now += ms;
    return replay->TakeDue(now);
  }
  std::optional<Replay> replay;
  Replay::Time now{};
};

TEST(Replay, AnswersEachHostFrameWithWhatFollowedItAtTheSameDelays) {
  Bench b;
  ASSERT_TRUE(b.replay);
  EXPECT_EQ(b.Run(milliseconds(500)), Bytes{});  // the log's opening frame answers nothing
  b.Host(kProductRequest);
  EXPECT_EQ(b.Run(milliseconds(19)), Bytes{});
  EXPECT_EQ(b.Run(milliseconds(1)), (Bytes{0x10, 0x06, 0x02, 0xFE, 0x00, 0xFA, 0x10, 0x03}));
  EXPECT_EQ(b.Run(milliseconds(99)), Bytes{});
  EXPECT_EQ(b.Run(milliseconds(1)), (Bytes{0x10, 0xFF, 0x01, 0x41, 0xBF, 0x10, 0x03}));
  b.Host(kAckWpt);
  EXPECT_EQ(b.Run(milliseconds(50)), (Bytes{0x10, 0x23, 0x01, 0x01, 0xDB, 0x10, 0x03}));
  b.Host(kAckWpt);
  EXPECT_EQ(b.Run(milliseconds(10)), (Bytes{0x10, 0x23, 0x01, 0x02, 0xDA, 0x10, 0x03}));
  EXPECT_EQ(b.replay->Matched(), 3);
  EXPECT_EQ(b.replay->Unmatched(), 0);
  EXPECT_FALSE(b.replay->NextDue());
}

TEST(Replay, AFrameTheLogLacksGetsNoAnswerAndTheSearchGoesOn) {
  Bench b;
  ASSERT_TRUE(b.replay);
  b.Host({0x10, 0x0A, 0x02, 0x07, 0x00, 0xED, 0x10, 0x03});  // a command the log never saw
  EXPECT_EQ(b.Run(milliseconds(2000)), Bytes{});
  EXPECT_EQ(b.replay->Unmatched(), 1);
  // A frame found further on skips what lies between: the first ACK's answer.
  b.Host(kAckWpt);
  EXPECT_EQ(b.Run(milliseconds(50)), (Bytes{0x10, 0x23, 0x01, 0x01, 0xDB, 0x10, 0x03}));
  // Once passed, the product request is not found again.
  b.Host(kProductRequest);
  EXPECT_EQ(b.Run(milliseconds(2000)), Bytes{});
  EXPECT_EQ(b.replay->Unmatched(), 2);
}

TEST(Replay, ALogWithoutHostFramesIsRefused) {
  std::istringstream in("    0.000 D>H 10 0a 00 f6 10 03\nnot a log\n");
  std::string error;
  EXPECT_FALSE(Replay::Read(in, error));
  EXPECT_EQ(error, "the log holds no frame of the host");
}

}  // namespace
}  // namespace tess::sim
