// The file reader splits and reads lines on several threads and stores them
// in order on the calling one: a file whose lines change what the lines after
// them mean reads the same whatever the number of helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/data_file.h"
#include "formats/standard_writer.h"
#include "support/file_bytes.h"
#include "text/codec.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// Everything one read leaves behind.
struct Outcome {
  ReadResult result = ReadResult::Read;
  std::string records;  // the counts and indexes, then every record in two sets of layouts
  ImportState state;
  ImportSkips skipped;
  std::vector<std::string> statuses;
  std::string deviceLine;
  std::vector<std::string> selectedWith;
};

std::string Records(const InternalData& data) {
  std::string out = std::to_string(data.WaypointCount) + " " + std::to_string(data.WaypointUploadCount) + "\n";
  for (const RouteIndex* index : {&data.RouteIndex, &data.RouteUploadIndex}) {
    out += std::to_string(index->RouteCount) + ":";
    for (std::int32_t n : index->PointCount) out += " " + std::to_string(n);
    out += "\n";
  }
  for (const TrackIndex* index : {&data.TrackIndex, &data.TrackUploadIndex}) {
    out += std::to_string(index->SegmentCount) + ":";
    for (std::size_t t = 0; t < index->SegmentPoints.size(); ++t) {
      out += " " + std::to_string(index->SegmentStart[t]) + "+" + std::to_string(index->SegmentPoints[t]);
    }
    out += "\n";
  }
  const Names names;
  for (const ProtocolSelection& sel : {Etrex(), Selection("D103", "D201", "D210", "D300", "D310")}) {
    const WriteContext c{data, sel, names.symbols, names.displays, 9};
    out += RecordLines(c, [&](const char* tag, std::int32_t i1, std::int32_t i2) {
      return FormatStandardRecord(c, tag, i1, i2, "D", "WGS84");
    });
  }
  return out;
}

Outcome Read(const std::string& path, unsigned helpers) {
  const ProtocolSelection sel = Etrex();
  InternalData data = ClearedData(sel);
  Outcome o;
  ReadContext context{data, o.state, 9};
  context.helpers = helpers;
  RecordingWindow window;
  o.result = ReadDataFile(context, window, path);
  o.records = Records(data);
  o.skipped = context.skipped;
  o.statuses = std::move(window.statuses);
  o.deviceLine = window.deviceLine;
  o.selectedWith = std::move(window.selectedWith);
  return o;
}

std::string Cp932(const std::string& text) { return text::ToCp932String(text); }

// Lines ended by CR LF.
struct Text {
  std::string bytes;
  Text& operator<<(const std::string& line) {
    bytes += line + "\r\n";
    return *this;
  }
};

std::string Wpt(int i, const std::string& notation, const std::string& datum) {
  const std::string lat = notation == "DMS" ? "35" + std::to_string(10 + i % 50) + "12.5" : "35." + std::to_string(i);
  return "WPT\t" + notation + "\t" + datum + "\t=\"" + Cp932("地点") + std::to_string(i) + "\"\t" + lat + "\t139." +
         std::to_string(i) + "\t=\"c" + std::to_string(i) + "\"\t=\"" + std::to_string(i % 30) + "\"";
}

std::string Rtp(int i) { return "RTP\tD\tTokyo\t=\"R" + std::to_string(i) + "\"\t35.5\t139." + std::to_string(i); }

std::string Trp(int i, const std::string& time = "2002/07/18 09:05:03") {
  return "TRP\tD\tWGS84\t35." + std::to_string(i) + "\t139.5\t" + time + "\t" + (i % 97 == 0 ? "True" : "False") +
         "\t" + std::to_string(i % 300);
}

// A standard file: header block, a second device line later on, waypoints,
// routes beyond the table's capacity and segments, with points before any
// header, bad times, refused fields, empty, overlong and too-wide lines and a
// CP932 lead byte that takes the line end after it.
std::string StandardFile() {
  Text t;
  t << "Tessaloran\tVer. 1.0.0" << "5\t130\teTrex Software Version 3.10" << "WPT\tDegreeType\tDatum\tident";
  t << Rtp(0) << Trp(0);  // no route, no segment open
  for (int i = 1; i <= 300; ++i) t << Wpt(i, i % 3 == 0 ? "DMS" : "D", i % 2 == 0 ? "Tokyo" : "WGS84");
  t << "WPT\tD\tWGS84\t=\"BAD\"\t35\t139\t\t=\"70000\"" << "" << "";
  t << "WPT\tD\tWGS84\t=\"" + std::string(300, ',') + "\"";
  t << "WPT\tD\tWGS84\t=\"X\"" + std::string(260, '\t');
  t << "WPT\tD\tWGS84\t=\"" + std::string(2 * 1024 * 1024, 'L') + "\"";
  // 0x82 before the CR pairs with it: the line goes on with the next one.
  t.bytes += "WPT\tD\tWGS84\t=\"LEAD\x82";
  t << "\r\n" + Wpt(301, "D", "WGS84");
  for (int r = 1; r <= 82; ++r) {
    t << "RTH\t" + std::to_string(r) + "\t=\"" + Cp932("ルート") + std::to_string(r) + "\"\t3";
    const int points = r == 5 ? 105 : r % 4;
    for (int p = 0; p < points; ++p) t << Rtp(r * 10 + p);
    if (r == 40) t << "3\t200\tGPSMAP 60CSx Software Version 3.50";
  }
  for (int s = 1; s <= 6; ++s) {
    t << "TRH\t" + std::to_string(s * 40) + "\t" + (s % 2 ? "True" : "False") + "\t" + std::to_string(s) + "\t=\"T" +
             std::to_string(s) + "\"";
    for (int p = 0; p < s * 40; ++p) t << Trp(s * 1000 + p, p == 7 ? "2002/02/30 10:00:00" : "2002/07/18 09:05:03");
  }
  return t.bytes;
}

