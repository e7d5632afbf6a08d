// NAKs on a scripted port: a packet the receiver NAKs is sent again, up to
// the retry limit, and only a NAK that names the packet just sent counts.
#include <gtest/gtest.h>

#include <vector>

#include "garmin/link.h"
#include "link_test_support.h"
#include "sim/framing.h"

namespace tess::garmin {
namespace {

using testing::Bytes;
using testing::Joined;
using testing::ScriptedLink;

TEST(Mend, APacketTheReceiverNaksIsSentAgain) {
  // The receiver NAKs the packet it was sent, then ACKs the copy sent again.
  auto naming = [](std::uint8_t pid) {
    return [pid](const Bytes& frame) { return sim::EncodeFrame({pid, {frame[1], 0x00}}); };
  };
  ScriptedLink s;
  s.script.Answer(naming(kPidNak)).Answer(naming(kPidAck));
  PacketGroup g = Exchange(s.link, s.port, 27, 2);
  const auto& seen = s.script.Frames();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].bytes, seen[1].bytes);
  EXPECT_EQ(seen[0].bytes, testing::kRecords);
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
  const std::vector<NakCase> cases = {
      {"a NAK of another packet is stale: the ACK behind it is taken", {Joined(nakOther, Bytes{})}, 1, 1},
      {"a NAK of our NAK is ignored, not answered with a resend", {corruptAck, nakOfNak}, 2, 1},
      {"NAKed past the retry limit: the exchange fails", {nakRecords, nakRecords, nakRecords, nakRecords}, 4,
       kTimedOut},
  };
  for (const auto& c : cases) {
    ScriptedLink s;
    for (const Bytes& answer : c.answers) {
      s.script.AwaitFrame().Deliver(answer).After(0.1);  // longer than any settle time: the answer stands alone
    }
    if (c.count != kTimedOut) s.script.Deliver(ackRecords);
    PacketGroup g = Exchange(s.link, s.port, 27, 2);
    EXPECT_EQ(s.script.Frames().size(), c.framesSeen) << c.legend;
    EXPECT_EQ(g.Count, c.count) << c.legend;
    if (c.count > 0) {
      EXPECT_EQ(BytesOf(g.Frames[static_cast<std::size_t>(FindAck(g))]), ackRecords) << c.legend;
    }
  }
}

}  // namespace
}  // namespace tess::garmin
