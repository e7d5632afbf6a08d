// tessaloran-host against an independent peer: GPSBabel downloads what the
// host uploaded to the receiver simulator.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "processes.h"

namespace tess::hosttest {
namespace {

// Two end-to-end checks let the host and GPSBabel use the same simulated receiver and compare what
// each makes of its data. Small parsers turn the standard file and the GPX text into point lists,
// and the tests compare those lists by index, so both sides must give their points in the same
// order. Sizes are asserted first because the loops index both lists. The host has finished its
// run before GPSBabel opens the line.
struct Point {
  std::string ident;
  double lat = 0, lon = 0;
};

// The waypoints of a standard file written in notation D on WGS84.
std::vector<Point> StandardWaypoints(const std::string& file) {
  std::vector<Point> points;
  std::istringstream in(file);
  std::string line;
  // Turns a cell such as ="P1" into P1, and drops the CR that getline leaves on the last cell of a
  // CRLF line. Blanks that pad a name stay.
  auto clean = [](std::string s) {
    std::string out;
    for (char c : s)
      if (c != '=' && c != '"' && c != '\r') out += c;
    return out;
  };
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(clean(cell));
    // The size test comes first so that cells 1 to 5 exist, and other lines are dropped before
    // stod, which throws on text that is no number.
    if (fields.size() < 6 || fields[0] != "WPT" || fields[1] != "D") continue;
    // Cell 2, the datum, is not checked here; the caller sets WGS84 before the export.
    points.push_back({fields[3], std::stod(fields[4]), std::stod(fields[5])});
  }
  return points;
}

std::vector<Point> GpxWaypoints(const std::string& gpx) {
  std::vector<Point> points;
  // The delimiter re is needed because the pattern itself contains )". [\s\S] also crosses line
  // ends, and the lazy *? stops at the first name that follows.
  const std::regex wpt(R"re(<wpt lat="([-0-9.]+)" lon="([-0-9.]+)">[\s\S]*?<name>([^<]*)</name>)re");
  for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), wpt); it != std::sregex_iterator(); ++it)
    points.push_back({(*it)[3].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  return points;
}

TEST(HostPeer, GpsBabelDownloadsWhatTheHostUploaded) {
  Folder f("host-peer");
  WriteBytes(f / "three.txt", kThreeWaypoints);
  // A standard file on WGS84 in decimal degrees, written by the program.
  HostRun written = RunHost(
      "cmd GetFile three.txt\nset Datum WGS84\nset DegreeType D\nset DoCheck(0) 1\n"
      "dialog " + (f / "three.tsl").string() + "\nclick FileExport\n",
      f.path);
  ASSERT_EQ(written.status, 0) << written.err;
  const std::vector<Point> expected = StandardWaypoints(ReadBytes(f / "three.tsl"));
  ASSERT_EQ(expected.size(), 3u) << ReadBytes(f / "three.tsl");

  // Started without waypoints, and kept alive to the end of the test so that GPSBabel finds what
  // the host uploaded.
  Simulator sim(f, {"--model", "etrex"});
  HostRun uploaded = RunHost("cmd GetFile three.tsl\nset DoCheck(0) 1\nclick GpsUpLoad\nshow GpsDataNum(0)\n",
                             f.path, sim.Port2());
  ASSERT_EQ(uploaded.status, 0) << uploaded.err;
  EXPECT_EQ(uploaded.out, "3\n");

  Process babel({"gpsbabel", "-w", "-i", "garmin", "-f", sim.link(), "-o", "gpx", "-F", (f / "out.gpx").string()},
                {}, f.path, f / "babel.out");
  ASSERT_EQ(babel.Wait(std::chrono::seconds(120)), 0) << ReadBytes(f / "babel.out.err");
  const std::vector<Point> got = GpxWaypoints(ReadBytes(f / "out.gpx"));
  ASSERT_EQ(got.size(), expected.size()) << ReadBytes(f / "out.gpx");
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Trailing blanks are cut from the expected name: for "P1  " the last non-blank is at 1, so
    // two characters stay. For an all-blank name npos + 1 wraps to 0, giving an empty string.
    EXPECT_EQ(got[i].ident, expected[i].ident.substr(0, expected[i].ident.find_last_not_of(' ') + 1));
    EXPECT_NEAR(got[i].lat, expected[i].lat, 1e-6) << expected[i].ident;
    EXPECT_NEAR(got[i].lon, expected[i].lon, 1e-6) << expected[i].ident;
  }
}

