// What a file import stores and what it leaves out: a route's or segment's
// point count is the number of points stored in it, and every line that is
// not stored is counted with its reason.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/data_file.h"
#include "support/file_bytes.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// Ends every line with CR LF, the last one included, and joins them into the text of one file.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> Repeat(std::size_t n, const std::string& line) { return std::vector<std::string>(n, line); }

// Keeps the parts in the order given, so a case can put one header line in front of a long run of
// equal point lines.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::string kTp = "TP,D,35,139,12/31/2001,12:00:00,0";
// The closing 1 opens a new segment, while the 0 of kTp goes on with the current one. So kTp1, a
// dropped line and kTp make one segment of 2 points.
const std::string kTp1 = "TP,D,35,139,12/31/2001,12:00:00,1";
// Goes into the route opened by an earlier RN line; with no route open it is skipped as NoHeader.
const std::string kRp = "RP,D,A,35,139,,,";
// In this format a TRH line opens the segment, so a TRP line without one before it is skipped as
// NoHeader.
const std::string kTrp = "TRP\tD\tWGS84\t35\t139\t2001/12/31 12:00:00\tFalse";
const std::string kRtp = "RTP\tD\tWGS84\t=\"P\"\t35\t139";

class ImportSkipsTest : public EtrexStore {};

