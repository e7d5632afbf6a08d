/*
 * Checks the standard record lines in both directions on one small store. Some tests store texts,
 * format them as lines and split these again to look at single columns; others feed lines to the
 * reader and look at the tables, or do both in turn. The fixture's data, state, selection and
 * names are shared by writer and reader, so the order of calls matters: a point line goes to the
 * route or segment that the last header line opened. Split fields and table entries are counted
 * from 1. A few checks run the WPT+ writer on the same data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format_support.h"
#include "formats/fields.h"
#include "formats/standard_columns.h"
#include "formats/standard_reader.h"
#include "formats/standard_writer.h"
#include "formats/time_text.h"
#include "formats/wptplus_writer.h"
#include "geo/datum.h"
#include "geo/degree_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using namespace testing_support;

class StandardFormat : public EtrexStore {
 protected:
  // Sets both ident and idents, because the D103 table takes its name from the first and the D108
  // table from the second. All other texts stay empty and get their defaults. Appends, so the
  // first call on a cleared store fills entry 1.
  std::int32_t StoreWaypoint(const std::string& ident, const std::string& lat, const std::string& lon) {
    WaypointText w;
    w[wpt::ident] = ident;
    w[wpt::idents] = ident;
    w[wpt::lat] = lat;
    w[wpt::lon] = lon;
    return TextToWaypoint(data, w, kAppend);
  }
  // Leaves the import state as the line made it, so successive calls act like the lines of one
  // file.
  void Read(const std::string& line) { ReadStandardRecord(in, SplitFields(line)); }
};

// Ties the column names to the positions used in the other tests. An RTP line has the 44 waypoint
// columns followed by 20 link columns, 45 to 64.
TEST_F(StandardFormat, ColumnNameLinesHaveTheColumnsOfEachRecord) {
  struct Case {
    const char* tag;
    int columns;
    const char* first4;
  } cases[] = {
      {"WPT", 44, "WPT\tDegreeType\tDatum\tident"},
      {"RTH", 4, "RTH\tnmbr\tcmnt\trte_wpt_num"},
      {"RTP", 64, "RTP\tDegreeType\tDatum\t(wp)ident"},
      {"TRH", 5, "TRH\ttrk_pnt_num\thdr.dspl\thdr.color"},
      {"TRP", 10, "TRP\tDegreeType\tDatum\tlat"},
  };
  for (const auto& c : cases) {
    const std::string line = StandardHeaderLine(c.tag);
    EXPECT_EQ(SplitFields(line).Count(), c.columns) << c.tag;
    // Position 0 means that the line starts with these names, not just that it contains them.
    EXPECT_EQ(line.rfind(c.first4, 0), 0u) << line;
  }
  EXPECT_EQ(SplitFields(StandardHeaderLine("WPT"))[16], "subclass(1/18)");
  EXPECT_EQ(SplitFields(StandardHeaderLine("WPT"))[44], "cross_road");
  EXPECT_EQ(SplitFields(StandardHeaderLine("RTP"))[45], "(link)class");
  EXPECT_EQ(SplitFields(StandardHeaderLine("RTP"))[64], "(link)ident");
  EXPECT_EQ(SplitFields(StandardHeaderLine("TRP"))[10], "leg_dist(m)");
  // An unknown tag gives an empty text, not an error.
  EXPECT_EQ(StandardHeaderLine("XYZ"), "");
  EXPECT_EQ(StandardHeaderLine("wpt"), StandardHeaderLine("WPT"));  // tags in any letter case
}

// Record tags compare without regard to letter case in the writers too; the
// line carries the tag in capitals.
TEST_F(StandardFormat, WritersTakeTagsInAnyCase) {
  StoreWaypoint("ABC", "35.5", "139.25");
  // The texts are number, comment and declared point count. One waypoint, one route and one track
  // header are stored, so that index 1 exists for each tag below.
  TextToRouteHeader(data, {"1", "R", "0"}, kAppend);
  TextToTrackHeader(data, {"True", "1", "T", "0"}, kAppend);
  const DateTime now{2024, 3, 5, 14, 7, 9};
  for (const char* tag : {"wpt", "Rth", "trH"}) {
    const std::string upper = text::UpperCase(tag);
    EXPECT_EQ(FormatStandardRecord(out, tag, 1, 0, "D", "WGS84"), FormatStandardRecord(out, upper, 1, 0, "D", "WGS84"))
        << tag;
    EXPECT_EQ(FormatWptPlusRecord(out, tag, 1, 0, "D", "WGS84", now),
              FormatWptPlusRecord(out, upper, 1, 0, "D", "WGS84", now))
        << tag;
  }
  EXPECT_EQ(SplitFields(FormatStandardRecord(out, "wpt", 1, 0, "D", "WGS84"))[1], "WPT");
  // The WPT+ line has its own tag, WP, and writes a name without separators unquoted.
  EXPECT_EQ(FormatWptPlusRecord(out, "wpt", 1, 0, "D", "WGS84", now).rfind("WP,D,ABC,", 0), 0u);
}

// Only name and position are given, so the other columns show what the writer puts for empty
// input. The line still has all 44 columns.
TEST_F(StandardFormat, WritesAD108WaypointIn44Columns) {
  StoreWaypoint("ABC", "35.5", "139.25");
  const FieldArray f = SplitFields(FormatStandardRecord(out, "WPT", 1, 0, "D", "WGS84"));
  EXPECT_EQ(f.Count(), 44);
  EXPECT_EQ(f[1], "WPT");
  EXPECT_EQ(f[2], "D");
  EXPECT_EQ(f[3], "WGS84");
  EXPECT_EQ(f[4], "=\"ABC\"");
  EXPECT_EQ(f[5], "35.5");
  EXPECT_EQ(f[6], "139.25");
  EXPECT_EQ(f[8], "=\"18\"");          // the default symbol of an empty smbl
  EXPECT_EQ(f[9], "Waypoint dot");     // notes plain in WPT
  EXPECT_EQ(f[13], "255");             // color default
  EXPECT_EQ(f[34], "1E+25");           // no altitude
  EXPECT_EQ(f[39], "=\"ABC\"");
  EXPECT_EQ(FormatStandardRecord(out, "XYZ", 1, 0, "D", "WGS84"), "");
}

// Stores a WGS84 position and writes it on the Tokyo datum in each notation. The columns are
// checked against a direct conversion, then the line is read back and has to give the first
// position again.
TEST_F(StandardFormat, TokyoLinesCarryTokyoCoordinatesAndReadBackToWgs84) {
  StoreWaypoint("ABC", "35.6580992", "139.7413611");
  for (const char* notation : {"D", "DMS", "MPS"}) {
    const std::string line = FormatStandardRecord(out, "WPT", 1, 0, notation, "Tokyo");
    const FieldArray f = SplitFields(line);
    EXPECT_EQ(f[2], notation);
    EXPECT_EQ(f[3], "Tokyo");
    const geo::Position tokyo = geo::WgsToTokyo({35.6580992, 139.7413611, 0});
    // MPS rounds to a tenth of a second, an error of up to 0.05 / 3600 or about 1.4e-5 degree, so
    // 3e-5 covers the coarsest notation.
    EXPECT_NEAR(text::NumericPrefix(geo::ConvertDegreeText(f[5], notation, "D")), tokyo.lat, 3e-5) << notation;
    EXPECT_NEAR(text::NumericPrefix(geo::ConvertDegreeText(f[6], notation, "D")), tokyo.lon, 3e-5) << notation;
    Read(line);
    // Reading appends, so the entry just read is the last one.
    const auto& w = data.wptD108[static_cast<std::size_t>(data.WaypointCount)];
    // The two shifts of the datum conversion are not exact inverses; they
    // agree to about 1e-6 degree, and MPS keeps tenths of a second.
    EXPECT_NEAR(w.lat, 35.6580992, 2e-5) << notation;
    EXPECT_NEAR(w.lon, 139.7413611, 2e-5) << notation;
  }
  // One waypoint stored by hand and one read back for each of the three notations.
  EXPECT_EQ(data.WaypointCount, 4);
}

TEST_F(StandardFormat, WaypointAndRoutePointQuoteDifferently) {
  // Has to come before anything is stored or written. D103 pads the name to six characters, which
  // makes the trimming visible, and the empty third name leaves the route without a link layout.
  sel = Selection("D103", "D201", "", "D300", "");
  WaypointText w;
  w[wpt::ident] = "ABC";
  w[wpt::lat] = "35";
  w[wpt::lon] = "139";
  w[wpt::smbl] = "8";
  TextToWaypoint(data, w, kAppend);
  const std::int32_t r = TextToRouteHeader(data, {"1", "HOME", "1"}, kAppend);
  RoutePointText rp;
  // The same texts go into the waypoint and the route point, so any difference between the two
  // lines comes from the writer.
  rp.waypoint = w;
  std::int32_t p = 1;
  TextToRoutePoint(data, rp, r, p);

  const FieldArray wf = SplitFields(FormatStandardRecord(out, "WPT", 1, 0, "D", "WGS84"));
  const FieldArray rf = SplitFields(FormatStandardRecord(out, "RTP", 1, 1, "D", "WGS84"));
  EXPECT_EQ(rf.Count(), 64);
  // legend: column, WPT form, RTP form
  struct Case {
    int column;
    const char* wpt;
    const char* rtp;
  } cases[] = {
      {4, "=\"ABC   \"", "=\"ABC   \""},                   // fixed-width ident, quoted in both
      {9, "House", "=\"House\""},                           // symbol name
      {11, "Display symbol with waypoint name", "=\"Display symbol with waypoint name\""},
      {39, "=\"ABC\"", "=\"ABC   \""},                       // idents: trimmed only in WPT
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wf[c.column], c.wpt) << c.column;
    EXPECT_EQ(rf[c.column], c.rtp) << c.column;
  }
  // The empty comment fills its fixed width of 40 characters with spaces, and the RTP line does
  // not trim them.
  EXPECT_EQ(rf[40], "=\"" + std::string(40, ' ') + "\"");  // comment as it is
  EXPECT_EQ(rf[45], "");                                    // no link layout: empty link part
  // The link identifier is quoted even when empty, unlike the link class in column 45, which stays
  // bare.
  EXPECT_EQ(rf[64], "=\"\"");
}

// A code without a name still goes out in its own column, 8 or 10; only the note in the column
// after it is left empty. The code is therefore not lost on export.
TEST_F(StandardFormat, NotesOutsideTheNameTablesAreEmpty) {
  WaypointText w;
  w[wpt::smbl] = "18001";
  w[wpt::dspl] = "16";
  TextToWaypoint(data, w, kAppend);
  const FieldArray f = SplitFields(FormatStandardRecord(out, "WPT", 1, 0, "D", "WGS84"));
  EXPECT_EQ(f[8], "=\"18001\"");
  EXPECT_EQ(f[9], "");
  EXPECT_EQ(f[10], "=\"16\"");
  EXPECT_EQ(f[11], "");
}

// The readers split on TAB and comma: a text holding one is written with a
// space in its place, so that no later column of the line moves.
TEST_F(StandardFormat, TextsWithSeparatorsKeepTheirLineInShape) {
  names.symbols[8231] = "Geographic place name, water";  // a real symbol name
  WaypointText w;
  w[wpt::ident] = w[wpt::idents] = "A,B";
  w[wpt::lat] = "35.5";
  w[wpt::lon] = "139.25";
  // Holds both separators, comma and TAB, in one text.
  w[wpt::cmnt] = w[wpt::comment] = "north,\tgate";
  w[wpt::smbl] = "8231";
  w[wpt::dspl] = "1";
  w[wpt::alt] = "123.5";
  TextToWaypoint(data, w, kAppend);
  const std::int32_t r = TextToRouteHeader(data, {"1", "TO, FRO", "1"}, kAppend);
  RoutePointText rp;
  rp.waypoint = w;
  std::int32_t p = 1;
  TextToRoutePoint(data, rp, r, p);
  // legend: tag, index1, index2, columns of the line, a text column, its field
  struct Case {
    // The second index is the point within the route and is 0 for records that have none.
    const char* tag;
    std::int32_t i1, i2;
    int columns;
    int column;
    const char* field;
  } cases[] = {
      {"WPT", 1, 0, 44, 9, "Geographic place name  water"},  // a plain column, which is not read
      {"WPT", 1, 0, 44, 40, "=\"NORTH,\tGATE\""},  // comments are stored in capitals
      {"RTP", 1, 1, 64, 9, "=\"Geographic place name, water\""},
      {"RTP", 1, 1, 64, 4, "=\"A,B\""},
      {"RTH", 1, 0, 4, 3, "=\"TO, FRO\""},
  };
  for (const auto& c : cases) {
    // The splitter has to keep a quoted field whole: name, comment and route text still contain
    // their comma or TAB. In the plain column 9 the comma became a space, which gives the two
    // spaces before water.
    const FieldArray f = SplitFields(FormatStandardRecord(out, c.tag, c.i1, c.i2, "D", "WGS84"));
    EXPECT_EQ(f.Count(), c.columns) << c.tag;
    EXPECT_EQ(f[c.column], c.field) << c.tag;
  }
  // Read back, every column after the texts is where it was written.
  Read(FormatStandardRecord(out, "WPT", 1, 0, "D", "WGS84"));
  // The line read back is appended as entry 2, after the original.
  const auto& back = data.wptD108[2];
  EXPECT_EQ(back.ident, "A,B");
  EXPECT_EQ(back.cmnt, "NORTH,\tGATE");
  EXPECT_EQ(back.smbl, 8231);
  EXPECT_EQ(back.dspl, 1);
  // Altitude is column 34, well behind the symbol name in column 9, so a shifted column would show
  // here.
  EXPECT_FLOAT_EQ(back.alt, 123.5);
  EXPECT_DOUBLE_EQ(back.lon, 139.25);

  const DateTime now{2024, 3, 5, 14, 7, 9};
  const FieldArray wp = SplitFields(FormatWptPlusRecord(out, "WPT", 1, 0, "D", "WGS84", now));
  EXPECT_EQ(wp.Count(), 8);
  // Quoted because of the comma; a plain ABC is written bare in this format.
  EXPECT_EQ(wp[3], "\"A,B\"");
  EXPECT_EQ(wp[4], "35.5");
  EXPECT_EQ(wp[8], "\"NORTH,\tGATE\"");
  // The number field stays empty although the header was given number 1.
  EXPECT_EQ(FormatWptPlusRecord(out, "RTH", 1, 0, "D", "WGS84", now), "RN,,\"TO, FRO\"");
}

TEST_F(StandardFormat, TrackLinesCarryHeaderTimeAndLegDistance) {
  // The texts are display flag, color, name and point count, while the TRH line puts the count
  // first, as the expected line below shows.
  const std::int32_t t = TextToTrackHeader(data, {"False", "4", "山道", "2"}, kAppend);
  std::int32_t p = 1;
  TextToTrackPoint(data, {"35.0", "139.0", "0", "True", "12.5", ""}, t, p);
  // Set by hand, so the test does not rest on what the call before left in p.
  p = 2;
  TextToTrackPoint(data, {"35.001", "139.0", "60", "False", "", ""}, t, p);

  EXPECT_EQ(FormatStandardRecord(out, "TRH", 1, 0, "D", "WGS84"), "TRH\t2\tFalse\t4\t=\"山道\"");
  const FieldArray first = SplitFields(FormatStandardRecord(out, "TRP", 1, 1, "D", "WGS84"));
  const FieldArray second = SplitFields(FormatStandardRecord(out, "TRP", 1, 2, "D", "WGS84"));
  EXPECT_EQ(first.Count(), 10);
  // Time 0 is shown as nine o'clock on the last day of 1989, nine hours ahead of the stored value;
  // 60 seconds later gives 09:01:00.
  EXPECT_EQ(first[6], "1989/12/31 09:00:00");
  EXPECT_EQ(first[7], "True");
  EXPECT_EQ(first[8], "12.5");
  // The first point of a segment has no leg behind it.
  EXPECT_EQ(first[10], "0");
  EXPECT_EQ(second[6], "1989/12/31 09:01:00");
  EXPECT_EQ(second[7], "False");
  EXPECT_NEAR(text::NumericPrefix(second[10]), 111.3, 0.5);  // 0.001 degree of latitude
  // The column is in metres, so the kilometres are multiplied by 1000. The text must match
  // exactly, not only in value.
  EXPECT_EQ(second[10], text::GeneralNumber(geo::GreatCircleKm("35", "139", "35.001", "139") * 1000));
}

TEST_F(StandardFormat, ReadsRecordTagsInAnyCase) {
  Read("WPT\tD\tWGS84\t=\"ABC\"\t35.5\t139.25");
  // Commas separate fields as well as TABs do, and the name in small letters is stored in
  // capitals.
  Read("wpt,D,WGS84,=\"abc\",36,140");
  ASSERT_EQ(data.WaypointCount, 2);
  // One line fills the D103 and the D108 table together. The D103 name is six bytes, the text, a
  // zero byte and spaces, so the length is passed along; without it the string would end at the
  // zero.
  EXPECT_EQ(data.wptD103[1].ident, std::string("ABC\0  ", 6));
  EXPECT_EQ(data.wptD108[2].ident, "");  // D108 takes idents (column 39), not given here
  EXPECT_EQ(data.wptD103[2].ident, std::string("ABC\0  ", 6));
  EXPECT_DOUBLE_EQ(data.wptD108[2].lat, 36);
}

// The point number has to start again with each header. Without that, Q1 would be stored as point
// 3 of route 2 and nextRoutePoint would end at 4 instead of 2.
TEST_F(StandardFormat, ASecondRouteHeaderAppendsARouteWhosePointsStartAtOne) {
  Read("RTH\t1\t=\"A\"\t2");
  Read("RTP\tD\tWGS84\t=\"P1\"\t35\t139");
  Read("RTP\tD\tWGS84\t=\"P2\"\t35\t139");
  Read("RTH\t2\t=\"B\"\t1");
  Read("RTP\tD\tWGS84\t=\"Q1\"\t36\t139");
  EXPECT_EQ(data.RouteIndex.RouteCount, 2);
  EXPECT_EQ(data.RouteIndex.PointCount[1], 2);
  EXPECT_EQ(data.RouteIndex.PointCount[2], 1);
  // Route points sit in the same table as waypoints, at the place RouteSlot gives for route and
  // point.
  EXPECT_EQ(data.wptD103[RouteSlot(1, 2)].ident, std::string("P2\0   ", 6));
  EXPECT_EQ(data.wptD103[RouteSlot(2, 1)].ident, std::string("Q1\0   ", 6));
  EXPECT_EQ(data.rteD202[2].rte_ident, "B");
  EXPECT_EQ(state.currentRoute, 2);
  EXPECT_EQ(state.nextRoutePoint, 2);
}

// Lines that cannot be stored whole leave every table and count as it was.
TEST_F(StandardFormat, LinesThatDoNotFitChangeNothing) {
  const std::string trp = "TRP\tD\tWGS84\t35\t139\t2001/12/31 23:59:59\tFalse";
  const std::string rtp = "RTP\tD\tWGS84\t=\"P\"\t35\t139";
  std::vector<std::string> fullTrack{"TRH\t1"};
  // One header and as many points as the track table holds, so the next point finds no slot.
  fullTrack.insert(fullTrack.end(), kMaxTrackPoints, trp);
  struct Case {
    const char* legend;
    std::vector<std::string> setup;  // lines read first
    std::string line;                // the line that must change nothing
  } cases[] = {
      {"more than 256 fields", {}, "WPT\tD\tWGS84\t=\"X\"" + std::string(253, '\t')},
      {"TRP before any segment", {}, trp},
      {"RTP before any route", {}, rtp},
      {"time that is no date", {"TRH\t1"}, "TRP\tD\tWGS84\t35\t139\tyesterday\tFalse"},
      {"empty time", {"TRH\t1"}, "TRP\tD\tWGS84\t35\t139\t\tFalse"},
      {"80th route", std::vector<std::string>(79, "RTH\t1\t=\"R\"\t1"), "RTH\t1\t=\"R\"\t1"},
      {"point of a route that was refused", std::vector<std::string>(80, "RTH\t1\t=\"R\"\t1"), rtp},
      {"100th point of a route", [&] {
         // The header declares 120 points, yet the limit of 99 decides: the setup stores 99 and
         // the tested line would be the hundredth.
         std::vector<std::string> v{"RTH\t1\t=\"R\"\t120"};
         v.insert(v.end(), 99, rtp);
         return v;
       }(), rtp},
      {"track point beyond slot 29999", fullTrack, trp},
      {"a segment that starts beyond slot 29999", [&] {
         // A further header follows the full track, so the first point of its segment would need
         // slot 30000.
         std::vector<std::string> v = fullTrack;
         v.push_back("TRH\t5");
         return v;
       }(), trp},
      {"2000th waypoint", std::vector<std::string>(1999, "WPT\tD\tWGS84\t=\"W\"\t35\t139"),
       "WPT\tD\tWGS84\t=\"W\"\t35\t139"},
      {"byte field out of range", {}, "WPT\tD\tWGS84\t=\"X\"\t35\t139\t\t\t\t=\"300\""},
  };
  for (const auto& c : cases) {
    // Both are reset, as an open route or segment from the case before would give the tested line
    // a place to go.
    data = ClearedData(sel);
    state = ImportState();
    for (const auto& line : c.setup) Read(line);
    // Taken after the setup lines, so what they stored, or failed to store, is part of the
    // starting point.
    const std::size_t before = Fingerprint(data);
    Read(c.line);
    EXPECT_EQ(Fingerprint(data), before) << c.legend;
  }
}

// Writes the same position in two notations and the time in two styles, in order to show that they
// arrive as equal values.
TEST_F(StandardFormat, ATrackPointFillsTheSlotsOfItsSegment) {
  Read("TRH\t3\tTRUE\t1\t=\"T\"");
  // In DMS the digits after the point are minutes and seconds: 35.3000 is 35 degrees 30 minutes,
  // or 35.5, and 139.4500 is 139.75.
  Read("TRP\tDMS\tWGS84\t35.3000\t139.4500\t2001/12/31 23:59:59\tTrue\t5");
  // The date may have dashes and the time may lack its seconds, which then count as 0.
  Read("TRP\tMPS\tWGS84\t35/30/00.0\t139/45/00.0\t2001-12-31 23:59\tfalse");
  EXPECT_EQ(data.TrackIndex.SegmentCount, 1);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 2);  // the points stored, not the 3 declared
  const auto& a = data.trkD301[1];
  const auto& b = data.trkD301[2];
  EXPECT_DOUBLE_EQ(a.lat, 35.5);
  EXPECT_DOUBLE_EQ(a.lon, 139.75);
  // Seconds since the start of 1989/12/31: 4383 days of 86400 seconds plus 86399 make 378777599.
  // The text is local time, so nine hours are taken off. The second point has no seconds and lies
  // 59 lower.
  EXPECT_DOUBLE_EQ(a.time, 378777599 - 9 * 3600);
  EXPECT_TRUE(a.new_trk);
  EXPECT_FLOAT_EQ(a.alt, 5);
  EXPECT_DOUBLE_EQ(b.lat, 35.5);
  EXPECT_DOUBLE_EQ(b.time, 378777540 - 9 * 3600);
  EXPECT_FALSE(b.new_trk);
  EXPECT_TRUE(data.trkHdr[1].dspl);
}

}  // namespace
}  // namespace tess::formats
