/*
 * Runs the file reader over temporary files and fixtures, then inspects the store, the import
 * state and the calls made to a recording window. Each line is split into fields, classified, and
 * then either stored as a record or used as a header, device or datum line. Records are appended
 * at positions held in the import state, which outlives a single file. The last tests compare
 * files of another program with GPX readings of the same data.
 */
#include "formats/data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/line_kind.h"
#include "formats/time_text.h"
#include "text/chars.h"
#include "text/numeric.h"
#include "support/file_bytes.h"

namespace tess::formats {
namespace {

using namespace testing_support;

using support::ReadBytes;
using support::WriteBytes;

// Gives each test a cleared eTrex store, a new import state and a recording window. The context
// works on data and state in place, so both must be declared before it, and a test may assign a
// fresh store to data and go on reading through the same context.
class DataFile : public ::testing::Test {
 protected:
  ProtocolSelection sel = Etrex();
  InternalData data = ClearedData(sel);
  ImportState state;
  ReadContext in{data, state, 9};
  RecordingWindow window;

  // Writes the bytes unchanged, so line ends and encoding reach the reader as given. The name
  // matters for its extension, and the file is removed on return, after the reader has finished.
  ReadResult ReadFile(const std::string& name, const std::string& bytes) {
    TempFile file(name);
    WriteBytes(file.path(), bytes);
    return ReadDataFile(in, window, file.path());
  }
};

// The order of the checks decides lines that fit two kinds: "WPT,WGS84,x" opens with a record tag,
// but the datum in its second field wins. The limit on fields comes before the tag as well: 256
// tabs after WPT make 257 fields, and the line is skipped.
TEST(ClassifyLine, TestsInTheReadersOrder) {
  struct Case {
    const char* legend;
    std::string line;
    LineKind kind;
  } cases[] = {
      {"program line, any case", "TESSALORAN\tVer. 1.0.0", LineKind::ProgramLine},
      {"device line: a number first", "5\t130\teTrex", LineKind::DeviceLine},
      {"zero is no device line", "0\t130\teTrex", LineKind::Other},
      {"WPT column names", "WPT\tDegreeType\tDatum", LineKind::ColumnNames},
      {"RTH column names", "RTH\tNMBR", LineKind::ColumnNames},
      {"TRH column names", "TRH\ttrk_pnt_num", LineKind::ColumnNames},
      {"a record tag with WGS84 second is a datum line", "WPT,WGS84,x", LineKind::WptPlusDatum},
      {"Tokyo mean second, any case", "x,TOKYO MEAN", LineKind::WptPlusDatum},
      {"Datum first", "datum,WGS 84", LineKind::WptPlusDatum},
      {"WPT+ record, any case", "rp,D,A", LineKind::WptPlus},
      {"standard record, any case", "trp\tD\tWGS84", LineKind::Standard},
      {"quoted tag is no record", "=\"WPT\"\tD", LineKind::Other},
      {"empty first field", "\tD", LineKind::Other},
      {"more than 256 fields", "WPT" + std::string(256, '\t'), LineKind::Skipped},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyLine(SplitFields(c.line)), c.kind) << c.legend;
}

TEST_F(DataFile, HeaderLinesSetTheDeviceLineAndChooseProtocols) {
  const std::string text =
      "Tessaloran\tVer. 0.10.135\r\n"
      "1\t130\teTrex Summit Software Version 2.50\r\n" +
      StandardHeaderLine("WPT") + "\r\n\r\n" +
      "WPT\tD\tWGS84\t=\"ABC\"\t35\t139\r\n"
      "2\t\t\r\n";  // a device line without a description keeps the device line
  EXPECT_EQ(ReadFile("header.tsl", text), ReadResult::Read);
  EXPECT_EQ(window.deviceLine, "eTrex Summit Software Version 2.50");
  // One entry for each of the two device lines. The window notes the device line it holds at the
  // time of the call, so the reader has to set the line before it selects protocols; the other way
  // round the first entry would be "GPSInfo". The second device line has no description and
  // selects again with the first one's text.
  EXPECT_EQ(window.selectedWith, (std::vector<std::string>{"eTrex Summit Software Version 2.50",
                                                           "eTrex Summit Software Version 2.50"}));
  EXPECT_EQ(data.WaypointCount, 1);
  // One status per non-empty line, no pre-scan for a file without WPT+ lines.
  EXPECT_EQ(window.statuses, (std::vector<std::string>{"Setting... 1 Tessaloran", "Setting... 2 1",
                                                       "Setting... 3 WPT", "Setting... 4 WPT",
                                                       "Setting... 5 2"}));
}

TEST_F(DataFile, ReadsEveryLineEndAndAUtf8File) {
  const char* cases[][2] = {
      {"CR LF, CP932", "WPT\tD\tWGS84\t=\"\x93\x8C\x8B\x9E\"\t35\t139\r\nWPT\tD\tWGS84\t=\"B\"\t36\t139\r\n"},
      {"LF", "WPT\tD\tWGS84\t=\"\x93\x8C\x8B\x9E\"\t35\t139\nWPT\tD\tWGS84\t=\"B\"\t36\t139"},
      {"CR", "WPT\tD\tWGS84\t=\"\x93\x8C\x8B\x9E\"\t35\t139\rWPT\tD\tWGS84\t=\"B\"\t36\t139\r"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFWPT\tD\tWGS84\t=\"東京\"\t35\t139\r\nWPT\tD\tWGS84\t=\"B\"\t36\t139\r\n"},
  };
  for (const auto& c : cases) {
    // Records are appended, so without a fresh store the second case would end with four
    // waypoints.
    data = ClearedData(sel);
    EXPECT_EQ(ReadFile("ends.tsl", c[1]), ReadResult::Read);
    EXPECT_EQ(data.WaypointCount, 2) << c[0];
    // The name field is six characters wide, counted in characters and not bytes: two kanji, a 00
    // and three spaces. In UTF-8 that is 6 + 1 + 3 = 10 bytes, and the explicit length is needed
    // because of the 00 inside.
    EXPECT_EQ(data.wptD104[1].ident, std::string("東京\0   ", 10)) << c[0];
    EXPECT_DOUBLE_EQ(data.wptD108[2].lat, 36) << c[0];
  }
}

// A folder is a case of its own because on Linux opening one for reading can succeed, with the
// failure coming only at the first read.
TEST_F(DataFile, AFileThatCannotBeReadChangesNothing) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "data_file_folder.tsl";
  std::filesystem::create_directories(folder);
  // Legend: what the path names, the path.
  const std::pair<const char*, std::string> cases[] = {
      {"nothing", "/nonexistent/folder/file.tsl"},
      {"a folder", folder.string()},
  };
  // The hash covers the tables, counts and indexes of the store, so a partial change would show
  // even where no count moved.
  const std::size_t before = Fingerprint(data);
  for (const auto& [legend, path] : cases) {
    EXPECT_EQ(ReadDataFile(in, window, path), ReadResult::CannotOpen) << legend;
    EXPECT_EQ(Fingerprint(data), before) << legend;
    EXPECT_TRUE(window.statuses.empty()) << legend;
  }
  std::filesystem::remove(folder);
}

// The second file has no RTH or TRH line. Its points can find their place only through the state
// the first file left: route 1 and the open segment, each with point 2 next.
TEST_F(DataFile, RoutesAndSegmentsContinueAcrossFiles) {
  ReadFile("first.tsl", "RTH\t1\t=\"R\"\t3\r\nRTP\tD\tWGS84\t=\"P1\"\t35\t139\r\nTRH\t2\r\n"
                        "TRP\tD\tWGS84\t35\t139\t2001/01/01 00:00:00\tTrue\r\n");
  ReadFile("second.tsl", "RTP\tD\tWGS84\t=\"P2\"\t35\t139\r\nTRP\tD\tWGS84\t36\t139\t2001/01/01 00:00:01\tFalse\r\n");
  EXPECT_EQ(data.wptD108[RouteSlot(1, 2)].cmnt, "");
  EXPECT_EQ(data.wptD103[RouteSlot(1, 2)].ident, std::string("P2\0   ", 6));
  EXPECT_DOUBLE_EQ(data.trkD301[2].lat, 36);
  // Holds the number the next point will get, so it is 3 after two points, whatever file they came
  // from.
  EXPECT_EQ(state.nextRoutePoint, 3);
  EXPECT_EQ(state.nextTrackPoint, 3);
}

// The content and not the extension decides on the pre-scan, which goes through the whole file
// before anything is stored. The four lines give four "Handling..." statuses at indexes 0 to 3, so
// the second pass starts at index 4.
TEST_F(DataFile, AWptPlusFileOfAnyNameIsPrescanned) {
  const std::string text = "Datum,WGS84,WGS84,0,0,0,0,0\r\nRN,1,HOME\r\nRP,D,A,35,139,,,\r\nRP,D,B,36,139,,,\r\n";
  for (const char* name : {"route.TXT", "route.csv", "route"}) {
    data = ClearedData(sel);
    window.statuses.clear();
    ReadFile(name, text);
    EXPECT_EQ(data.RouteIndex.PointCount[1], 2) << name;
    EXPECT_EQ(window.statuses.front(), "Handling... 1 Datum") << name;
    EXPECT_EQ(window.statuses.at(4), "Setting... 1 Datum") << name;
  }
}

// --- Files written by other programs, against GPSBabel's reading of them.

struct GpxPoint {
  // Degrees as the GPX file gives them. The texts stay empty when the element has no time or name.
  double lat = 0, lon = 0;
  std::string time, name;
};

// Collects the elements of one kind, such as trkpt or wpt, in file order. It is a pattern match
// and not an XML parser: an element counts only if lat and lon are its sole attributes, in that
// order. Callers therefore check the number of points before they rely on it.
std::vector<GpxPoint> ReadGpx(const std::string& path, const std::string& element) {
  const std::string gpx = ReadBytes(path);
  // The body is matched with [\s\S] because a dot stops at a line end, and lazily so that it ends
  // at the first closing tag and does not swallow the following points.
  const std::regex point("<" + element + " lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">([\\s\\S]*?)</" + element + ">");
  const std::regex time("<time>([^<]*)</time>");
  const std::regex name("<name>([^<]*)</name>");
  std::vector<GpxPoint> points;
  for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), point); it != std::sregex_iterator(); ++it) {
    GpxPoint p{std::stod((*it)[1]), std::stod((*it)[2]), "", ""};
    const std::string body = (*it)[3];
    std::smatch m;
    if (std::regex_search(body, m, time)) p.time = m[1];
    if (std::regex_search(body, m, name)) p.name = m[1];
    points.push_back(p);
  }
  return points;
}

