/*
 * Checks how a store starts out and what clearing its waypoints, routes and tracks resets or
 * leaves alone. Each clear test dirties a few slots and counts, clears, then reads the same slots
 * back. Ordinary waypoints and route points share the D108 waypoint table, so the tests look at
 * both sides of the border between them. Clearing writes a layout's own defaults, which can differ
 * from the zeros of a fresh store.
 */
#include "data/internal_data.h"

#include <gtest/gtest.h>

#include "support/etrex_selection.h"

namespace tess {
namespace {

using support::Etrex;

// Both numbers fit 2000 + 100 * route + point: 2000 + 100 + 1 = 2101 and 2000 + 7900 + 99 = 9999,
// the last index of a table of 10000 slots.
TEST(RouteSlot, NumbersEveryRouteBlock) {
  EXPECT_EQ(RouteSlot(1, 1), 2101);
  EXPECT_EQ(RouteSlot(79, 99), 9999);
  EXPECT_EQ(RouteSlot(79, 99), kWaypointSlots - 1);
}

TEST(InternalData, StartsZeroFilled) {
  InternalData d;
  EXPECT_EQ(d.wptD108.size(), static_cast<std::size_t>(kWaypointSlots));
  EXPECT_EQ(d.wptD108[5].color, 0);
  EXPECT_EQ(d.wptD108[5].ident, "");
  EXPECT_EQ(d.trkHdr.size(), static_cast<std::size_t>(kTrackHeaderSlots));
  EXPECT_FALSE(d.trkHdr[1].dspl);
  // Segments of a fresh store start at slot 1, never at the unused slot 0.
  EXPECT_EQ(d.TrackIndex.SegmentStart[0], 1);
  EXPECT_EQ(d.TrackUploadIndex.SegmentStart[3], 1);
}

TEST(ClearWaypoints, CurrentLayoutKeepsRouteSlots) {
  InternalData d;
  const ProtocolSelection sel = Etrex();
  d.wptD108[RouteSlot(1, 1)].ident = "RTE";
  d.wptD108[7].ident = "OLD";
  d.WaypointCount = 7;
  d.WaypointUploadCount = 7;
  ClearWaypoints(d, sel.WaypointType);
  EXPECT_EQ(d.wptD108[RouteSlot(1, 1)].ident, "RTE");
  const WaypointD108& w = d.wptD108[7];
  EXPECT_EQ(w.ident, "");
  EXPECT_EQ(w.color, 255);
  EXPECT_EQ(w.attr, 96);
  EXPECT_EQ(w.smbl, 18);
  EXPECT_EQ(w.alt, 1.0E25f);
  EXPECT_EQ(w.dpth, 1.0E25f);
  // The default subclass turns from 0x00 to 0xFF between bytes 5 and 6, so these two checks sit on
  // the border.
  EXPECT_EQ(w.subclass[5], 0x00);
  EXPECT_EQ(w.subclass[6], 0xFF);
  EXPECT_EQ(d.WaypointCount, 0);
  EXPECT_EQ(d.WaypointUploadCount, 0);
}

TEST(ClearWaypoints, OtherLayoutsAndUnknownNames) {
  InternalData d;
  d.wptD103[3].ident = "KEEP  ";
  d.WaypointCount = 3;
  ClearWaypoints(d, ParseLayout("d104"));  // names compare without regard to case
  EXPECT_EQ(d.wptD104[3].smbl, 18);
  EXPECT_EQ(d.wptD104[3].ident, "      ");
  EXPECT_EQ(d.wptD103[3].ident, "KEEP  ");

  d.WaypointCount = 3;
  // An unknown name parses to Layout::None: the D103 record survives, yet the count still drops to
  // 0.
  ClearWaypoints(d, ParseLayout("D999"));
  EXPECT_EQ(d.wptD103[3].ident, "KEEP  ");
  EXPECT_EQ(d.WaypointCount, 0);
}

TEST(ClearRoutes, ResetsHeadersLinksPointsAndBothIndexes) {
  InternalData d;
  const ProtocolSelection sel = Etrex();
  d.rteD202[4].rte_ident = "R4";
  d.Link(4, 2).ident = "L";
  d.wptD108[RouteSlot(4, 2)].ident = "P";
  // Slot 1999 lies below the first route point at 2101, so clearing routes must not reach it.
  d.wptD108[1999].ident = "W";
  d.RouteIndex.RouteCount = 4;
  d.RouteUploadIndex.PointCount[4] = 2;
  ClearRoutes(d, sel);
  EXPECT_EQ(d.rteD202[4].rte_ident, "");
  EXPECT_EQ(d.Link(4, 2).ident, "");
  EXPECT_EQ(d.Link(4, 2).subclass[17], 0xFF);
  EXPECT_EQ(d.wptD108[RouteSlot(4, 2)].smbl, 18);
  EXPECT_EQ(d.wptD108[1999].ident, "W");
  EXPECT_EQ(d.RouteIndex.RouteCount, 0);
  EXPECT_EQ(d.RouteUploadIndex.PointCount[4], 0);
}

TEST(ClearTracks, SegmentStartsAreOneAndHeadersDisplayed) {
  InternalData d;
  const ProtocolSelection sel = Etrex();
  d.trkD301[10].alt = 5;
  d.trkD301[10].new_trk = true;
  d.TrackIndex.SegmentCount = 2;
  ClearTracks(d, sel);
  EXPECT_EQ(d.trkD301[10].alt, 0);
  EXPECT_FALSE(d.trkD301[10].new_trk);
  for (int s = 0; s < kTrackHeaderSlots; ++s) {
    EXPECT_EQ(d.TrackIndex.SegmentStart[s], 1);
    EXPECT_EQ(d.TrackUploadIndex.SegmentStart[s], 1);
  }
  EXPECT_TRUE(d.trkHdr[1536].dspl);
  EXPECT_EQ(d.TrackIndex.SegmentCount, 0);
}

}  // namespace
}  // namespace tess
