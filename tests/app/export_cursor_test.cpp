// The walk of an export over the checked kinds: the records in order, with
// the yield and the status before each waypoint, route and segment.
#include "app/export_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tess::app {
namespace {

// Two waypoints, routes of 2 and 0 points, one segment of one point.
std::unique_ptr<InternalData> SmallData() {
  auto d = std::make_unique<InternalData>();
  d->WaypointCount = 2;
  d->RouteIndex.RouteCount = 2;
  d->RouteIndex.PointCount[1] = 2;
  d->TrackIndex.SegmentCount = 1;
  d->TrackIndex.SegmentPoints[1] = 1;
  return d;
}

// What the walk does, in order: "y" for a yield, the status texts, the records.
std::vector<std::string> Walk(const InternalData& d, std::array<bool, kKinds> checked, bool& written) {
  std::array<CheckBox, kKinds> boxes;
  for (int k = 0; k < kKinds; ++k)
    boxes[static_cast<std::size_t>(k)].state =
        checked[static_cast<std::size_t>(k)] ? CheckState::Checked : CheckState::Unchecked;
  std::vector<std::string> events;
  ExportCursor walk(
      d, boxes, [&] { events.emplace_back("y"); }, [&](const std::string& s) { events.push_back(s); });
  for (ExportRecord r; walk.Next(r);)
    events.push_back(std::string(r.tag) + " " + std::to_string(r.index1) + " " + std::to_string(r.index2));
  ExportRecord after;
  EXPECT_FALSE(walk.Next(after));  // over for good
  written = walk.Written();
  return events;
}

TEST(ExportCursor, RecordsOfTheCheckedKindsInOrderWithAStatusBeforeEachItem) {
  const auto d = SmallData();
  // Legend: waypoints, routes, tracks checked; what the walk does.
  const struct {
    std::array<bool, kKinds> checked;
    std::vector<std::string> events;
  } cases[] = {
      {{true, true, true},
       {"y", "Export Wpt[1/2]", "WPT 1 0", "y", "Export Wpt[2/2]", "WPT 2 0",                        //
        "y", "Export Rte[1/2]", "RTH 1 0", "RTP 1 1", "RTP 1 2", "y", "Export Rte[2/2]", "RTH 2 0",  //
        "y", "Export Trk[1/1]", "TRH 1 0", "TRP 1 1"}},
      {{false, true, false},
       {"y", "Export Rte[1/2]", "RTH 1 0", "RTP 1 1", "RTP 1 2", "y", "Export Rte[2/2]", "RTH 2 0"}},
      {{false, false, true}, {"y", "Export Trk[1/1]", "TRH 1 0", "TRP 1 1"}},
      {{false, false, false}, {}},
  };
  for (const auto& c : cases) {
    bool written = false;
    EXPECT_EQ(Walk(*d, c.checked, written), c.events);
    EXPECT_EQ(written, !c.events.empty());
  }
  // A checked kind without records writes nothing.
  const auto empty = std::make_unique<InternalData>();
  bool written = true;
  EXPECT_TRUE(Walk(*empty, {true, true, true}, written).empty());
  EXPECT_FALSE(written);
}

TEST(ExportCursor, ABoxIsReadWhenTheWalkReachesItsKind) {
  const auto d = SmallData();
  std::array<CheckBox, kKinds> boxes;
  boxes[0].state = CheckState::Checked;
  std::vector<std::string> tags;
  // Checking the tracks during the waypoints puts them in the walk.
  ExportCursor walk(
      *d, boxes, [&] { boxes[2].state = CheckState::Checked; }, [](const std::string&) {});
  for (ExportRecord r; walk.Next(r);) tags.emplace_back(r.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"WPT", "WPT", "TRH", "TRP"}));
}

}  // namespace
}  // namespace tess::app
