// The record lines of an export are made on several threads and joined in
// order: the text and the file are the same whatever the number of helpers,
// and a notation or datum chosen while the export runs applies from the next
// line on, as when every line is written in turn.
#include <string>
#include <vector>

#include "app/program.h"
#include "harness.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

// WPT+ text of 700 waypoints, 5 routes of 90 points and 4 segments of 1500
// points: many batches of lines, and a standard export of over 256 KiB, so that
// its file is written in several pieces.
std::string ManyRecords() {
  std::string text = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  const auto degrees = [](int i, double base) { return std::to_string(base + (i % 997) * 0.00137); };
  for (int i = 1; i <= 700; ++i)
    text += "WP,D,W" + std::to_string(i) + "," + degrees(i, 35) + "," + degrees(i * 7, 139) +
            ",07/18/2002,09:05:03,memo " + std::string(static_cast<std::size_t>(i % 30), 'x') + "\r\n";
  for (int r = 1; r <= 5; ++r) {
    text += "RN," + std::to_string(r) + ",ROUTE" + std::to_string(r) + "\r\n";
    for (int p = 1; p <= 90; ++p)
      text += "RP,D,R" + std::to_string(p) + "," + degrees(r * p, 34) + "," + degrees(p, 135) +
              ",07/18/2002,09:05:03,via\r\n";
  }
  for (int t = 1; t <= 4; ++t) {
    for (int p = 1; p <= 1500; ++p)
      text += "TP,D," + degrees(t * 1000 + p, 36) + "," + degrees(p * 3, 138) +
              ",12/31/2001,12:" + std::to_string(10 + p / 60 % 50) + ":" + std::to_string(10 + p % 50) + "," +
              (p == 1 ? "1" : "0") + "\r\n";
  }
  return text;
}

struct Loaded : Harness {
  Loaded() {
    WriteBytes(files / "many.txt", text::ToCp932String(ManyRecords()));
    m().ImportFile((files / "many.txt").string());
    for (int k = 0; k < kKinds; ++k) m().SetDoCheck(k, CheckState::Checked);
    m().SetCheck(&MainControls::CopyOption, CheckState::Checked);
  }
};

// The text and the file of an export of format (0 標準, 1 WPT+) in DMS on
// Tokyo, on helpers threads; while it runs, the notation turns to D at
// waypoint 300 and the datum to WGS84 at route 3, when `change` is set.
struct Exported {
  std::string text, file;
};
Exported Export(int format, unsigned helpers, bool change) {
  Loaded h;
  EXPECT_EQ(h.m().Controls().GpsNum[2].text, "4");  // segments
  h.m().program().workHelpers = helpers;
  h.m().SelectOutputType(format);
  Exported out;
  for (bool toFile : {false, true}) {
    h.m().SelectDegreeType(1);
    h.m().SelectDatum(0);
    h.ui.onYield = [&] {
      if (!change) return;
      const std::string& status = h.m().Controls().StatusBar.caption;
      if (status == "Export Wpt[300/700]") h.m().SelectDegreeType(0);
      if (status == "Export Rte[3/5]") h.m().SelectDatum(1);
    };
    if (toFile) {
      EXPECT_TRUE(h.m().ExportToFile((h.files / "out").string()));
      out.file = ReadBytes(h.files / (format == 0 ? "out.tsl" : "out.txt"));
    } else {
      out.text = h.m().BuildExportText("");
    }
    h.ui.onYield = nullptr;
  }
  return out;
}

// The lines of text that start with prefix.
int LinesStarting(const std::string& text, const std::string& prefix) {
  int n = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, prefix.size(), prefix) == 0) ++n;
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return n;
}

TEST(ExportLines, TheSameBytesOnAnyNumberOfHelpersWithTheNotationAndDatumChangedOnTheWay) {
  for (int format : {0, 1}) {
    for (bool change : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "format " << format << (change ? ", changed while it runs" : ""));
      const Exported alone = Export(format, 0, change);
      ASSERT_GT(alone.text.size(), format == 0 ? 512u * 1024 : 256u * 1024);
      EXPECT_EQ(text::ToCp932String(alone.text + "\r\n"), alone.file);
      for (unsigned helpers : {1u, 3u}) {
        const Exported shared = Export(format, helpers, change);
        EXPECT_TRUE(shared.text == alone.text) << helpers << " helpers";
        EXPECT_TRUE(shared.file == alone.file) << helpers << " helpers";
      }
      // The notation of each line is the one chosen when its record was reached.
      const std::string wpt = format == 0 ? "WPT\t" : "WP,";
      EXPECT_EQ(LinesStarting(alone.text, wpt + "DMS"), change ? 299 : 700);
      EXPECT_EQ(LinesStarting(alone.text, wpt + "D" + (format == 0 ? "\t" : ",")), change ? 401 : 0);
      // The datum line is the one of the datum chosen when the last line was made.
      if (format == 1) {
        EXPECT_EQ(alone.text.substr(0, alone.text.find("\r\n")),
                  change ? "Datum,WGS84,WGS84,0,0,0,0,0" : "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664");
        EXPECT_EQ(LinesStarting(alone.text, "Datum,"), 1);
      }
      if (format == 0) {
        EXPECT_EQ(LinesStarting(alone.text, "RTP\tD\tTokyo"), change ? 180 : 0);
        EXPECT_EQ(LinesStarting(alone.text, "RTP\tD\tWGS84"), change ? 270 : 0);
        EXPECT_EQ(LinesStarting(alone.text, "TRP\tD\tWGS84"), change ? 6000 : 0);
      }
    }
  }
}