// Points of a GPX document in document order: position, elevation and time
// as written ("" where there is none).
struct GpxPoint {
  double lat = 0, lon = 0;
  std::string ele, time;
};

std::vector<GpxPoint> GpxPoints(const std::string& gpx, const std::string& element) {
  std::vector<GpxPoint> points;
  // element goes into the pattern as it is, in both the opening and the closing tag. Group 3 is
  // the text between them.
  const std::regex point("<" + element + R"re( lat="([-0-9.]+)" lon="([-0-9.]+)">([\s\S]*?)</)re" + element + ">");
  const std::regex ele(R"(<ele>([^<]*)</ele>)"), time(R"(<time>([^<]*)</time>)");
  for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), point); it != std::sregex_iterator(); ++it) {
    // A named copy, because the matches in m point into it.
    const std::string body = (*it)[3].str();
    std::smatch m;
    GpxPoint p{std::stod((*it)[1].str()), std::stod((*it)[2].str()), "", ""};
    if (std::regex_search(body, m, ele)) p.ele = m[1].str();
    if (std::regex_search(body, m, time)) p.time = m[1].str();
    points.push_back(p);
  }
  return points;
}

// The same receiver's data downloaded twice: by the host, saved automatically
// as GPX, and by GPSBabel. Every position, elevation and time agrees (names
// differ: GPSBabel reads the receiver's Shift_JIS as Latin-1).
TEST(HostPeer, TheGpxOfADownloadAgreesWithGpsBabelsOwn) {
  Folder f("host-peer-gpx");
  Simulator sim(f, {"--model", "etrex", "--waypoints", "5", "--routes", "2:3", "--track", "40"});
  // The one click is Get_GpsInfo; the download and the save follow from the options, which must
  // therefore be set before it.
  HostRun r = RunHost(
      "set OutputTypeOption GPX\nset AutoDownload 1\nset AutoSave 1\nset AutoFileName 1\nclick Get_GpsInfo\n",
      f.path, sim.Port2(), {"--now", "2002-07-18T09:05:03"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(Has(r.out, "message:")) << r.out;
  // The automatic name comes from the time given with --now.
  const std::string ours = ReadBytes(f / "20020718_090503.gpx");
  ASSERT_FALSE(ours.empty()) << r.out;

  Process babel({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.link(), "-o", "gpx", "-F",
                 (f / "babel.gpx").string()},
                {}, f.path, f / "babel.out");
  ASSERT_EQ(babel.Wait(std::chrono::seconds(120)), 0) << ReadBytes(f / "babel.out.err");
  const std::string theirs = ReadBytes(f / "babel.gpx");
  for (const char* element : {"wpt", "rtept", "trkpt"}) {
    const std::vector<GpxPoint> a = GpxPoints(ours, element), b = GpxPoints(theirs, element);
    ASSERT_EQ(a.size(), b.size()) << element;
    // Without this, two empty lists would agree and nothing would be compared.
    ASSERT_FALSE(a.empty()) << element;
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_NEAR(a[i].lat, b[i].lat, 5e-9) << element << " " << i;  // GPSBabel writes nine decimals
      EXPECT_NEAR(a[i].lon, b[i].lon, 5e-9) << element << " " << i;
      // GPSBabel leaves out the elevation of route points.
      if (std::string(element) != "rtept") {
        EXPECT_EQ(a[i].ele.empty(), b[i].ele.empty()) << element << " " << i;
      }
      // stod throws on an empty string, so values are compared only where both sides have one.
      if (!a[i].ele.empty() && !b[i].ele.empty()) {
        EXPECT_NEAR(std::stod(a[i].ele), std::stod(b[i].ele), 1e-3) << element << " " << i;
      }
      // Compared as text, so a time on one side only also fails.
      EXPECT_EQ(a[i].time, b[i].time) << element << " " << i;
    }
  }
}

}  // namespace
}  // namespace tess::hosttest
