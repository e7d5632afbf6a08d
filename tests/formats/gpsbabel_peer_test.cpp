// WPT+ files against GPSBabel: it reads the point and track lines this
// program writes (through xcsv styles that describe them), and this program
// reads the WPT+ lines GPSBabel writes from a GPX file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/data_file.h"
#include "formats/fields.h"
#include "formats/text_file.h"
#include "formats/time_text.h"
#include "formats/wptplus_writer.h"
#include "text/chars.h"
#include "text/numeric.h"
#include "support/file_bytes.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// The tests hand files to the gpsbabel command through the shell and compare fields one by one. In
// the writing direction, records from the store become WPT+ lines in a temporary file, gpsbabel
// turns that into unicsv, and its rows are checked against the values that went in. In the reading
// direction, gpsbabel makes WPT+ files from a GPX literal and ReadDataFile loads them into the
// store. Rows carry no key, so row i is matched to record i by position alone: lines and expected
// values have to be built in the same order.
const std::string kStyles = std::string(TESS_SOURCE_DIR) + "/tests/formats/gpsbabel/";
// One fixed moment for the format calls, so that the creation stamp expected for a point without a
// comment can be computed again in the check.
const DateTime kNow{2026, 12, 18, 12, 0, 0};

using support::ReadBytes;

// Runs gpsbabel with args; false when it failed.
bool GpsBabel(const std::string& args) {
  const std::string command = "gpsbabel " + args + " 2>&1";
  // A shell that can't find gpsbabel also returns a non-zero status, so a machine without it fails
  // these tests instead of skipping them.
  return std::system(command.c_str()) == 0;
}

// The rows of a unicsv file after its header line, split on commas, quotes dropped.
std::vector<std::vector<std::string>> UnicsvRows(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(ReadBytes(path));
  std::string line;
  // With an empty file this read and the loop's first read both fail, the result is empty, and the
  // caller's row count check reports it.
  std::getline(in, line);
  while (std::getline(in, line)) {
    // getline takes off only the line feed; a carriage return left here would stick to the last
    // column and break its comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> row;
    const FieldArray f = SplitFields(line);
    // FieldArray counts from 1 and the row from 0, so field 4, the name, becomes row[3].
    for (int i = 1; i <= f.Count(); ++i) {
      std::string v = f[i];
      std::erase(v, '"');
      row.push_back(v);
    }
    rows.push_back(row);
  }
  return rows;
}

// Members are built in the order they stand, so sel must come before data, and all of them before
// out. Each test gets a new fixture and so starts from a cleared store.
class GpsBabelPeer : public ::testing::Test {
 protected:
  ProtocolSelection sel = Etrex();
  InternalData data = ClearedData(sel);
  Names names;
  WriteContext out{data, sel, names.symbols, names.displays, 0};  // UTC, as GPSBabel reads times
};

TEST_F(GpsBabelPeer, ReadsThePointLinesWeWrite) {
  // Seven waypoints and two routes of three points give 13 lines to compare; the zeros leave
  // tracks out.
  StoreSamples(data, {7, 2, 3, 0, 0});
  std::string text = WptPlusDatumLine("WGS84") + "\r\n";
  std::vector<WaypointText> written;
  for (std::int32_t i = 1; i <= data.WaypointCount; ++i) {
    text += FormatWptPlusRecord(out, "WPT", i, 0, "D", "WGS84", kNow) + "\r\n";
    written.push_back(WaypointToText(data, sel, i));
  }
  for (std::int32_t r = 1; r <= data.RouteIndex.RouteCount; ++r) {
    for (std::int32_t p = 1; p <= data.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
      text += FormatWptPlusRecord(out, "RTP", r, p, "D", "WGS84", kNow) + "\r\n";
      written.push_back(RoutePointToText(data, sel, r, p).waypoint);
    }
  }
  TempFile file("peer_points.txt"), csv("peer_points.csv");
  ASSERT_TRUE(WriteTextFile(file.path(), text));
  ASSERT_TRUE(GpsBabel("-i xcsv,style=" + kStyles + "wptplus-points.style -f " + file.path() + " -o unicsv -F " +
                       csv.path()));
  const auto rows = UnicsvRows(csv.path());  // No, Latitude, Longitude, Name, Description
  // Fatal on purpose: the loop indexes written by row number, and a longer list of rows would run
  // past its end.
  ASSERT_EQ(rows.size(), written.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << i;
    // unicsv has six decimals, so rounding alone can move a value by 0.0000005; the limit leaves
    // room for that.
    EXPECT_NEAR(std::stod(rows[i][1]), text::NumericPrefix(written[i][wpt::lat]), 1e-6) << i;
    EXPECT_NEAR(std::stod(rows[i][2]), text::NumericPrefix(written[i][wpt::lon]), 1e-6) << i;
    EXPECT_EQ(rows[i][3], text::Trim(written[i][wpt::ident])) << i;  // Japanese idents through CP932
    // The writer puts the creation stamp where a point has no comment, so an empty stored comment
    // must come back as the stamp of kNow.
    const std::string comment = written[i][wpt::cmnt].empty() ? CreationStamp(kNow) : text::Trim(written[i][wpt::cmnt]);
    EXPECT_EQ(rows[i][4], comment) << i;
  }
}

