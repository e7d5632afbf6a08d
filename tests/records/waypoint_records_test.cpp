/*
 * Checks the byte layout of the four waypoint records, D103, D104, D107 and D108, in both
 * directions. The sending rows fill slot 7 and compare the encoded payload as hex; the receiving
 * rows decode a framed payload into slot 9 and run their own check on it. Further tests cover
 * slots outside the table, texts too long for one packet, and full round trips. Texts travel as
 * Shift_JIS, where one character may take two bytes, so several rows turn on the difference
 * between characters and bytes.
 */
#include "garmin/waypoint_records.h"

#include <gtest/gtest.h>

#include "garmin/fields.h"
#include "record_bytes.h"

namespace tess::garmin {
namespace {

using test::Bytes;
using test::FrameOf;
using test::Hex;
using test::HexOf;
using test::Join;

// Becomes the id byte of each frame that the receiving tests build.
constexpr std::uint8_t kPidWptData = 35;

ProtocolSelection With(const std::string& type) {
  ProtocolSelection s;
  s.WaypointType = ParseLayout(type);
  return s;
}

// Brings layout choice, encoding and byte extraction together, so that tests compare plain byte
// vectors. An unknown layout or a bad slot gives an empty one.
Bytes Encoded(const InternalData& d, const std::string& type, int slot) {
  return BytesOf(EncodeWaypoint(d, With(type), slot));
}

// Expected positions come from the encoder itself, so the rows that use this check where the eight
// bytes stand, not how degrees become integers.
Bytes PositionBytes(double lat, double lon) { return BytesOf(EncodePosition(lat, lon)); }

// Sending: each row a waypoint set up in one layout and the bytes it must become.
struct SendCase {
  const char* legend;
  std::string type;
  // Must fill slot 7, the one the test encodes. The unnamed namespace keeps this type apart from
  // the one of the same name in the route tests.
  void (*setup)(InternalData&);
  Bytes expected;
};

class WaypointSend : public ::testing::TestWithParam<SendCase> {};

TEST_P(WaypointSend, PutsEveryFieldAtItsOffset) {
  InternalData d;
  GetParam().setup(d);
  EXPECT_EQ(HexOf(Encoded(d, GetParam().type, 7)), HexOf(GetParam().expected)) << GetParam().legend;
}

// The fixed layouts share ident at 0, position at 6, a four-byte field at 14 and the comment at 18
// to 57. They differ from offset 58 on: D103 has smbl and dspl there, D104 puts a four-byte dst
// first and has a two-byte smbl, and D107 puts dst and color after smbl and dspl. D108 has 48
// fixed bytes, followed by six texts that each end in 00.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WaypointSend,
    ::testing::Values(
        SendCase{"D103 ident A with an empty comment: 60 bytes of padded texts", "D103",
                 [](InternalData& d) {
                   // The default record supplies the blank comment, so the row sets only what it
                   // wants to see in the bytes.
                   d.wptD103[7] = DefaultWaypointD103();
                   d.wptD103[7].ident = "A     ";
                   d.wptD103[7].lat = 35.5;
                   d.wptD103[7].lon = 139.25;
                   d.wptD103[7].smbl = 8;
                   d.wptD103[7].dspl = 1;
                 },
                 Join({Hex("41 20*5"), PositionBytes(35.5, 139.25), Hex("00*4 20*40 08 01")})},
        SendCase{"D104 smbl 18 and dspl 1 at offsets 62..64: 65 bytes", "D104",
                 [](InternalData& d) {
                   // smbl is left at the D104 default, 18, which appears as 12 00.
                   d.wptD104[7] = DefaultWaypointD104();
                   d.wptD104[7].dspl = 1;
                 },
                 Join({Hex("20*6"), Hex("00*8 00*4 20*40"), Hex("00*4 12 00 01")})},
        SendCase{"D107 dst and color after smbl and dspl: 65 bytes", "D107",
                 [](InternalData& d) {
                   d.wptD107[7] = DefaultWaypointD107();
                   d.wptD107[7].ident = "B";  // shorter than 6: padded on the wire
                   // color and smbl get different values, since swapping the two would otherwise
                   // go unseen.
                   d.wptD107[7].color = 5;
                   d.wptD107[7].smbl = 2;
                 },
                 Join({Hex("42 20*5 00*8 00*4 20*40 02 00"), BytesOf(EncodeFloat(0)), Hex("05")})},
        SendCase{"D108 ident WP1, comment TEST, other texts empty: 48 + 4 + 5 + 4 = 61 bytes", "D108",
                 [](InternalData& d) {
                   d.wptD108[7] = DefaultWaypointD108();
                   d.wptD108[7].ident = "WP1";
                   d.wptD108[7].cmnt = "TEST";
                 },
                 Join({Hex("00 FF 00 60 12 00 00*6 FF*12 00*8 51 59 04 69 51 59 04 69 00*4 20 20 20 20"),
                       Hex("57 50 31 00 54 45 53 54 00 00 00 00 00")})},
        SendCase{"D108 with every text empty: 54 bytes", "D108",
                 [](InternalData& d) { d.wptD108[7] = DefaultWaypointD108(); },
                 Join({Hex("00 FF 00 60 12 00 00*6 FF*12 00*8 51 59 04 69 51 59 04 69 00*4 20*4"), Hex("00*6")})},
        SendCase{"D103 ident of two full-width characters and four spaces: its first six bytes", "D103",
                 [](InternalData& d) {
                   d.wptD103[7] = DefaultWaypointD103();
                   // Six characters but eight bytes: the two wide characters take four, so only
                   // two of the four spaces still fit.
                   d.wptD103[7].ident = "富士    ";
                 },
                 Join({Hex("95 78 8E 6D 20 20 00*8 00*4 20*40 00 00")})},
        SendCase{"D103 ident of six full-width characters is cut to six bytes, not pushed into lat", "D103",
                 [](InternalData& d) {
                   d.wptD103[7] = DefaultWaypointD103();
                   // Twelve bytes for a six-byte field. If they were all copied, the last six
                   // would overwrite most of the position.
                   d.wptD103[7].ident = "富士富士富士";
                   d.wptD103[7].cmnt = std::string(40, ' ');
                 },
                 Join({Hex("95 78 8E 6D 95 78 00*8 00*4 20*40 00 00")})},
        SendCase{"D103 ident received with U+0000 characters goes back out as 00 bytes", "D103",
                 [](InternalData& d) {
                   d.wptD103[7] = DefaultWaypointD103();
                   // The length is given because the literal alone would end at its first NUL.
                   d.wptD103[7].ident = std::string("A\0\0\0\0\0", 6);
                 },
                 Join({Hex("41 00*5 00*8 00*4 20*40 00 00")})},
        SendCase{"a layout name that is none of the four: empty payload", "D999",
                 [](InternalData&) {}, Bytes{}}));

TEST(WaypointSend, TakesTheSelectedLayout) {
  InternalData d;
  // A slot nobody filled still encodes: 48 fixed bytes and six lone 00 bytes.
  EXPECT_EQ(EncodeWaypoint(d, With("D108"), 1).Size, 54);
  EXPECT_EQ(EncodeWaypoint(d, With("d103"), 1).Size, 60);  // names read without regard to case
}

TEST(WaypointSend, SlotOutsideTheTableGivesNothing) {
  InternalData d;
  // One below the first slot and one past the last.
  for (int slot : {-1, kWaypointSlots}) EXPECT_EQ(Encoded(d, "D108", slot).size(), 0u) << slot;
}

TEST(WaypointSend, D108TextsBeyondTheFrameAreCutAtAWholeCharacter) {
  InternalData d;
  d.wptD108[1] = DefaultWaypointD108();
  d.wptD108[1].ident = std::string(100, 'I');
  // The length of 61 is chosen with care: the facility's bytes have an odd number of places, so a
  // cut by bytes would split its 22nd character.
  d.wptD108[1].cmnt = std::string(61, 'C');
  // 48 + 101 + 62 = 211: 43 bytes are left for the facility and its 0x00,
  // room for 21 of its 30 double-byte characters.
  d.wptD108[1].facility = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
  d.wptD108[1].city = std::string(100, 'X');
  const Bytes b = Encoded(d, "D108", 1);
  // 255 is the most that the one-byte size of a frame can state. The texts up to the facility use
  // 211 + 42 + 1 = 254 bytes, and the one left is a 00. This is an ASSERT because decoding a
  // payload of another size would prove nothing.
  ASSERT_EQ(b.size(), 255u);
  EXPECT_EQ(b.back(), 0);
  // Decoding into a second store shows that earlier texts survive whole, that the facility ends on
  // a complete character, and that the city has no room and reads as empty.
  InternalData back;
  back.wptD108[1] = DefaultWaypointD108();
  ASSERT_EQ(DecodeWaypoint(back, With("D108"), FrameOf(kPidWptData, b), 1), Layout::D108);
  EXPECT_EQ(back.wptD108[1].ident, std::string(100, 'I'));
  EXPECT_EQ(back.wptD108[1].cmnt, std::string(61, 'C'));
  EXPECT_EQ(back.wptD108[1].facility, "あいうえおかきくけこさしすせそたちつてとな");
  EXPECT_EQ(back.wptD108[1].city, "");
}

// Receiving: each row a payload and what the slot must hold afterwards.
struct ReceiveCase {
  const char* legend;
  std::string type;
  Bytes payload;
  // Looks at slot 9, the one the test decodes into.
  void (*check)(const InternalData&);
};

class WaypointReceive : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(WaypointReceive, CutsEveryFieldFromItsOffset) {
  InternalData d;
  // The result is compared with the parsed name, so the decoder has to report the layout it was
  // asked to use.
  EXPECT_EQ(DecodeWaypoint(d, With(GetParam().type), FrameOf(kPidWptData, GetParam().payload), 9),
            ParseLayout(GetParam().type));
  GetParam().check(d);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WaypointReceive,
    ::testing::Values(
        ReceiveCase{"D104 bytes 12 00 at 62 and 01 at 64 give smbl 18 and dspl 1", "D104",
                    Hex("41 42 43 20 20 20 00*8 00*4 20*40 00*4 12 00 01"),
                    [](const InternalData& d) {
                      // 12 00 is read low byte first: 0x0012 is 18.
                      EXPECT_EQ(d.wptD104[9].smbl, 18);
                      EXPECT_EQ(d.wptD104[9].dspl, 1);
                      EXPECT_EQ(d.wptD104[9].ident, "ABC   ");
                      EXPECT_EQ(d.wptD104[9].cmnt, std::string(40, ' '));
                    }},
        ReceiveCase{"D107 color 5 at offset 64", "D107", Hex("20*6 00*8 00*4 20*40 01 02 00*4 05"),
                    [](const InternalData& d) {
                      // 5, 1 and 2 are all different, so reading one of these fields at another's
                      // offset fails.
                      EXPECT_EQ(d.wptD107[9].color, 5);
                      EXPECT_EQ(d.wptD107[9].smbl, 1);
                      EXPECT_EQ(d.wptD107[9].dspl, 2);
                    }},
        ReceiveCase{"fixed ident 41 00 00 00 00 00 keeps the U+0000 characters", "D103",
                    Hex("41 00 00 00 00 00 00*8 00*4 20*40 00 00"),
                    [](const InternalData& d) { EXPECT_EQ(d.wptD103[9].ident, std::string("A\0\0\0\0\0", 6)); }},
        ReceiveCase{"D108 with six empty texts: 54 bytes", "D108",
                    Hex("00 FF 00 60 12 00 00*6 FF*12 00*8 51 59 04 69 51 59 04 69 00*4 20*4 00*6"),
                    [](const InternalData& d) {
                      const WaypointD108& w = d.wptD108[9];
                      EXPECT_EQ(w.color, 255);
                      EXPECT_EQ(w.attr, 0x60);
                      EXPECT_EQ(w.smbl, 18);
                      EXPECT_EQ(w.subclass, DefaultSubclass());
                      EXPECT_EQ(w.alt, kMissingValue);
                      EXPECT_EQ(w.state, "  ");
                      // Pointers let one loop go through the six texts without copying them.
                      for (const std::string* text : {&w.ident, &w.cmnt, &w.facility, &w.city, &w.addr, &w.cross_road})
                        EXPECT_EQ(*text, "");
                    }},
        ReceiveCase{"D108 texts one after the other, Shift_JIS decoded", "D108",
                    Join({Hex("00*24 00*8 00*12 20*4"), Hex("57 50 31 00 95 78 8E 6D 00 46 00 43 00 41 00 58 00")}),
                    [](const InternalData& d) {
                      // Each text has its own value, so texts read in the wrong order would fail.
                      // Each one starts right after the 00 of the one before; there are no fixed
                      // offsets from 48 on.
                      const WaypointD108& w = d.wptD108[9];
                      EXPECT_EQ(w.ident, "WP1");
                      EXPECT_EQ(w.cmnt, "富士");
                      EXPECT_EQ(w.facility, "F");
                      EXPECT_EQ(w.city, "C");
                      EXPECT_EQ(w.addr, "A");
                      EXPECT_EQ(w.cross_road, "X");
                    }},
        ReceiveCase{"a short D108 payload: missing bytes read as 0, texts empty", "D108", Hex("01 02 03"),
                    [](const InternalData& d) {
                      // The three bytes fill wpt_class, color and dspl, and attr at offset 3 is
                      // the first one missing. state becomes two NULs here, not the two spaces of
                      // a default record.
                      const WaypointD108& w = d.wptD108[9];
                      EXPECT_EQ(w.wpt_class, 1);
                      EXPECT_EQ(w.attr, 0);
                      EXPECT_EQ(w.lat, 0);
                      EXPECT_EQ(w.state, std::string("\0\0", 2));
                      EXPECT_EQ(w.ident, "");
                    }},
        ReceiveCase{"a short D103 payload: the comment reads as U+0000 characters", "D103", Hex("41 42"),
                    [](const InternalData& d) {
                      // A fixed text keeps its full width even when the payload ends inside it:
                      // two letters and four NULs. The comment lies wholly past the end and is 40
                      // NULs.
                      EXPECT_EQ(d.wptD103[9].ident, std::string("AB\0\0\0\0", 6));
                      EXPECT_EQ(d.wptD103[9].cmnt, std::string(40, '\0'));
                    }}));

TEST(WaypointRoundTrip, EveryLayoutComesBackAsItWent) {
  InternalData d;
  // The comment has 38 characters but fills its 40 bytes exactly, as its two Japanese characters
  // take two bytes each.
  d.wptD103[3] = {"TOKYO ", 35.681236, 139.767125, 7, "駅前" + std::string(36, ' '), 8, 1};
  d.wptD104[3] = {"FUJI  ", 35.3606, 138.7274, 0, std::string(40, 'c'), 12.5f, 178, 2};
  // Half-width katakana take one byte each in Shift_JIS, so this ident is six characters and six
  // bytes.
  d.wptD107[3] = {"ｶﾅ    ", -33.5, -70.25, 1, std::string(40, ' '), 3, 0, 100.f, 4};
  WaypointD108 w = DefaultWaypointD108();
  w.ident = "東京タワー";
  w.cmnt = "展望台";
  w.facility = "f";
  w.city = "港区";
  // An empty text between two filled ones shows that a lone 00 keeps its place in the sequence.
  w.addr = "";
  w.cross_road = "x";
  w.alt = 333.f;
  w.lat = 35.658581;
  w.lon = 139.745433;
  d.wptD108[3] = w;
  for (const char* type : {"D103", "D104", "D107", "D108"}) {
    InternalData back;
    ASSERT_EQ(DecodeWaypoint(back, With(type), FrameOf(kPidWptData, Encoded(d, type, 3)), 3), ParseLayout(type));
    // Bytes are compared rather than records because a position is rounded once when it is
    // encoded; encoding it again must give the same bytes.
    EXPECT_EQ(Encoded(back, type, 3), Encoded(d, type, 3)) << type;
  }
  InternalData back;
  DecodeWaypoint(back, With("D108"), FrameOf(kPidWptData, Encoded(d, "D108", 3)), 3);
  // Equal bytes alone would also hold if both directions made the same mistake, so two fields are
  // checked against the values put in.
  EXPECT_EQ(back.wptD108[3].city, "港区");
  EXPECT_NEAR(back.wptD108[3].lat, 35.658581, 1e-6);
}

}  // namespace
}  // namespace tess::garmin