// Garmin seconds of a GPX time such as 2005-08-23T15:25:12.812Z.
double GpxSeconds(const std::string& time) {
  const std::string local = time.substr(0, 10) + " " + time.substr(11, 8);
  // The whole seconds and the fraction are read apart. For 15:25:12.812Z the text has 24
  // characters, so 4 are taken from position 19, and "0" + ".812" reads as 0.812. Without a
  // fraction nothing is taken and "0" adds 0.
  return text::NumericPrefix(TextToTime(local, 0)) + text::NumericPrefix("0" + time.substr(19, time.size() - 20));
}

const std::string kPeer = std::string(TESS_FIXTURES) + "/wptplus-peer/";

TEST_F(DataFile, ATrackOfAnotherProgramKeepsItsPositionsAndTimes) {
  in.utcOffset = 0;  // the file's times are UTC, as GPSBabel read them
  ASSERT_EQ(ReadDataFile(in, window, kPeer + "stmwpp-track.txt"), ReadResult::Read);
  const auto expected = ReadGpx(kPeer + "stmwpp-track.gpx", "trkpt");
  // A fatal check, because the loop runs over this list: an empty one would make the test pass
  // without comparing a point.
  ASSERT_EQ(expected.size(), 53u);
  ASSERT_EQ(data.TrackIndex.SegmentCount, 1);
  ASSERT_EQ(data.TrackIndex.SegmentPoints[1], 53);
  const std::string lines = ReadBytes(kPeer + "stmwpp-track.txt");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // A segment's points lie in consecutive slots from its start, so the GPX index, which begins
    // at 0, is added to it.
    const auto& p = data.trkD301[data.TrackIndex.SegmentStart[1] + i];
    EXPECT_NEAR(p.lat, expected[i].lat, 1e-9) << i;  // "WGS 84": no datum shift
    EXPECT_NEAR(p.lon, expected[i].lon, 1e-9) << i;
    // GPSBabel reads ".89" as 89 ms; the file means 0.89 s, which rounds to the
    // next second here. Either way the two agree within a second.
    EXPECT_LE(std::fabs(p.time - GpxSeconds(expected[i].time)), 1.0) << i << " " << expected[i].time;
    // The mark sits on the first point alone, in keeping with the single segment counted above.
    EXPECT_EQ(p.new_trk, i == 0) << i;
  }
  // 15:25:12.812 rounds to 15:25:13.
  EXPECT_DOUBLE_EQ(data.trkD301[1].time, GpxSeconds("2005-08-23T15:25:13Z"));
}

