// The traffic log's lines and the cutting of a byte stream into the frames
// that crossed the line.
#include "garmin/traffic_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tess::garmin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The time is printed with three decimals, right-aligned in nine columns: 0.0123 becomes "0.012"
// behind four spaces.
TEST(TrafficLogLine, IsTheSimulatorsFormat) {
  EXPECT_EQ(TrafficLogLine(0.0123, kHostToDevice, Bytes{0x10, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x10, 0x03}),
            "    0.012 H>D 10 fe 02 00 00 00 10 03\n");
  // 12345.6789 rounds up to 12345.679, which fills the nine columns, so no space precedes it.
  EXPECT_EQ(TrafficLogLine(12345.6789, kDeviceToHost, Bytes{0xAB}), "12345.679 D>H ab\n");
}

TEST(ParseTrafficLine, ReadsWhatTheLogWritesAndSkipsNotes) {
  const Bytes wire = {0x10, 0x06, 0x02, 0xFE, 0x00, 0xFA, 0x10, 0x03};
  // 1.5 survives the three printed decimals, so the exact comparison below holds; 0.0123 would
  // come back as 0.012.
  std::optional<TrafficRecord> r = ParseTrafficLine(TrafficLogLine(1.5, kDeviceToHost, wire));
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->seconds, 1.5);
  EXPECT_FALSE(r->hostToDevice);
  EXPECT_EQ(r->wire, wire);
  // Words after the bytes (a peer's annotations) end them.
  r = ParseTrafficLine("  0.010 H>D 10 fe 00 02 10 03 pid=254 len=0\r");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->hostToDevice);
  EXPECT_EQ(r->wire, (Bytes{0x10, 0xFE, 0x00, 0x02, 0x10, 0x03}));
  // Legend: lines that hold no frame.
  for (const char* line : {"", "pty PTY cmd gpsbabel -i garmin", "       command 50 acknowledged, no data",
                           "0.010 X>Y 10 03", "0.010 H>D", "0.010 H>D zz 10", "abc H>D 10 03"}) {
    // The line with "zz" is refused although a valid byte follows: the bytes have to begin right
    // after the direction.
    EXPECT_FALSE(ParseTrafficLine(line)) << line;
  }
}

TEST(WireFrameSplitter, CutsFramesAsTheyWereOnTheLine) {
  // Legend: the stream, and the pieces it comes out as (the last one by Flush).
  struct Case {
    const char* what;
    Bytes stream;
    // Joined in order, the pieces give back the stream, so strays and cut frames are kept too.
    std::vector<Bytes> pieces;
  };
  const Case cases[] = {
      {"two frames", {0x10, 0x06, 0x02, 0xFE, 0x00, 0xFA, 0x10, 0x03, 0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03},
       {{0x10, 0x06, 0x02, 0xFE, 0x00, 0xFA, 0x10, 0x03}, {0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03}}},
      {"a stuffed DLE before 03 is data", {0x10, 0x1B, 0x02, 0x10, 0x10, 0x03, 0xD0, 0x10, 0x03},
       {{0x10, 0x1B, 0x02, 0x10, 0x10, 0x03, 0xD0, 0x10, 0x03}}},
      {"an id of 03 does not close the frame", {0x10, 0x03, 0x00, 0xFD, 0x10, 0x03},
       {{0x10, 0x03, 0x00, 0xFD, 0x10, 0x03}}},
      {"stray bytes before a frame", {'$', 'G', 'P', 0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03},
       {{'$', 'G', 'P'}, {0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03}}},
      {"a frame cut short by the next", {0x10, 0x23, 0x05, 0x01, 0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03},
       {{0x10, 0x23, 0x05, 0x01}, {0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03}}},
      {"an unfinished frame at the end", {0x10, 0x23, 0x05, 0x01}, {{0x10, 0x23, 0x05, 0x01}}},
  };
  for (const Case& c : cases) {
    WireFrameSplitter splitter;
    std::vector<Bytes> pieces;
    for (std::uint8_t b : c.stream) {
      // A cut can show one byte late: in 10 23 05 01 10 0A the second 10 might be stuffing or an
      // end, and only 0A tells that a new frame began with it.
      if (auto piece = splitter.Feed(b)) pieces.push_back(*piece);
    }
    // After a complete frame nothing is left over; pushing that empty rest would add a piece no
    // case expects.
    if (Bytes rest = splitter.Flush(); !rest.empty()) pieces.push_back(rest);
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
}

TEST(WireFrameSplitter, NoiseWithoutEndComesOutInPieces) {
  WireFrameSplitter splitter;
  std::size_t out = 0;
  splitter.Feed(0x10);
  for (int i = 0; i < 5000; ++i) {
    if (auto piece = splitter.Feed(0x55)) out += piece->size();
  }
  out += splitter.Flush().size();
  // The opening 0x10 and 5000 bytes of 0x55 make 5001. No second DLE arrives to close the frame,
  // and the sum holds wherever the splitter cuts.
  EXPECT_EQ(out, 5001u);
}

}  // namespace
}  // namespace tess::garmin