// A WPT+ file: its datum set at the top, changed twice further down, where
// lines already read on the datum before must be read again.
std::string WptPlusFile(const std::string& firstDatum) {
  Text t;
  t << "Datum," + firstDatum + ",Bessel 1841,739.845,0.10037483,-128,481,664";
  t << "RP,DMS,A,35.015765,139.420491,07/18/2002,09:05:03,x";  // no route open
  for (int i = 1; i <= 200; ++i) {
    t << "WP,DMS," + Cp932("地点") + std::to_string(i) + ",35.0" + std::to_string(10 + i % 50) + "12,139.4" +
             std::to_string(10 + i % 40) + "21,07/18/2002,09:05:03," + Cp932("コメント") + std::to_string(i);
  }
  for (int r = 1; r <= 5; ++r) {
    t << "RN," + std::to_string(r) + ",ROUTE" + std::to_string(r);
    for (int p = 0; p < r * 30; ++p) t << "RP,D,R" + std::to_string(p) + ",35." + std::to_string(p) + ",139.5,,,";
  }
  t << "Datum,WGS 84";
  for (int p = 0; p < 400; ++p) {
    t << "TP,D,35." + std::to_string(p) + ",139.5," + (p == 9 ? "13/31/2002" : "07/18/2002") + ",09:05:03," +
             (p % 150 == 0 ? "1" : "0");
  }
  t << "Datum,Tokyo mean";
  for (int p = 0; p < 300; ++p) t << "TP,D,36." + std::to_string(p) + ",139.5,07/18/2002,09:05:03,0";
  t << "WP,D,LAST,35.5,139.5,07/18/2002,09:05:03,end";
  return t.bytes;
}

TEST(OrderedRead, AFileReadsTheSameOnAnyNumberOfHelpers) {
  struct Case {
    const char* legend;
    const char* name;
    std::string bytes;
    bool rich = true;  // skips and statuses of hundreds of lines
  } cases[] = {
      {"standard file", "order.tsl", StandardFile()},
      {"WPT+ file, WGS84 first", "order.txt", WptPlusFile("WGS84")},
      {"WPT+ file, Tokyo first", "order.txt", WptPlusFile("Tokyo mean")},
      {"WPT+ lines in a file of another name", "order.tsl", WptPlusFile("WGS84")},
      {"UTF-8 file with its mark", "order.tsl",
       "\xEF\xBB\xBF" "5\t130\teTrex\r\n" + text::FromCp932(StandardFile().substr(0, 40000))},
      {"a folder", "order.dir", "", false},
      {"an empty file", "order.tsl", "", false},
      {"empty lines alone", "order.tsl", "\r\n\r\n\n", false},
  };
  for (const Case& c : cases) {
    TempFile file(c.name);
    if (std::string(c.name) == "order.dir") {
      std::filesystem::create_directory(file.path());
    } else {
      support::WriteBytes(file.path(), c.bytes);
    }
    const Outcome alone = Read(file.path(), 0);
    for (unsigned helpers : {1u, 3u}) {
      const Outcome shared = Read(file.path(), helpers);
      EXPECT_EQ(shared.result, alone.result) << c.legend << " on " << helpers;
      EXPECT_EQ(shared.records, alone.records) << c.legend << " on " << helpers;
      EXPECT_EQ(shared.state.currentRoute, alone.state.currentRoute) << c.legend;
      EXPECT_EQ(shared.state.nextRoutePoint, alone.state.nextRoutePoint) << c.legend;
      EXPECT_EQ(shared.state.currentTrack, alone.state.currentTrack) << c.legend;
      EXPECT_EQ(shared.state.nextTrackPoint, alone.state.nextTrackPoint) << c.legend;
      EXPECT_EQ(shared.state.routeRefused, alone.state.routeRefused) << c.legend;
      EXPECT_EQ(shared.skipped.count, alone.skipped.count) << c.legend << " on " << helpers;
      EXPECT_EQ(shared.skipped.full, alone.skipped.full) << c.legend;
      EXPECT_EQ(shared.statuses, alone.statuses) << c.legend << " on " << helpers;
      EXPECT_EQ(shared.deviceLine, alone.deviceLine) << c.legend;
      EXPECT_EQ(shared.selectedWith, alone.selectedWith) << c.legend;
    }
    if (std::string(c.name) == "order.dir") {
      std::filesystem::remove(file.path());
      EXPECT_EQ(alone.result, ReadResult::CannotOpen);
    }
    if (!c.rich) continue;
    // The file holds what the cases are about.
    EXPECT_GT(alone.skipped.Total(), 0) << c.legend;
    EXPECT_GT(alone.statuses.size(), 300u) << c.legend;
  }
}

}  // namespace
}  // namespace tess::formats