TEST_F(DataFile, WaypointsOfAnotherProgramKeepTheirPositionsAndNames) {
  // Both files are held against the same nine GPX points.
  for (const char* file : {"stmwpp-route.txt", "stmwpp-route.orig2005.txt"}) {
    data = ClearedData(sel);
    ASSERT_EQ(ReadDataFile(in, window, kPeer + file), ReadResult::Read);
    const auto expected = ReadGpx(kPeer + "stmwpp-route.gpx", "wpt");
    ASSERT_EQ(expected.size(), 9u);
    ASSERT_EQ(data.WaypointCount, 9) << file;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Waypoints are numbered from 1, the GPX list from 0.
      const auto& w = data.wptD108[i + 1];
      EXPECT_NEAR(w.lat, expected[i].lat, 1e-9) << file << " " << i;
      EXPECT_NEAR(w.lon, expected[i].lon, 1e-9) << file << " " << i;
      // The one name in ISO-8859-1 is not CP932 and cannot keep its letters.
      if (expected[i].name.find("\xC3") != std::string::npos) continue;
      EXPECT_EQ(w.ident, expected[i].name) << file;
      // The same name is stored in the D103 table in upper case, followed by a 00 and held to six
      // characters: "ab" would become "AB", a 00 and three spaces. The D108 name keeps its case
      // and has no padding.
      EXPECT_EQ(data.wptD103[i + 1].ident, text::FixedWidth(text::UpperCase(w.ident) + '\0', 6)) << file;
      EXPECT_EQ(w.cmnt, "") << file;
    }
  }
}

}  // namespace
}  // namespace tess::formats
