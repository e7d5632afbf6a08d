// Frames on a scripted port: the bytes a send puts on the wire, frames read
// back whatever their stuffing or size, and a NAK for what is not a frame.
#include <gtest/gtest.h>

#include <vector>

#include "garmin/link.h"
#include "link_test_support.h"
#include "sim/framing.h"

namespace tess::garmin {
namespace {

using testing::Bytes;
using testing::kRecords;
using testing::ScriptedLink;

// The wire bytes of every frame the host wrote.
std::vector<Bytes> WrittenFrames(const support::Script& script) {
  std::vector<Bytes> out;
  for (const auto& w : script.Frames()) out.push_back(w.bytes);
  return out;
}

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
  ScriptedLink s;
  for (const auto& c : cases) ASSERT_TRUE(SendFrame(s.link, s.port, c.pid, PacketOf(c.payload))) << c.legend;
  const auto frames = WrittenFrames(s.script);
  ASSERT_EQ(frames.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(frames[i], cases[i].wire) << cases[i].legend;
}

TEST(SendFrame, DoublesTheSizeByteSixteenButNeverTheFrameEnds) {
  ScriptedLink s;
  ASSERT_TRUE(SendFrame(s.link, s.port, 35, PacketOf(Bytes(16, 0x01))));
  // checksum: -(0x23 + 0x10 + 16) mod 256 = 0xBD
  const Bytes wire = {0x10, 0x23, 0x10, 0x10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0xBD, 0x10, 0x03};
  EXPECT_EQ(WrittenFrames(s.script), std::vector<Bytes>{wire});
}

TEST(SendFrame, RefusesAPayloadLongerThan255) {
  ScriptedLink s;
  PacketBuffer big;
  big.Size = 256;
  EXPECT_FALSE(SendFrame(s.link, s.port, 35, big));
  EXPECT_TRUE(s.script.Frames().empty());
}

TEST(ReceiveFrame, TakesTheByteAfterAStuffedDleAsData) {
  ScriptedLink s;
  s.script.Deliver({0x10, 0x1B, 0x02, 0x10, 0x10, 0x03, 0xD0, 0x10, 0x03});
  PacketBuffer f = ReceiveFrame(s.link, s.port);
  EXPECT_EQ(BytesOf(f), (Bytes{0x10, 0x1B, 0x02, 0x10, 0x03, 0xD0, 0x10, 0x03}));
  EXPECT_EQ(BytesOf(PayloadOf(f)), (Bytes{0x10, 0x03}));
}

TEST(ReceiveFrame, TakesEveryLegalPayloadSize) {
  // Legend: payload sizes at the edges of the frame buffer; 0x10 bytes among
  // them make the wire form longer still.
  for (int size : {0, 1, 250, 251, 255}) {
    ScriptedLink s;
    Bytes payload;
    for (int i = 0; i < size; ++i) payload.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? 0x10 : i));
    s.script.Deliver(sim::EncodeFrame({35, payload})).Deliver(kRecords);
    PacketBuffer f = ReceiveFrame(s.link, s.port);
    ASSERT_EQ(f.Size, size + 6) << size;
    EXPECT_EQ(BytesOf(PayloadOf(f)), payload) << size;
    EXPECT_EQ(BytesOf(ReceiveFrame(s.link, s.port)), kRecords) << size;
  }
}

TEST(ReceiveFrame, NaksAFrameThatEndsBeforeItsSizeAndReadsTheNextWhole) {
  // The size byte promises 20 payload bytes, DLE ETX comes after 2: a byte
  // count taken from the size byte must not swallow the frame behind it.
  ScriptedLink s;
  s.script.Pace({0x10, 0x1B, 0x14, 0x02, 0x00, 0xCF, 0x10, 0x03}, 0.001).After(0.001).Deliver(kRecords);
  PacketBuffer got = ReceiveFrame(s.link, s.port);
  EXPECT_EQ(BytesOf(got), kRecords);
  // NAK of Pid_Records
  EXPECT_EQ(WrittenFrames(s.script), std::vector<Bytes>{(Bytes{0x10, 0x15, 0x02, 0x1B, 0x00, 0xCE, 0x10, 0x03})});
}

TEST(ReceiveFrame, NaksARunLongerThanAnyFrameAndReadsTheNextWhole) {
  ScriptedLink s;
  Bytes big = {0x10, 0x23, 0xFF};  // 300 bytes where 255 may be
  big.insert(big.end(), 300, 0x41);
  big.insert(big.end(), {0x00, 0x10, 0x03});
  s.script.Deliver(big).AwaitFrame().Deliver(kRecords);  // the resend
  PacketBuffer got = ReceiveFrame(s.link, s.port);
  EXPECT_EQ(BytesOf(got), kRecords);
  // NAK of Pid_Wpt_Data
  EXPECT_EQ(WrittenFrames(s.script), std::vector<Bytes>{(Bytes{0x10, 0x15, 0x02, 0x23, 0x00, 0xC6, 0x10, 0x03})});
}

}  // namespace
}  // namespace tess::garmin