// A name or comment holding a comma or TAB is written between double quotes,
// the CSV form that GPSBabel reads with its field encloser.
TEST_F(GpsBabelPeer, ReadsQuotedNamesAndComments) {
  // "X=Y" needs no quotes as a name, but its comment "X=Y,c" does, so each line has at least one
  // quoted field.
  const std::vector<std::string> texts = {"A,B", "X=Y", "TAB\tHERE", "東京,タワー"};
  std::string text = WptPlusDatumLine("WGS84") + "\r\n";
  for (const std::string& t : texts) {
    WaypointText w;
    w[wpt::ident] = w[wpt::idents] = t;
    w[wpt::cmnt] = w[wpt::comment] = t + ",c";
    w[wpt::lat] = "35.5";
    w[wpt::lon] = "139.5";
    // The line is formatted from the slot just filled and not from w, so it shows what the store
    // made of the text.
    const std::int32_t slot = TextToWaypoint(data, w, kAppend);
    text += FormatWptPlusRecord(out, "WPT", slot, 0, "D", "WGS84", kNow) + "\r\n";
  }
  TempFile file("peer_quoted.txt"), csv("peer_quoted.csv");
  ASSERT_TRUE(WriteTextFile(file.path(), text));
  ASSERT_TRUE(GpsBabel("-i xcsv,style=" + kStyles + "wptplus-points-quoted.style -f " + file.path() +
                       " -o unicsv -F " + csv.path()));
  const auto rows = UnicsvRows(csv.path());  // No, Latitude, Longitude, Name, Description
  ASSERT_EQ(rows.size(), texts.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << i;
    EXPECT_EQ(rows[i][3], texts[i]) << i;
    // The sample texts have no small letters, so only the suffix changes: "A,B" comes back with
    // the comment "A,B,C".
    EXPECT_EQ(rows[i][4], texts[i] + ",C") << i;  // comments are stored in capitals
    EXPECT_NEAR(std::stod(rows[i][1]), 35.5, 1e-9) << i;
  }
}

TEST_F(GpsBabelPeer, ReadsTheTrackLinesWeWrite) {
  StoreSamples(data, {0, 0, 0, 2, 6});
  std::string text = WptPlusDatumLine("WGS84") + "\r\n";
  std::vector<TrackPointText> written;
  for (std::int32_t t = 1; t <= data.TrackIndex.SegmentCount; ++t) {
    for (std::int32_t p = 1; p <= data.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
      text += FormatWptPlusRecord(out, "TRP", t, p, "D", "WGS84", kNow) + "\r\n";
      written.push_back(TrackPointToText(data, sel, t, p));
    }
  }
  TempFile file("peer_track.txt"), csv("peer_track.csv");
  ASSERT_TRUE(WriteTextFile(file.path(), text));
  // The -t switch makes gpsbabel treat the lines as track points; without it they would be taken
  // for waypoints.
  ASSERT_TRUE(GpsBabel("-t -i xcsv,style=" + kStyles + "wptplus-track.style -f " + file.path() + " -o unicsv -F " +
                       csv.path()));
  const auto rows = UnicsvRows(csv.path());  // No, Latitude, Longitude, Date, Time
  ASSERT_EQ(rows.size(), written.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u) << i;
    EXPECT_NEAR(std::stod(rows[i][1]), text::NumericPrefix(written[i].lat), 1e-6) << i;
    EXPECT_NEAR(std::stod(rows[i][2]), text::NumericPrefix(written[i].lon), 1e-6) << i;
    // Date and time are separate columns; joined by a space they have the form TimeToText gives,
    // such as "2005/08/23 23:59:59".
    EXPECT_EQ(rows[i][3] + " " + rows[i][4], TimeToText(written[i].time, 0)) << i;
  }
}

