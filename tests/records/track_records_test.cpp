/*
 * Checks track points and track headers on their way to packet payloads and back. One table fills
 * a store once and encodes chosen slots from it, and the receiving tests decode hand-written
 * payloads and look at the result and the stored fields. The two decoders answer differently: the
 * point decoder gives the new-track flag, or nothing when it stored nothing, while the header
 * decoder gives the layout. Unknown layouts and slots past the tables are covered in both
 * directions.
 */
#include "garmin/track_records.h"

#include <gtest/gtest.h>

#include <optional>

#include "garmin/fields.h"
#include "record_bytes.h"

namespace tess::garmin {
namespace {

using test::Bytes;
using test::FrameOf;
using test::Hex;
using test::HexOf;
using test::Join;

// Only FrameOf uses these, for the id byte of the frames to be decoded.
constexpr std::uint8_t kPidTrkData = 34;
constexpr std::uint8_t kPidTrkHdr = 99;

ProtocolSelection Tracks(const std::string& point, const std::string& header) {
  ProtocolSelection s;
  s.TrackPointType = ParseLayout(point);
  s.TrackHeaderType = ParseLayout(header);
  return s;
}

TEST(TrackSend, Layouts) {
  // Legend: the record, the layout asked for, the bytes expected.
  InternalData d;
  // A D300 record is position, time and flag; D301 has alt and dpth before the flag. Slots 1 to 3
  // are filled once and only read by the rows below.
  d.trkD300[1] = {0, 0, 0, true};
  d.trkD301[2] = {0, 0, 0, kMissingValue, kMissingValue, false};
  d.trkD301[3] = {35.5, 139.25, 1000000000, 12.5f, 0, true};
  d.trkHdr[1] = {true, 0, "ACTIVE LOG"};
  d.trkHdr[2] = {false, 5, ""};
  struct Row {
    const char* legend;
    bool header;
    std::string type;
    int slot;
    Bytes expected;
  };
  // Sizes follow from the fields: D300 is 8 + 4 + 1 = 13 bytes, D301 is 8 + 4 + 4 + 4 + 1 = 21. A
  // true flag is sent as FF. The time 1000000000 is 0x3B9ACA00 and goes out low byte first as 00
  // CA 9A 3B. The rows with a wrong layout use slots that are filled, so their empty result comes
  // from the layout alone.
  const Row rows[] = {
      {"D300 at 0/0, time 0, new_trk set: thirteen bytes ending FF", false, "D300", 1, Hex("00*8 00*4 FF")},
      {"D301 with missing alt and dpth: 1.0E25 at offsets 12 and 16", false, "D301", 2,
       Hex("00*8 00*4 51 59 04 69 51 59 04 69 00")},
      {"D301 with a position, a time and an altitude", false, "D301", 3,
       Join({BytesOf(EncodePosition(35.5, 139.25)), Hex("00 CA 9A 3B"), BytesOf(EncodeFloat(12.5f)), Hex("00*4 FF")})},
      {"D310 dspl true, color 0, ACTIVE LOG: 13 bytes", true, "D310", 1,
       Hex("FF 00 41 43 54 49 56 45 20 4C 4F 47 00")},
      {"D310 hidden, color 5, no name", true, "D310", 2, Hex("00 05 00")},
      {"a point layout that is neither D300 nor D301: empty", false, "D302", 1, Bytes{}},
      {"a header layout other than D310: empty", true, "", 1, Bytes{}},
      {"a point slot past the table: empty", false, "D300", kTrackPointSlots, Bytes{}},
      {"a header slot past the table: empty", true, "D310", kTrackHeaderSlots, Bytes{}},
  };
  for (const Row& row : rows) {
    // A header row encodes its header beside a fixed D300 point layout, and a point row has no
    // header layout, so each row depends on one type only.
    const PacketBuffer p = row.header ? EncodeTrackHeader(d, Tracks("D300", row.type), row.slot)
                                      : EncodeTrackPoint(d, Tracks(row.type, ""), row.slot);
    EXPECT_EQ(HexOf(BytesOf(p)), HexOf(row.expected)) << row.legend;
  }
}

TEST(TrackSend, EachRecordTakesTheSelectedLayout) {
  InternalData d;
  EXPECT_EQ(EncodeTrackPoint(d, Tracks("D301", "D310"), 1).Size, 21);
  // An unnamed header still takes three bytes: dspl, color and the 00 that ends the name.
  EXPECT_EQ(EncodeTrackHeader(d, Tracks("D301", "D310"), 1).Size, 3);
}

TEST(TrackReceive, PointReturnsItsNewTrackFlag) {
  // Legend: layout, payload, the decoder's answer (none: nothing stored).
  struct Row {
    std::string type;
    Bytes payload;
    // Three answers are possible. The optional must be compared as a whole, since one that holds
    // false still converts to true.
    std::optional<bool> result;
  };
  // On receipt a flag needs only to be nonzero: 01 and 80 both count as true, although sending
  // writes FF.
  const Row rows[] = {
      {"D300", Hex("00*8 00*4 01"), true},
      {"D300", Hex("00*8 00*4 00"), false},
      {"D301", Hex("00*8 00*4 00*4 00*4 80"), true},
      {"D301", Hex("00*8"), false},  // short: new_trk reads as 0
      {"D999", Hex("00*8 00*4 01"), std::nullopt},
  };
  for (const Row& row : rows) {
    // A new store for each row, as they all decode into slot 4.
    InternalData d;
    EXPECT_EQ(DecodeTrackPoint(d, Tracks(row.type, ""), FrameOf(kPidTrkData, row.payload), 4), row.result)
        << row.type << " " << HexOf(row.payload);
  }
}

TEST(TrackReceive, PointFieldsAndHeader) {
  InternalData d;
  const ProtocolSelection sel = Tracks("D301", "D310");
  // From the eTrex capture: 35.0 N 139.0 E, time 1000000000, alt 10, no depth.
  DecodeTrackPoint(d, sel, FrameOf(kPidTrkData, Hex("39 8e e3 18 83 2d d8 62 00 ca 9a 3b 00 00 20 41 51 59 04 69 01")), 7);
  // Positions are 32-bit integers in which 2^31 stands for 180 degrees, a step of about 0.00000008
  // degrees, so they are compared with a tolerance. 0x18E38E39 gives 35.0. Time, altitude and
  // depth have exact values here and are compared exactly.
  EXPECT_NEAR(d.trkD301[7].lat, 35.0, 1e-6);
  EXPECT_NEAR(d.trkD301[7].lon, 139.0, 1e-6);
  EXPECT_EQ(d.trkD301[7].time, 1000000000.0);
  EXPECT_EQ(d.trkD301[7].alt, 10.f);
  EXPECT_EQ(d.trkD301[7].dpth, kMissingValue);
  EXPECT_TRUE(d.trkD301[7].new_trk);
  EXPECT_EQ(DecodeTrackHeader(d, sel, FrameOf(kPidTrkHdr, Hex("01 03 95 78 8E 6D 00")), 2), Layout::D310);
  EXPECT_TRUE(d.trkHdr[2].dspl);
  EXPECT_EQ(d.trkHdr[2].color, 3);
  EXPECT_EQ(d.trkHdr[2].trk_ident, "富士");
}

TEST(TrackReceive, HeaderWithoutAHeaderLayoutChangesNothing) {
  InternalData d;
  // The stored color 0 and name differ from the payload's 5 and "A", so either one being written
  // would show.
  d.trkHdr[1] = {true, 0, "KEEP"};
  EXPECT_EQ(DecodeTrackHeader(d, Tracks("D300", ""), FrameOf(kPidTrkHdr, Hex("00 05 41 00")), 1), Layout::None);
  EXPECT_EQ(d.trkHdr[1].trk_ident, "KEEP");
  EXPECT_EQ(d.trkHdr[1].color, 0);
}

TEST(TrackReceive, SlotsPastTheTablesAreNeverWritten) {
  InternalData d;
  const ProtocolSelection sel = Tracks("D300", "D310");
  EXPECT_EQ(DecodeTrackPoint(d, sel, FrameOf(kPidTrkData, Hex("00*12 01")), kTrackPointSlots), std::nullopt);
  // The result is still D310 although the slot is refused: it tells which layout was selected, not
  // that a header was stored.
  EXPECT_EQ(DecodeTrackHeader(d, sel, FrameOf(kPidTrkHdr, Hex("00 05 41 00")), kTrackHeaderSlots), Layout::D310);
}

}  // namespace
}  // namespace tess::garmin
