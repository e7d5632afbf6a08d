/*
 * Checks the WPT+ text format in both directions against one in-memory store. For writing, tests
 * fill the store and compare the exported lines field by field, with a fixed clock. For reading,
 * lines go through ReadDataLines and the tests look at the waypoint, route and track arrays it
 * filled, while WptPlusToStandard and WptPlusPrescan are also called directly. Positions are held
 * on WGS84 and shifted to or from the datum of the file, so the order of datum lines and data
 * lines matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format_support.h"
#include "formats/data_file.h"
#include "formats/fields.h"
#include "formats/wptplus_reader.h"
#include "formats/wptplus_writer.h"
#include "geo/datum.h"
#include "geo/degree_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// A fixed time makes the date, time and creation stamp of an export predictable: 03/05/2024,
// 14:07:09 and 05-MAR-24.
const DateTime kNow{2024, 3, 5, 14, 7, 9};

// Splits at CR LF only. The end of the last line adds no empty entry, so "a\r\nb\r\n" gives two
// lines, while an empty line in the middle is kept.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class WptPlus : public EtrexStore {
 protected:
  RecordingWindow window;

  // Each call stands for one file. The store lives as long as the test, so a second call adds to
  // what the first one read.
  void ReadLines(const std::vector<std::string>& lines) { ReadDataLines(in, window, lines, true); }
};

TEST_F(WptPlus, DatumLines) {
  EXPECT_EQ(WptPlusDatumLine("Tokyo"), "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664");
  EXPECT_EQ(WptPlusDatumLine("WGS84"), "Datum,WGS84,WGS84,0,0,0,0,0");
  EXPECT_EQ(WptPlusDatumLine("wgs84"), "Datum,WGS84,WGS84,0,0,0,0,0");
  EXPECT_EQ(WptPlusDatumLine("NAD27"), "");
}

TEST_F(WptPlus, CreationStampsUseEnglishUpperCaseMonths) {
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(CreationStamp({2005, m, 9, 8, 5, 0}), std::string("CRTD 08:05 09-") + months[m - 1] + "-05");
  }
}

// The blanks around the name are trimmed on the way, and fields are numbered from 1, so the eighth
// and last one is the comment.
TEST_F(WptPlus, AnEmptyCommentGetsACreationStamp) {
  WaypointText w;
  w[wpt::ident] = w[wpt::idents] = " ABC ";
  w[wpt::lat] = "35.6580992";
  w[wpt::lon] = "139.7413611";
  TextToWaypoint(data, w, kAppend);
  const auto lines = SplitLines(WptPlusExport(out, "DMS", "Tokyo", kNow));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], WptPlusDatumLine("Tokyo"));
  const FieldArray f = SplitFields(lines[1]);
  EXPECT_EQ(f.Count(), 8);
  EXPECT_EQ(f[1], "WP");
  EXPECT_EQ(f[2], "DMS");
  EXPECT_EQ(f[3], "ABC");
  const geo::Position tokyo = geo::WgsToTokyo({35.6580992, 139.7413611, 0});
  // DMS text ends at hundredths of a second, and 0.01 second is about 2.8e-6 degrees, so the
  // tolerance allows one step of the last digit.
  EXPECT_NEAR(text::NumericPrefix(geo::ConvertDegreeText(f[4], "DMS", "D")), tokyo.lat, 3e-6);
  EXPECT_EQ(f[6], "03/05/2024");
  EXPECT_EQ(f[7], "14:07:09");
  EXPECT_EQ(f[8], "CRTD 14:07 05-MAR-24");
}

// Spaces count as a comment that is present, so no creation stamp replaces them, yet the field
// comes out empty.
TEST_F(WptPlus, ACommentOfSpacesIsWrittenEmpty) {
  sel = Selection("D103", "D201", "", "D300", "");
  WaypointText w;
  w[wpt::ident] = "ABC";
  w[wpt::cmnt] = std::string(40, ' ');
  TextToWaypoint(data, w, kAppend);
  const FieldArray f = SplitFields(FormatWptPlusRecord(out, "WPT", 1, 0, "D", "WGS84", kNow));
  EXPECT_EQ(f.Count(), 8);
  EXPECT_EQ(f[3], "ABC");
  EXPECT_EQ(f[8], "");
}

// The samples come out as one waypoint, one route of two points and two segments of three points
// each. A segment has no line of its own here: flag 1 on its first point is the only sign of it,
// and asking for a TRH record gives an empty text.
TEST_F(WptPlus, MpsIsWrittenAsDmsAndSegmentsShowOnlyAsFlags) {
  StoreSamples(data, {1, 1, 2, 2, 3});
  const auto lines = SplitLines(WptPlusExport(out, "MPS", "WGS84", kNow));
  std::vector<std::string> tags, flags;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const FieldArray f = SplitFields(lines[i]);
    tags.push_back(f[1]);
    // A route name line has no notation or position to check.
    if (f[1] == "RN") continue;
    EXPECT_EQ(f[2], "DMS") << lines[i];
    // Track points carry no name, so their latitude stands one field earlier.
    const int latField = f[1] == "TP" ? 3 : 4;
    EXPECT_EQ(f[latField].find('/'), std::string::npos) << lines[i];
    if (f[1] == "TP") flags.push_back(f[7]);
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"WP", "RN", "RP", "RP", "TP", "TP", "TP", "TP", "TP", "TP"}));
  EXPECT_EQ(flags, (std::vector<std::string>{"1", "0", "0", "1", "0", "0"}));
  EXPECT_EQ(FormatWptPlusRecord(out, "TRH", 1, 0, "D", "WGS84", kNow), "");
  EXPECT_EQ(FormatWptPlusRecord(out, "XYZ", 1, 0, "D", "WGS84", kNow), "");
  // The route number of a D202 header is empty, its name the route comment.
  EXPECT_EQ(lines[2], "RN,,ルート1");
}

// The second argument is the point count, which lands in column 4 of a route header and column 2
// of a segment header. An unknown tag leaves column 1 empty.
TEST_F(WptPlus, RewritesEachLineAsAStandardLine) {
  const FieldArray wp = WptPlusToStandard(SplitFields("WP,D,ABC,35,139,01/02/2005,10:00:00,hello"), 0, "WGS84");
  EXPECT_EQ(wp.Count(), 40);
  EXPECT_EQ(wp[1], "WPT");
  EXPECT_EQ(wp[2], "D");
  EXPECT_EQ(wp[3], "WGS84");
  // Texts go to the standard text columns, which read back whatever they hold.
  EXPECT_EQ(wp[4], "=\"ABC\"");
  EXPECT_EQ(wp[7], "=\"hello\"");
  EXPECT_EQ(wp[39], "=\"ABC\"");
  EXPECT_EQ(wp[40], "=\"hello\"");
  EXPECT_EQ(wp[8], "");
  EXPECT_EQ(WptPlusToStandard(SplitFields("RP,D,ABC,35,139,,,c"), 0, "Tokyo")[1], "RTP");
  const FieldArray rn = WptPlusToStandard(SplitFields("RN,1,HOME"), 3, "Tokyo");
  EXPECT_EQ(rn[1], "RTH");
  EXPECT_EQ(rn[3], "=\"HOME\"");
  EXPECT_EQ(rn[4], "3");
  // One TP line can yield two records: a segment header when kSegmentHeaderMode takes the place of
  // the datum, and the track point itself when a datum name is given.
  const FieldArray h = WptPlusToStandard(SplitFields("TP,D,35,139,12/31/2001,23:59:59,1"), 7, kSegmentHeaderMode);
  EXPECT_EQ(h.Count(), 2);
  EXPECT_EQ(h[1], "TRH");
  EXPECT_EQ(h[2], "7");
  const FieldArray tp = WptPlusToStandard(SplitFields("TP,D,35,139,12/31/2001,23:59:59,1"), 7, "Tokyo");
  EXPECT_EQ(tp[1], "TRP");
  EXPECT_EQ(tp[3], "Tokyo");
  EXPECT_EQ(tp[6], "2001/12/31 23:59:59");
  EXPECT_EQ(tp[7], "True");
  EXPECT_EQ(WptPlusToStandard(SplitFields("TP,D,35,139,12/31/2001,23:59:59,0"), 0, "Tokyo")[7], "False");
  EXPECT_EQ(WptPlusToStandard(SplitFields("XX,D,35"), 0, "Tokyo")[1], "");
}

// The comment is stored in capitals, so hello becomes HELLO.
TEST_F(WptPlus, AFileWithoutDatumLineIsReadOnTokyo) {
  ReadLines({"WP,D,ABC,35,139,01/02/2005,10:00:00,hello"});
  const geo::Position wgs = geo::TokyoToWgs({35, 139, 0});
  EXPECT_EQ(data.WaypointCount, 1);
  EXPECT_NEAR(data.wptD108[1].lat, wgs.lat, 1e-12);
  EXPECT_NEAR(data.wptD108[1].lon, wgs.lon, 1e-12);
  EXPECT_EQ(data.wptD108[1].ident, "ABC");
  EXPECT_EQ(data.wptD108[1].cmnt, "HELLO");
}

// Route points share the waypoint array, and RouteSlot turns a route number and a point number
// into the index there. The WGS84 line keeps the positions unshifted, so 35.2 can be compared
// directly.
TEST_F(WptPlus, RouteNamesCountTheirPoints) {
  ReadLines({"Datum,WGS84,WGS84,0,0,0,0,0", "RN,1,HOME", "RP,D,A,35,139,,,", "RP,D,B,35.1,139,,,",
             "RP,D,C,35.2,139,,,", "RN,2,WORK", "RP,D,D,36,139,,,"});
  EXPECT_EQ(data.RouteIndex.RouteCount, 2);
  EXPECT_EQ(data.RouteIndex.PointCount[1], 3);
  EXPECT_EQ(data.RouteIndex.PointCount[2], 1);
  EXPECT_EQ(data.rteD202[1].rte_ident, "HOME");
  EXPECT_EQ(data.wptD108[RouteSlot(1, 3)].ident, "C");
  EXPECT_DOUBLE_EQ(data.wptD108[RouteSlot(1, 3)].lat, 35.2);
  EXPECT_EQ(data.wptD108[RouteSlot(2, 1)].ident, "D");
}

// Five lines leave four points: slots 1 and 2 belong to the first segment, slots 3 and 4 to the
// second, which flag 1 opens.
TEST_F(WptPlus, TrackPointsOpenSegmentsWithPlainHeaders) {
  ReadLines({"TP,D,35,139,12/31/2001,23:59:59,0", "TP,D,35.1,139,12/31/2001,23:59:60,0",
             "TP,D,35.2,139,01/01/2002,00:00:10,0", "TP,D,36,139,01/01/2002,00:10:00,1",
             "TP,D,36.1,139,01/01/2002,00:10:00.5,"});
  EXPECT_EQ(data.TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], 2);
  EXPECT_FALSE(data.trkHdr[1].dspl);
  EXPECT_EQ(data.trkHdr[1].color, 0);
  EXPECT_EQ(data.trkHdr[1].trk_ident, "");
  const auto& first = data.trkD301[1];
  EXPECT_TRUE(first.new_trk);  // the first TP line of a file starts a segment
  EXPECT_DOUBLE_EQ(first.time, 378777599 - 9 * 3600);  // local time at +9
  // Second 60 is no time: that point is dropped and the next takes its slot;
  // the segment counts the two points it holds and the next one follows them.
  EXPECT_NEAR(data.trkD301[2].lat, 35.2, 0.01);
  EXPECT_EQ(data.TrackIndex.SegmentStart[2], 3);
  EXPECT_TRUE(data.trkD301[3].new_trk);
  EXPECT_FALSE(data.trkD301[4].new_trk);  // an empty flag continues the segment
  EXPECT_DOUBLE_EQ(data.trkD301[4].time, data.trkD301[3].time + 1);  // half a second rounds up
}

// Both files begin with flag 0, yet the second must not extend the segment of the first. All
// segments lie in one point array, so the second starts at index 3.
TEST_F(WptPlus, EachFilesFirstTrackPointOpensANewSegment) {
  ReadLines({"Datum,WGS84,WGS84,0,0,0,0,0", "TP,D,35,139,01/01/2002,00:00:00,0", "TP,D,35.1,139,01/01/2002,00:00:01,0"});
  ReadLines({"Datum,WGS84,WGS84,0,0,0,0,0", "TP,D,36,139,01/01/2002,00:00:00,0", "TP,D,36.1,139,01/01/2002,00:00:01,0"});
  EXPECT_EQ(data.TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], 2);
  EXPECT_EQ(data.TrackIndex.SegmentStart[2], 3);
  EXPECT_DOUBLE_EQ(data.trkD301[2].lat, 35.1);
  EXPECT_DOUBLE_EQ(data.trkD301[3].lat, 36);
  EXPECT_DOUBLE_EQ(data.trkD301[4].lat, 36.1);
}

// A datum holds for the lines after it until the next datum line.
TEST_F(WptPlus, DatumLinesAreKnownByTheirSecondFieldToo) {
  ReadLines({"TP,WGS84,35,139,01/01/2002,00:00:00,1", "WP,D,A,35,139,,,x", "Datum,WGS 84,WGS 84,0,0,0,0,0",
             "WP,D,B,35,139,,,x", "Datum,Tokyo mean,Bessel 1841", "WP,D,C,35,139,,,x"});
  EXPECT_EQ(data.TrackIndex.SegmentCount, 0);  // the TP line was a datum line
  EXPECT_EQ(data.WaypointCount, 3);
  EXPECT_DOUBLE_EQ(data.wptD108[1].lat, 35);  // WGS84 from the first line
  EXPECT_DOUBLE_EQ(data.wptD108[2].lat, 35);  // "WGS 84" is WGS84
  EXPECT_NE(data.wptD108[3].lat, 35);         // Tokyo
  EXPECT_EQ(window.selectedWith.size(), 3u);  // every datum line chooses the protocols
}

// Each flag 1 opens a segment with one point, and the last line, with flag 0, raises number 3000
// to two points.
TEST_F(WptPlus, SegmentCountsHaveNoFixedCap) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) lines.push_back("TP,D,35,139,01/01/2002,00:00:00,1");
  lines.push_back("TP,D,35,139,01/01/2002,00:00:00,0");
  const SegmentCounts counts = WptPlusPrescan(lines, window);
  EXPECT_EQ(counts.Size(), 3001u);
  EXPECT_EQ(counts.At(1), 1);
  EXPECT_EQ(counts.At(3000), 2);
  // A number past the last segment reads as 0.
  EXPECT_EQ(counts.At(3001), 0);
  EXPECT_EQ(window.statuses.front(), "Handling... 1 TP");
}

// Segments and routes share one numbering in order of appearance: the first TP line opens 1 and
// the RN line opens 2. The last TP line goes back to 1, which then holds two points.
TEST_F(WptPlus, PrescanCountsPointsToTheirOwnRouteOrSegment) {
  // Track points after a route name still belong to the open segment.
  const SegmentCounts counts = WptPlusPrescan(
      {"TP,D,1,1,01/01/2002,00:00:00,1", "RN,1,A", "RP,D,A,1,1,,,", "TP,D,1,1,01/01/2002,00:00:00,0"}, window);
  EXPECT_EQ(counts.At(1), 2);
  EXPECT_EQ(counts.At(2), 1);
}

}  // namespace
}  // namespace tess::formats