TEST_F(GpsBabelPeer, WeReadTheLinesGpsBabelWrites) {
  TempFile gpx("peer_source.gpx"), points("peer_points_babel.txt"), track("peer_track_babel.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before gpsbabel opens it.
  std::ofstream(gpx.path()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="35.658099" lon="139.741361"><time>2005-08-23T15:25:12Z</time><name>東京タワー</name><desc>展望台</desc></wpt>
  <wpt lat="-33.856784" lon="151.215297"><time>2005-08-23T15:25:12Z</time><name>OPERA</name><desc>Sydney</desc></wpt>
  <trk><trkseg>
    <trkpt lat="45.187113" lon="4.6607297"><time>2005-08-23T15:25:12Z</time></trkpt>
    <trkpt lat="45.1868455" lon="4.660163"><time>2005-08-23T15:25:22Z</time></trkpt>
    <trkpt lat="45.1863955" lon="4.6599324"><time>2005-08-23T23:59:59Z</time></trkpt>
  </trkseg></trk>
</gpx>
)";
  // Points and track need a run each, because each style describes one kind of line.
  ASSERT_TRUE(GpsBabel("-i gpx -f " + gpx.path() + " -o xcsv,style=" + kStyles + "wptplus-points.style -F " +
                       points.path()));
  ASSERT_TRUE(GpsBabel("-t -i gpx -f " + gpx.path() + " -o xcsv,style=" + kStyles + "wptplus-track.style -F " +
                       track.path()));
  ImportState state;
  // Both files are read through this one context into the same store, so the checks below see
  // points and track together.
  ReadContext in{data, state, 0};
  QuietWindow window;
  ASSERT_EQ(ReadDataFile(in, window, points.path()), ReadResult::Read);
  ASSERT_EQ(ReadDataFile(in, window, track.path()), ReadResult::Read);

  ASSERT_EQ(data.WaypointCount, 2);
  EXPECT_EQ(data.wptD108[1].ident, "東京タワー");
  EXPECT_EQ(data.wptD108[1].cmnt, "展望台");
  EXPECT_NEAR(data.wptD108[1].lat, 35.658099, 1e-9);
  EXPECT_NEAR(data.wptD108[2].lat, -33.856784, 1e-9);
  EXPECT_NEAR(data.wptD108[2].lon, 151.215297, 1e-9);
  // Every flag GPSBabel writes is "0": the file's first TP line opens its segment.
  ASSERT_EQ(data.TrackIndex.SegmentCount, 1);
  ASSERT_EQ(data.TrackIndex.SegmentPoints[1], 3);
  // A segment's points lie in consecutive slots from SegmentStart, so start + 2 is the third and
  // last point.
  const auto& last = data.trkD301[static_cast<std::size_t>(data.TrackIndex.SegmentStart[1] + 2)];
  EXPECT_NEAR(last.lat, 45.1863955, 1e-9);
  // The last second of a day is a sharp test: a shift forward by even one second would change the
  // date too.
  EXPECT_EQ(TimeToText(std::to_string(last.time), 0), "2005/08/23 23:59:59");
  EXPECT_TRUE(data.trkD301[static_cast<std::size_t>(data.TrackIndex.SegmentStart[1])].new_trk);
}

}  // namespace
}  // namespace tess::formats
