// GPX against two independent readers: GPSBabel reads the GPX this program
// writes (into GPX and into unicsv) and gpxpy reads it too, with every name,
// position, elevation and time as written; and this program reads GPSBabel's
// GPX of the same data back to the same records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/fields.h"
#include "formats/gpx_reader.h"
#include "formats/text_file.h"
#include "formats/time_text.h"
#include "support/file_bytes.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// The GpxPeer fixture exports one set of sample records to a temporary GPX file before each test,
// and the tests compare what another reader gets from that file with the store it came from. Both
// sides are reduced to lists of PointValues, one list each for waypoints, route points and track
// points, and ExpectSame matches them by position. The tolerance follows the decimals on the way:
// six through unicsv, nine through GPSBabel's GPX, and full double precision through gpxpy. Shell
// runs the outside programs and is true only for exit status zero.
bool Shell(const std::string& command) { return std::system((command + " 2>&1").c_str()) == 0; }

// The rows of a unicsv file by column name, quotes dropped.
std::vector<std::map<std::string, std::string>> UnicsvRows(const std::string& path) {
  std::vector<std::map<std::string, std::string>> rows;
  std::istringstream in(support::ReadBytes(path));
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const FieldArray f = SplitFields(line);
    std::vector<std::string> cells;
    for (int i = 1; i <= f.Count(); ++i) {
      std::string v = f[i];
      std::erase(v, '"');
      cells.push_back(v);
    }
    // The first line supplies the column names and is not a row. Columns are looked up by name
    // because elevation, date and time need not be there for each kind of point.
    if (names.empty()) {
      names = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    // Stops at the shorter of the two lists, so a cell missing at the end of a line has no entry,
    // and reading it later with [] gives "".
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

// One point as every reader gives it: name, position, elevation ("" for none), UTC time ("" for none).
struct PointValues {
  std::string name;
  double lat = 0, lon = 0;
  // Elevation stays text so that no elevation ("") and an elevation of "0" remain different.
  std::string ele, time;
};

double Num(const std::string& t) { return text::NumericPrefix(t); }

class GpxPeer : public EtrexStore {
 protected:
  void SetUp() override {
    StoreSamples(data, {7, 2, 3, 2, 5});
    // A fatal failure in SetUp keeps the test body from running, so no reader is started on a file
    // that was not written.
    ASSERT_TRUE(WriteTextFile(ours.path(), GpxExport(out), text::Sync::None, text::TextBytes::ProgramText));
  }

  std::string Ele(const std::string& alt) const {
    // An altitude at or above the missing value, such as 1E+25, counts as no elevation, because
    // the export writes no ele for it. The comparison is made in float, so the parsed text is
    // rounded to single precision first.
    return alt.empty() || static_cast<float>(Num(alt)) >= kMissingValue ? "" : alt;
  }

  // What was written, kind by kind, in document order.
  std::vector<PointValues> Waypoints(const InternalData& d) const {
    // The store is a parameter, so the same code lists the original records and the copy read
    // back.
    std::vector<PointValues> v;
    for (std::int32_t i = 1; i <= d.WaypointCount; ++i) {
      const WaypointText w = WaypointToText(d, sel, i);
      v.push_back({w[wpt::idents], Num(w[wpt::lat]), Num(w[wpt::lon]), Ele(w[wpt::alt]), ""});
    }
    return v;
  }
  std::vector<PointValues> RoutePoints(const InternalData& d) const {
    std::vector<PointValues> v;
    for (std::int32_t r = 1; r <= d.RouteIndex.RouteCount; ++r)
      for (std::int32_t p = 1; p <= d.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
        const WaypointText w = RoutePointToText(d, sel, r, p).waypoint;
        v.push_back({w[wpt::idents], Num(w[wpt::lat]), Num(w[wpt::lon]), Ele(w[wpt::alt]), ""});
      }
    return v;
  }
  std::vector<PointValues> TrackPoints(const InternalData& d) const {
    std::vector<PointValues> v;
    for (std::int32_t t = 1; t <= d.TrackIndex.SegmentCount; ++t)
      for (std::int32_t p = 1; p <= d.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
        const TrackPointText tp = TrackPointToText(d, sel, t, p);
        // The stored time is a Garmin count of seconds; it is turned into UTC text, the form in
        // which the other readers' times are compared.
        v.push_back({"", Num(tp.lat), Num(tp.lon), Ele(tp.alt), GarminToUtcText(Num(tp.time))});
      }
    return v;
  }

  static void ExpectSame(const std::vector<PointValues>& got, const std::vector<PointValues>& want, double tolerance,
                         const char* what) {
    // A fatal check leaves only this helper, so after a wrong count the caller still goes on to
    // compare the next kind of point.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, want[i].name) << what << " " << i;
      EXPECT_NEAR(got[i].lat, want[i].lat, tolerance) << what << " " << i;
      EXPECT_NEAR(got[i].lon, want[i].lon, tolerance) << what << " " << i;
      // Presence is checked by itself, so an elevation that was lost or invented shows up even
      // where its number would be close to zero.
      EXPECT_EQ(got[i].ele.empty(), want[i].ele.empty()) << what << " " << i;
      if (!want[i].ele.empty()) {
        EXPECT_NEAR(Num(got[i].ele), Num(want[i].ele), 1e-3) << what << " " << i;
      }
      EXPECT_EQ(got[i].time, want[i].time) << what << " " << i;
    }
  }

  TempFile ours{"peer_ours.gpx"};
};

TEST_F(GpxPeer, GpsBabelReadsOurGpxIntoUnicsv) {
  TempFile csv("peer_ours.csv");
  auto rows = [&](const char* kind) {
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. The
    // same csv file is written again for each kind.
    EXPECT_TRUE(Shell(std::string("gpsbabel ") + kind + " -i gpx -f " + ours.path() + " -o unicsv -F " + csv.path()));
    std::vector<PointValues> v;
    for (auto& row : UnicsvRows(csv.path())) {
      const std::string time = row.count("Date") ? row["Date"] + " " + row["Time"] : "";
      std::string iso;
      // Goes from text to Garmin seconds and back to UTC text, so both sides end in the same
      // notation.
      if (!time.empty()) iso = GarminToUtcText(Num(TextToTime(time, 0)));
      v.push_back({row["Name"], Num(row["Latitude"]), Num(row["Longitude"]), row["Altitude"], iso});
    }
    return v;
  };
  // unicsv writes six decimals.
  ExpectSame(rows("-w"), Waypoints(data), 5e-7, "waypoints");
  // 5e-7 is half a unit of the sixth decimal, the most that rounding can move a value.
  ExpectSame(rows("-r"), RoutePoints(data), 5e-7, "route points");
  ExpectSame(rows("-t"), TrackPoints(data), 5e-7, "track points");
}

TEST_F(GpxPeer, WeReadGpsBabelsGpxOfOurGpxAsTheSameRecords) {
  TempFile theirs("peer_theirs.gpx");
  ASSERT_TRUE(Shell("gpsbabel -w -r -t -i gpx -f " + ours.path() + " -o gpx -F " + theirs.path()));
  InternalData copy = ClearedData(sel);
  ImportState s;
  // The offset of 9 must have no effect: GPX times are in UTC, and they are compared with the
  // unshifted times of data.
  ReadContext into{copy, s, 9};
  QuietWindow window;
  ASSERT_EQ(ReadGpxFile(into, window, GpxNames{names.symbols, names.displays}, theirs.path()).status,
            GpxStatus::Read);
  // GPSBabel writes nine decimals.
  ExpectSame(Waypoints(copy), Waypoints(data), 5e-10, "waypoints");
  ExpectSame(RoutePoints(copy), RoutePoints(data), 5e-10, "route points");
  ExpectSame(TrackPoints(copy), TrackPoints(data), 5e-10, "track points");
  // The point lists run across segments without a mark, so only this count shows that the break
  // between the two segments was kept.
  EXPECT_EQ(copy.TrackIndex.SegmentCount, 2);
}

TEST_F(GpxPeer, GpxpyReadsOurGpx) {
  TempFile script("peer_gpxpy.py"), listing("peer_gpxpy.txt");
  // The script prints one line of six TAB-separated cells per point, with an empty cell for a
  // missing value. repr gives the shortest digits that read back to the same double, which is what
  // allows the tolerance of 1e-12 below.
  support::WriteBytes(script.path(), R"(import sys, gpxpy
g = gpxpy.parse(open(sys.argv[1], encoding="utf-8"))
out = open(sys.argv[2], "w", encoding="utf-8")
def line(kind, p):
    ele = "" if p.elevation is None else repr(p.elevation)
    t = "" if p.time is None else p.time.strftime("%Y-%m-%dT%H:%M:%SZ")
    out.write("\t".join([kind, p.name or "", repr(p.latitude), repr(p.longitude), ele, t]) + "\n")
for w in g.waypoints: line("w", w)
for r in g.routes:
    for p in r.points: line("r", p)
for t in g.tracks:
    for s in t.segments:
        for p in s.points: line("t", p)
)");
  // The fixed path picks the system's interpreter whatever the PATH holds, so gpxpy has to be
  // installed for that one.
  ASSERT_TRUE(Shell("/usr/bin/python3 " + script.path() + " " + ours.path() + " " + listing.path()));
  std::map<std::string, std::vector<PointValues>> read;
  std::istringstream listed(support::ReadBytes(listing.path()));
  for (std::string line; std::getline(listed, line);) {
    std::vector<std::string> f;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      // At the last cell tab is npos, and the huge length that results is cut by substr at the end
      // of the line. Empty cells are kept, so a point without elevation and time still gives six.
      f.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    ASSERT_EQ(f.size(), 6u) << line;
    read[f[0]].push_back({f[1], Num(f[2]), Num(f[3]), f[4], f[5]});
  }
  ExpectSame(read["w"], Waypoints(data), 1e-12, "waypoints");
  ExpectSame(read["r"], RoutePoints(data), 1e-12, "route points");
  ExpectSame(read["t"], TrackPoints(data), 1e-12, "track points");
}

}  // namespace
}  // namespace tess::formats
