/*
 * Checks the conversion between stored waypoint records and their text form in both directions.
 * WaypointToText reads one slot through the selected layout, while TextToWaypoint takes no layout
 * and writes the same slot of the D103, D104, D107 and D108 tables at once. The round trips chain
 * the two, and compare texts because the fixed-width layouts may store padding differently from
 * how it is shown. Writing also moves two counters in the store, so the position tests depend on
 * the order of their calls. Stores are created on the heap, a new one for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/record_text.h"

namespace {

using namespace tess;
using namespace tess::formats;

// Only the waypoint layout is set, since that is the part of the selection these conversions are
// tested on. The name goes through ParseLayout, so a test can pass "d104" as well as "D104".
ProtocolSelection WithWaypoints(const std::string& type) {
  ProtocolSelection sel;
  sel.WaypointType = ParseLayout(type);
  return sel;
}

TEST(WaypointToText, FixedWidthLayoutGetsTheD108Defaults) {
  auto data = std::make_unique<InternalData>();
  // The texts are given shorter than their fields on purpose: the 3-character ident must come out
  // padded to 6, and the 5-character comment to 40 (5 + 35 spaces).
  data->wptD103[3] = WaypointD103{"ABC", 35.5, 139.25, 0, "HELLO", 18, 1};
  const WaypointText w = WaypointToText(*data, WithWaypoints("D103"), 3);
  EXPECT_EQ(w[wpt::ident], "ABC   ");
  EXPECT_EQ(w[wpt::cmnt], "HELLO" + std::string(35, ' '));
  EXPECT_EQ(w[wpt::idents], w[wpt::ident]);
  EXPECT_EQ(w[wpt::comment], w[wpt::cmnt]);
  EXPECT_EQ(w[wpt::lat], "35.5");
  EXPECT_EQ(w[wpt::lon], "139.25");
  EXPECT_EQ(w[wpt::smbl], "18");
  EXPECT_EQ(w[wpt::dspl], "1");
  // D103 has no distance field of this kind, so dst stays empty, while the fields below that only
  // D108 carries show its defaults instead.
  EXPECT_EQ(w[wpt::dst], "");
  EXPECT_EQ(w[wpt::color], "255");
  EXPECT_EQ(w[wpt::wpt_class], "0");
  EXPECT_EQ(w[wpt::attr], "96");
  // Text subclasses are numbered from 1. The default array is six 0 bytes followed by twelve 255
  // bytes, so number 6 is the last 0 and number 7 the first 255.
  EXPECT_EQ(w[wpt::subclass(6)], "0");
  EXPECT_EQ(w[wpt::subclass(7)], "255");
  EXPECT_EQ(w[wpt::alt], "1E+25");
  EXPECT_EQ(w[wpt::dpth], "1E+25");
  EXPECT_EQ(w[wpt::dist], "0");
  EXPECT_EQ(w[wpt::state], "");
  EXPECT_EQ(w[wpt::facility], "");
}

TEST(WaypointToText, NulShownAsSpaceAndUnknownLayoutEmpty) {
  auto data = std::make_unique<InternalData>();
  // The explicit length 6 keeps the NUL and the spaces after it; a plain literal would end the
  // string at "AB".
  data->wptD104[1] = WaypointD104{std::string("AB\0   ", 6), 0, 0, 0, std::string(40, '\0'), 1.5f, 300, 0};
  const WaypointText w = WaypointToText(*data, WithWaypoints("d104"), 1);
  EXPECT_EQ(w[wpt::ident], "AB    ");
  EXPECT_EQ(w[wpt::cmnt], std::string(40, ' '));
  EXPECT_EQ(w[wpt::dst], "1.5");
  EXPECT_EQ(w[wpt::smbl], "300");
  // Two separate reasons for an empty result: here the slot is filled but no layout is named,
  // below the layout is known but slot 10000 is outside the table.
  EXPECT_EQ(WaypointToText(*data, WithWaypoints(""), 1), WaypointText{});
  EXPECT_EQ(WaypointToText(*data, WithWaypoints("D108"), 10000), WaypointText{});
}

TEST(TextToWaypoint, WritesEveryLayout) {
  auto data = std::make_unique<InternalData>();
  WaypointText w;
  // The outer spaces and the lower case matter: D107 keeps the leading space and pads with spaces,
  // D103 and D104 end the text with a NUL before padding, and D108 alone keeps the lower case.
  w[wpt::ident] = " abc ";
  w[wpt::idents] = "abc";
  w[wpt::cmnt] = "hello";
  // D108 takes its comment from here and the fixed layouts take theirs from cmnt, so the two texts
  // differ to show which one was used. Upper-casing changes "station" and leaves the Japanese
  // characters alone.
  w[wpt::comment] = "東京 station";
  w[wpt::lat] = "35.681236";
  w[wpt::lon] = "139.767125";
  // 300 is 0x12C, which does not fit in one byte: D103 and D107 end up with 0x2C, or 44.
  w[wpt::smbl] = "300";
  w[wpt::state] = "tk";
  ASSERT_EQ(TextToWaypoint(*data, w, kAppend), 1);
  EXPECT_EQ(data->wptD103[1].ident, std::string("ABC\0  ", 6));
  EXPECT_EQ(data->wptD104[1].ident, std::string("ABC\0  ", 6));
  EXPECT_EQ(data->wptD107[1].ident, " ABC  ");
  EXPECT_EQ(data->wptD108[1].ident, "abc");
  EXPECT_EQ(data->wptD103[1].cmnt, std::string("HELLO\0", 6) + std::string(34, ' '));
  EXPECT_EQ(data->wptD108[1].cmnt, "東京 STATION");
  EXPECT_EQ(data->wptD108[1].state, "TK");
  EXPECT_EQ(data->wptD103[1].smbl, 300 & 0xFF);  // the 8-bit layouts keep the low byte
  EXPECT_EQ(data->wptD107[1].smbl, 300 & 0xFF);
  EXPECT_EQ(data->wptD104[1].smbl, 300);
  EXPECT_EQ(data->wptD108[1].smbl, 300);
  EXPECT_DOUBLE_EQ(data->wptD107[1].lat, 35.681236);
  EXPECT_DOUBLE_EQ(data->wptD108[1].lon, 139.767125);
}

TEST(TextToWaypoint, EmptyFieldsTakeTheirDefaults) {
  auto data = std::make_unique<InternalData>();
  // An entirely empty text is still stored, and the explicit position comes back as the result.
  ASSERT_EQ(TextToWaypoint(*data, WaypointText{}, 7), 7);
  const WaypointD108& d = data->wptD108[7];
  EXPECT_EQ(d.color, 255);
  EXPECT_EQ(d.attr, 96);
  EXPECT_EQ(d.smbl, 18);
  EXPECT_EQ(d.subclass, DefaultSubclass());
  EXPECT_EQ(d.alt, kMissingValue);
  EXPECT_EQ(d.dpth, kMissingValue);
  EXPECT_EQ(d.dist, 0);
  EXPECT_EQ(d.state, "  ");
  // Defaults belong to the layout, not to the field name: an empty smbl becomes 18 in D104 and
  // D108 but 0 in D103, and an empty color becomes 255 in D108 but 0 in D107.
  EXPECT_EQ(data->wptD104[7].smbl, 18);
  EXPECT_EQ(data->wptD103[7].smbl, 0);
  EXPECT_EQ(data->wptD107[7].color, 0);
  // An empty ident follows the same rule as a short one: the NUL comes first, then spaces up to
  // six characters.
  EXPECT_EQ(data->wptD103[7].ident, std::string("\0     ", 6));
}

TEST(TextToWaypoint, PositionsAndCounts) {
  auto data = std::make_unique<InternalData>();
  const WaypointText w;
  struct Step {
    const char* legend;
    std::int32_t position, result, count, uploadCount;
  };
  // The rows share one store and build on each other, so inserting or moving a row changes the
  // counts expected after it. An append goes to the count plus one: after position 5 it lands on
  // 6, and after 1999 it would need 2000, which is not a waypoint slot.
  const Step steps[] = {
      {"append into an empty store uses slot 1", kAppend, 1, 1, 1},
      {"an explicit position raises both counts", 5, 5, 5, 5},
      {"append after it", kAppend, 6, 6, 6},
      {"a lower position keeps the counts", 2, 2, 6, 6},
      {"a route point's slot leaves the counts alone", 2101, 2101, 6, 6},
      {"the last waypoint slot", 1999, 1999, 1999, 1999},
      {"append beyond the waypoint area is refused", kAppend, kNotStored, 1999, 1999},
      {"position 2000 is refused", 2000, kNotStored, 1999, 1999},
      {"position 0 is refused", 0, kNotStored, 1999, 1999},
      {"a negative position other than -1 is refused", -2, kNotStored, 1999, 1999},
      {"beyond the last route point slot is refused", kWaypointSlots, kNotStored, 1999, 1999},
  };
  for (const Step& s : steps) {
    // The legend is printed with a failure because the line number alone would not tell which row
    // went wrong.
    EXPECT_EQ(TextToWaypoint(*data, w, s.position), s.result) << s.legend;
    EXPECT_EQ(data->WaypointCount, s.count) << s.legend;
    EXPECT_EQ(data->WaypointUploadCount, s.uploadCount) << s.legend;
  }
}

TEST(TextToWaypoint, LowerPositionResetsTheCountToTheUploadCount) {
  auto data = std::make_unique<InternalData>();
  // The counters are set apart by hand, as the writes in the test above keep them equal. Writing
  // slot 2 must leave 8 in WaypointCount, which rules out keeping the old 3.
  data->WaypointUploadCount = 8;
  data->WaypointCount = 3;
  EXPECT_EQ(TextToWaypoint(*data, WaypointText{}, 2), 2);
  EXPECT_EQ(data->WaypointCount, 8);
}

// Records as a receiver holds them, one per layout; each goes to text, into a
// fresh store, and back to the same text and the same record.
TEST(WaypointRoundTrip, EveryLayout) {
  auto source = std::make_unique<InternalData>();
  source->wptD103[4] = WaypointD103{"AB12\0 ", 35.6700944444444, 139.420000000001, 0,
                                    std::string("HELLO\0", 6) + std::string(34, ' '), 8, 2};
  source->wptD104[4] = WaypointD104{"TOKYO1", 35.1, 135.2, 0, std::string(40, 'C'), 12.5f, 8243, 1};
  source->wptD107[4] = WaypointD107{"ZZ    ", -33.25, -70.5, 0, std::string(40, ' '), 7, 0, 0.25f, 3};
  // Starting from the defaults leaves dpth at the missing value, which is checked again after the
  // trip.
  WaypointD108 d108 = DefaultWaypointD108();
  d108.wpt_class = 1;
  d108.color = 4;
  d108.dspl = 2;
  d108.attr = 0x70;
  d108.smbl = 16388;
  // The first and last subclass bytes get values other than their defaults 0 and 255, so a shift
  // at either end of the array shows.
  d108.subclass[0] = 9;
  d108.subclass[17] = 7;
  d108.lat = 35.681236;
  d108.lon = 139.767125;
  d108.alt = 40.25f;
  d108.dist = 1234.5f;
  d108.state = "TK";
  d108.cc = "JP";
  d108.ident = "東京駅";
  d108.cmnt = "丸の内 SIDE";
  d108.facility = "STATION";
  d108.city = "千代田区";
  d108.addr = "1-9-1";
  d108.cross_road = "";
  source->wptD108[4] = d108;

  for (const char* type : {"D103", "D104", "D107", "D108"}) {
    const ProtocolSelection sel = WithWaypoints(type);
    const WaypointText text = WaypointToText(*source, sel, 4);
    // A fresh store ensures that the second text can only come from what TextToWaypoint wrote.
    auto fresh = std::make_unique<InternalData>();
    ASSERT_EQ(TextToWaypoint(*fresh, text, 4), 4) << type;
    EXPECT_EQ(WaypointToText(*fresh, sel, 4), text) << type;
  }
  // Equal texts could hide a loss that both directions share, so the D108 record is also compared
  // field by field.
  auto fresh = std::make_unique<InternalData>();
  TextToWaypoint(*fresh, WaypointToText(*source, WithWaypoints("D108"), 4), 4);
  const WaypointD108& back = fresh->wptD108[4];
  EXPECT_EQ(back.ident, d108.ident);
  EXPECT_EQ(back.cmnt, d108.cmnt);
  EXPECT_EQ(back.city, d108.city);
  EXPECT_EQ(back.subclass, d108.subclass);
  EXPECT_EQ(back.smbl, d108.smbl);
  EXPECT_EQ(back.alt, d108.alt);
  EXPECT_EQ(back.dpth, kMissingValue);
  EXPECT_DOUBLE_EQ(back.lat, d108.lat);
  // The D108 text filled the D103 table too. Width counts characters, not UTF-8 bytes: three
  // characters, one NUL and two spaces make six.
  EXPECT_EQ(fresh->wptD103[4].ident, std::string("東京駅") + '\0' + "  ");  // six characters
}

// The writers reuse one record for every waypoint: each one's texts must be
// those of a fresh record, whatever longer or shorter texts came before.
TEST(WaypointToText, AReusedRecordHoldsTheTextsOfAFreshOne) {
  auto data = std::make_unique<InternalData>();
  data->wptD103[1] = WaypointD103{"LONGID", -33.123456789, -70.987654321, 0, std::string(40, 'X'), 250, 2};
  data->wptD103[2] = WaypointD103{"A", 0, 0, 0, "", 0, 0};
  data->wptD104[1] = WaypointD104{"LONGID", 35.1, 135.2, 0, std::string(40, 'C'), 12345.67f, -2, 1};
  data->wptD104[2] = WaypointD104{"B", 1, 2, 0, "", 0, 7, 0};
  data->wptD107[1] = WaypointD107{"ZZ    ", -33.25, -70.5, 0, std::string(40, ' '), 255, 3, 1e-5f, 15};
  data->wptD107[2] = WaypointD107{"C", 0, 0, 0, "", 1, 0, 0, 0};
  WaypointD108 wide = DefaultWaypointD108();
  // The negative number, the one-letter state and the five-letter cc reach the edges of their
  // fields: they must read "-1", "T " and "JA".
  wide.smbl = -1;
  wide.subclass.fill(200);
  wide.alt = -123.456f;
  wide.dist = 1e20f;
  wide.state = "T";
  wide.cc = "JAPAN";
  wide.ident = "東京駅東京駅東京駅";
  wide.cmnt = std::string(60, 'Q');
  data->wptD108[1] = wide;
  data->wptD108[2] = DefaultWaypointD108();

  // Declared outside both loops so that texts also carry over from one layout to the next.
  WaypointText reused;
  for (const char* type : {"D103", "D104", "D107", "D108"}) {
    const ProtocolSelection sel = WithWaypoints(type);
    // The order goes from long texts to short ones, to a slot this test never fills, back to long,
    // to -1, which is no slot, and to short again. Each step could leave something behind from the
    // one before.
    for (const std::int32_t slot : {1, 2, 3, 1, -1, 2}) {
      WaypointToText(*data, sel, slot, reused);
      EXPECT_EQ(reused, WaypointToText(*data, sel, slot)) << type << " slot " << slot;
    }
  }
  WaypointToText(*data, WithWaypoints("D108"), 1, reused);
  EXPECT_EQ(reused[wpt::smbl], "-1");
  EXPECT_EQ(reused[wpt::subclass(18)], "200");
  EXPECT_EQ(reused[wpt::alt], "-123.456");
  EXPECT_EQ(reused[wpt::dist], "1E+20");
  EXPECT_EQ(reused[wpt::state], "T ");
  EXPECT_EQ(reused[wpt::cc], "JA");
  WaypointToText(*data, WithWaypoints("D108"), 2, reused);
  EXPECT_EQ(reused, WaypointToText(*data, WithWaypoints("D108"), 2));
}

}  // namespace