// The GPX document of the same records: the points are printed in batches on
// the helpers and placed in order inside their rte and trk, so the text and
// the file are the same whatever the number of helpers.
TEST(ExportLines, GpxTheSameBytesOnAnyNumberOfHelpers) {
  const auto exported = [](unsigned helpers) {
    Loaded h;
    h.m().program().workHelpers = helpers;
    h.m().ChooseGpxExport();
    Exported out;
    out.text = h.m().BuildExportText("GPX");
    EXPECT_TRUE(h.m().ExportToFile((h.files / "out").string()));
    out.file = ReadBytes(h.files / "out.gpx");
    return out;
  };
  const Exported alone = exported(0);
  ASSERT_GT(alone.text.size(), 512u * 1024);
  int points = 0;
  for (std::size_t at = alone.text.find("\n      <trkpt "); at != std::string::npos;
       at = alone.text.find("\n      <trkpt ", at + 1))
    ++points;
  EXPECT_EQ(points, 6000);  // every point, inside its trk and trkseg
  EXPECT_TRUE(alone.file == alone.text);
  for (unsigned helpers : {1u, 3u}) {
    const Exported shared = exported(helpers);
    EXPECT_TRUE(shared.text == alone.text) << helpers << " helpers";
    EXPECT_TRUE(shared.file == alone.file) << helpers << " helpers";
  }
}

// The standard export to a file is encoded where its lines are made: names of
// double-byte characters and of bytes CP932 does not decode (a stray 0x80,
// 0xA0 and 0xFD, an unassigned pair, a lead byte before the delimiter), on
// waypoints that run across many batches and drains, give the bytes of the
// whole text encoded at once, and every stand-in its own bytes again.
TEST(ExportLines, StandardFileOfDoubleByteAndUndecodableNamesTheSameBytesOnAnyNumberOfHelpers) {
  const std::vector<std::string> names = {"\x93\x8C\x8B\x9E", "A\x80Z",       "\xA0\xFD",
                                          "\x85\x40X",        "\x82\xA0\x82", "\x81\x5B\x81\x60"};
  std::string file = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  for (int i = 1; i <= 3000; ++i)
    file += "WP,D," + names[static_cast<std::size_t>(i) % names.size()] + std::to_string(i) + ",35." +
            std::to_string(i % 1000) + ",139.5,07/18/2002,09:05:03," +
            names[static_cast<std::size_t>(i / 7) % names.size()] + " memo " +
            std::string(static_cast<std::size_t>(i % 90), 'x') + "\r\n";
  const auto exported = [&](unsigned helpers) {
    Harness h;
    WriteBytes(h.files / "names.txt", file);
    h.m().ImportFile((h.files / "names.txt").string());
    h.m().SetDoCheck(0, CheckState::Checked);
    h.m().SetCheck(&MainControls::CopyOption, CheckState::Checked);
    h.m().program().workHelpers = helpers;
    h.m().SelectOutputType(0);
    Exported out;
    out.text = h.m().BuildExportText("");
    EXPECT_TRUE(h.m().ExportToFile((h.files / "out").string()));
    out.file = ReadBytes(h.files / "out.tsl");
    return out;
  };
  const Exported alone = exported(0);
  ASSERT_GT(alone.file.size(), 512u * 1024);
  EXPECT_TRUE(alone.file == text::ToCp932String(alone.text + "\r\n"));
  for (const std::string& name : names) EXPECT_NE(alone.file.find(name), std::string::npos) << name;
  for (unsigned helpers : {1u, 3u}) {
    const Exported shared = exported(helpers);
    EXPECT_TRUE(shared.text == alone.text) << helpers << " helpers";
    EXPECT_TRUE(shared.file == alone.file) << helpers << " helpers";
  }
}

}  // namespace
}  // namespace tess::app::testing