// Reads each case from a real file into a cleared store and compares the stored counts, the
// tallies by reason and the full flags. The limits show in the numbers: 105 RP lines give 99
// stored and 6 skipped, 30005 track lines give 29999 and 6, and 80 route headers leave 79 routes.
TEST_F(ImportSkipsTest, CountsFollowWhatWasStoredAndEverySkipIsCounted) {
  struct Case {
    const char* legend;
    const char* name;
    std::vector<std::string> lines;
    // The length is also the expected number of routes: {} means that none was stored, {2, 0} that
    // the second route stayed empty although its header declared 9 points.
    std::vector<std::int32_t> routePoints;    // point count of route 1, 2, ...
    // A TP line ending in 1 opens its segment even when its own point is dropped, hence {0, 1} for
    // a bad time followed by kTp1.
    std::vector<std::int32_t> segmentPoints;  // point count of segment 1, 2, ...
    // Reasons left out must count 0. Points of a refused header share its reason: RN,300 and its
    // two RP lines give OutOfRange 3, not NoHeader 2.
    std::map<SkipReason, long> skipped;
    // In the order waypoints, routes, track points, as the Capacity cases show. Skips for other
    // reasons leave the flags false.
    std::array<bool, kSkipKinds> full{};
  } cases[] = {
      {"day-first date", "a.txt", {kTp1, "TP,D,35,139,31/12/2001,12:00:01,0", kTp}, {}, {2}, {{SkipReason::BadTime, 1}}},
      {"29 February of a common year", "a.txt", {kTp1, "TP,D,35,139,02/29/2002,12:00:00,0"}, {}, {1},
       {{SkipReason::BadTime, 1}}},
      {"hour 24", "a.txt", {kTp1, "TP,D,35,139,12/31/2001,24:00:00,0", kTp}, {}, {2}, {{SkipReason::BadTime, 1}}},
      {"empty date", "a.txt", {kTp1, "TP,D,35,139,,12:00:00,0"}, {}, {1}, {{SkipReason::BadTime, 1}}},
      {"a segment whose every point is dropped", "a.txt", {"TP,D,35,139,,12:00:00,1", kTp1}, {}, {0, 1},
       {{SkipReason::BadTime, 1}}},
      {"TRH declaring more points than follow", "a.tsl", {"TRH\t5", kTrp, kTrp, "TRH\t1", kTrp}, {}, {2, 1}, {}},
      {"TRH declaring fewer points than follow", "a.tsl", {"TRH\t1", kTrp, kTrp, kTrp}, {}, {3}, {}},
      {"RTH declaring more points than follow", "a.tsl", {"RTH\t1\t=\"R\"\t4", kRtp, kRtp, "RTH\t2\t=\"S\"\t9"}, {2, 0},
       {}, {}},
      {"a route of 105 points", "a.txt", Concat({{"RN,1,LONG"}, Repeat(105, kRp)}), {99}, {},
       {{SkipReason::Capacity, 6}}, {false, true, false}},
      {"a track of 30005 points", "a.txt", Concat({{kTp1}, Repeat(30004, kTp)}), {}, {kMaxTrackPoints},
       {{SkipReason::Capacity, 6}}, {false, false, true}},
      {"route number 300 and its points", "a.txt", {"RN,300,X", kRp, kRp}, {}, {}, {{SkipReason::OutOfRange, 3}}},
      {"display code 300", "a.tsl", {"WPT\tD\tWGS84\t=\"X\"\t35\t139\t\t\t\t=\"300\""}, {}, {},
       {{SkipReason::OutOfRange, 1}}},
      {"symbol 70000", "a.tsl", {"WPT\tD\tWGS84\t=\"X\"\t35\t139\t\t=\"70000\""}, {}, {}, {{SkipReason::OutOfRange, 1}}},
      {"a bad route point leaves the rest of its route",
       "a.tsl",
       {"RTH\t1\t=\"R\"\t3", kRtp, "RTP\tD\tWGS84\t=\"P\"\t35\t139\t\t=\"70000\"", kRtp},
       {2},
       {},
       {{SkipReason::OutOfRange, 1}}},
      {"RP lines with no route open", "a.txt", {kRp, kRp}, {}, {}, {{SkipReason::NoHeader, 2}}},
      {"TRP line with no segment", "a.tsl", {kTrp}, {}, {}, {{SkipReason::NoHeader, 1}}},
      {"the 80th route and its point", "a.tsl", Concat({Repeat(80, "RTH\t1\t=\"R\"\t0"), {kRtp}}),
       std::vector<std::int32_t>(79, 0), {}, {{SkipReason::Capacity, 2}}, {false, true, false}},
      {"the 2000th waypoint", "a.tsl", Repeat(2000, "WPT\tD\tWGS84\t=\"W\"\t35\t139"), {}, {},
       {{SkipReason::Capacity, 1}}, {true, false, false}},
      {"a record of more than 256 fields", "a.tsl", {"WPT\tD\tWGS84\t=\"X\"" + std::string(253, '\t')}, {}, {},
       {{SkipReason::TooManyFields, 1}}},
      {"other lines are no records", "a.tsl", {"hello", "x" + std::string(300, ',')}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    data = ClearedData(sel);
    // A route or segment left open by the previous case would otherwise take the points of this
    // file, and the NoHeader cases would store them.
    state = ImportState();
    ReadContext read{data, state, 9};
    QuietWindow window;
    TempFile file(c.name);
    support::WriteBytes(file.path(), Lines(c.lines));
    // A failed ASSERT ends the whole test, not just this case, so the legend tells where the run
    // stopped.
    ASSERT_EQ(ReadDataFile(read, window, file.path()), ReadResult::Read) << c.legend;

    // Checked before the loop below, which uses the expected size to index the stored counts.
    ASSERT_EQ(data.RouteIndex.RouteCount, static_cast<std::int32_t>(c.routePoints.size())) << c.legend;
    for (std::size_t r = 0; r < c.routePoints.size(); ++r) {
      // The tables count routes from 1, the expected vector from 0.
      EXPECT_EQ(data.RouteIndex.PointCount[r + 1], c.routePoints[r]) << c.legend << " route " << r + 1;
      EXPECT_EQ(data.RouteUploadIndex.PointCount[r + 1], c.routePoints[r]) << c.legend << " route " << r + 1;
    }
    ASSERT_EQ(data.TrackIndex.SegmentCount, static_cast<std::int32_t>(c.segmentPoints.size())) << c.legend;
    // Segments lie back to back from slot 1 and dropped points take no slot: sizes {2, 1} start at
    // 1 and 3, sizes {0, 1} both at 1.
    std::int32_t start = 1;
    for (std::size_t t = 0; t < c.segmentPoints.size(); ++t) {
      EXPECT_EQ(data.TrackIndex.SegmentPoints[t + 1], c.segmentPoints[t]) << c.legend << " segment " << t + 1;
      EXPECT_EQ(data.TrackUploadIndex.SegmentPoints[t + 1], c.segmentPoints[t]) << c.legend;
      EXPECT_EQ(data.TrackIndex.SegmentStart[t + 1], start) << c.legend << " segment " << t + 1;
      start += c.segmentPoints[t];
    }
    // Every point counted was written from the file (WPT+ files on the Tokyo
    // datum): none at 0,0 or dated 1989.
    for (std::int32_t slot = 1; slot < start; ++slot) {
      // The margin of 0.01 degree leaves room for the datum shift, which is a few thousandths of a
      // degree here.
      EXPECT_NEAR(data.trkD301[static_cast<std::size_t>(slot)].lat, 35, 0.01) << c.legend << " slot " << slot;
      EXPECT_GT(data.trkD301[static_cast<std::size_t>(slot)].time, 0) << c.legend << " slot " << slot;
    }
    for (std::size_t i = 0; i < kSkipReasons; ++i) {
      const auto reason = static_cast<SkipReason>(i);
      const auto expected = c.skipped.find(reason);
      // A skip counted under the wrong reason fails twice, once for the missing count and once for
      // the surplus one.
      EXPECT_EQ(read.skipped.Of(reason), expected == c.skipped.end() ? 0 : expected->second)
          << c.legend << " reason " << i;
    }
    EXPECT_EQ(read.skipped.full, c.full) << c.legend;
  }
}

}  // namespace
}  // namespace tess::formats
