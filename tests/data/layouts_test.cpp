/*
 * Checks that layout and protocol names turn into their enum values and back, and that each layout
 * reaches only the table of its own kind. The tests walk kLayouts and kProtocols, so a new row
 * there is covered without a new case.
 */
#include "data/layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "data/layout_tables.h"

namespace tess {
namespace {

TEST(Layouts, EveryNameReadsBackToItsLayoutInAnyCase) {
  for (const LayoutInfo& info : kLayouts) {
    // None is left out because its name is empty, and the write to lower[0] below needs a first
    // character.
    if (info.layout == Layout::None) continue;
    EXPECT_EQ(ParseLayout(info.name), info.layout) << info.name;
    std::string lower(info.name);
    lower[0] = 'd';
    EXPECT_EQ(ParseLayout(lower), info.layout) << lower;
  }
  for (const ProtocolInfo& info : kProtocols) {
    if (info.protocol == Protocol::None) continue;
    EXPECT_EQ(ParseProtocol(info.name), info.protocol) << info.name;
  }
  EXPECT_EQ(ParseProtocol("a201"), Protocol::A201);
}

TEST(Layouts, UnknownNamesAreNone) {
  // Legend: names no layout or protocol has, the empty one included.
  for (const char* name : {"", "D999", "D10", "D1030", " D103", "A201"}) EXPECT_EQ(ParseLayout(name), Layout::None) << name;
  for (const char* name : {"", "A999", "D108"}) EXPECT_EQ(ParseProtocol(name), Protocol::None) << name;
  EXPECT_EQ(LayoutName(Layout::None), "");
}

TEST(Layouts, OnlyWaypointLayoutsReachAWaypointTable) {
  InternalData d;
  int reached = 0;
  for (const LayoutInfo& info : kLayouts) {
    const bool visited = WithWaypointTable(d, info.layout, [&](auto& table) {
      ++reached;
      EXPECT_EQ(table.size(), static_cast<std::size_t>(kWaypointSlots));
    });
    EXPECT_EQ(visited, info.kind == LayoutKind::Waypoint) << info.name;
    EXPECT_EQ(WithRouteHeaderTable(d, info.layout, [](auto&) {}), info.kind == LayoutKind::RouteHeader) << info.name;
    EXPECT_EQ(WithTrackPointTable(d, info.layout, [](auto&) {}), info.kind == LayoutKind::TrackPoint) << info.name;
  }
  // Four layouts have a waypoint table: D103, D104, D107 and D108. A fifth would have to raise
  // this count.
  EXPECT_EQ(reached, 4);
}

}  // namespace
}  // namespace tess
