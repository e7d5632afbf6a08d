/*
 * Stores routes and tracks from text fields and checks both the records written and the text read
 * back under different layouts. A header goes in first, because it sets the point count and, for
 * tracks, the slots of the segment; points are then stored under the number the header got.
 * Storing fills the records of several layouts at once, while reading returns the fields of the
 * selected ones and leaves the rest empty. The last test carries routes and tracks from one store
 * to another and compares their texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/record_text.h"

namespace {

using namespace tess;
using namespace tess::formats;

// Tests pass an empty name for a layout that is not in use. Waypoints are fixed to D108, since the
// cases vary the route and track layouts.
ProtocolSelection Selection(const std::string& header, const std::string& link, const std::string& point,
                            const std::string& trackHeader) {
  ProtocolSelection sel;
  sel.WaypointType = Layout::D108;
  sel.RouteHeaderType = ParseLayout(header);
  sel.RouteLinkType = ParseLayout(link);
  sel.TrackPointType = ParseLayout(point);
  sel.TrackHeaderType = ParseLayout(trackHeader);
  return sel;
}

TEST(RouteHeaderText, BothLayouts) {
  auto data = std::make_unique<InternalData>();
  RouteHeaderText h{"7", "kyoto trip", "3"};
  ASSERT_EQ(TextToRouteHeader(*data, h, kAppend), 1);
  EXPECT_EQ(data->rteD201[1].nmbr, 7);
  // The D201 comment is padded with spaces to twenty characters, the D202 name is not; both are
  // put in capitals.
  EXPECT_EQ(data->rteD201[1].cmnt, "KYOTO TRIP          ");
  EXPECT_EQ(data->rteD202[1].rte_ident, "KYOTO TRIP");
  EXPECT_EQ(data->RouteUploadIndex.RouteCount, 1);
  EXPECT_EQ(data->RouteIndex.RouteCount, 1);
  // The count is taken from the header text, although no route point has been stored yet.
  EXPECT_EQ(data->RouteIndex.PointCount[1], 3);

  EXPECT_EQ(RouteHeaderToText(*data, Selection("D201", "", "", ""), 1),
            (RouteHeaderText{"7", "KYOTO TRIP          ", "3"}));
  // D202 has no route number, so nmbr comes back empty. Without a header layout, as in the next
  // check, the point count is still returned.
  EXPECT_EQ(RouteHeaderToText(*data, Selection("D202", "", "", ""), 1), (RouteHeaderText{"", "KYOTO TRIP", "3"}));
  EXPECT_EQ(RouteHeaderToText(*data, Selection("", "", "", ""), 1), (RouteHeaderText{"", "", "3"}));
  // Route 2 lies past the count, so the result is an empty record rather than an error.
  EXPECT_EQ(RouteHeaderToText(*data, Selection("D201", "", "", ""), 2), RouteHeaderText{});

  // Storing at a chosen number raises the count to it, even though routes 2 to 78 were not stored.
  // The append after this would therefore need number 80.
  EXPECT_EQ(TextToRouteHeader(*data, h, 79), 79);
  EXPECT_EQ(data->RouteIndex.RouteCount, 79);
  EXPECT_EQ(TextToRouteHeader(*data, h, kAppend), kNotStored);  // the 80th route
  EXPECT_EQ(TextToRouteHeader(*data, h, 0), kNotStored);
}

TEST(RoutePointText, LinkAndWaypoint) {
  auto data = std::make_unique<InternalData>();
  TextToRouteHeader(*data, RouteHeaderText{"1", "R", "2"}, kAppend);
  RoutePointText rp;
  rp.link_class = "3";
  rp.link_subclass[0] = "5";
  rp.link_ident = "road 1";
  rp.waypoint[wpt::idents] = "点1";
  rp.waypoint[wpt::lat] = "35";
  std::int32_t p = 0;
  ASSERT_EQ(TextToRoutePoint(*data, rp, 1, p), 1);
  EXPECT_EQ(p, 1);  // the caller's 0 became 1
  EXPECT_EQ(data->Link(1, 1).link_class, 3);
  EXPECT_EQ(data->Link(1, 1).subclass[0], 5);
  EXPECT_EQ(data->Link(1, 1).subclass[5], 0);
  // Empty subclass bytes have two defaults: 0 for the first six, of which index 5 is the last, and
  // 255 for the remaining twelve.
  EXPECT_EQ(data->Link(1, 1).subclass[6], 255);  // empty subclass 7..18
  EXPECT_EQ(data->Link(1, 1).ident, "ROAD 1");
  // The waypoint of a route point lies in the same table as ordinary waypoints, at the slot
  // RouteSlot gives, and is kept out of WaypointCount.
  EXPECT_EQ(data->wptD108[RouteSlot(1, 1)].ident, "点1");
  EXPECT_EQ(data->WaypointCount, 0);  // route points are not waypoints
  EXPECT_EQ(data->RouteIndex.PointCount[1], 2);  // counts come from the header

  const RoutePointText back = RoutePointToText(*data, Selection("D202", "D210", "", ""), 1, 1);
  EXPECT_EQ(back.link_class, "3");
  EXPECT_EQ(back.link_subclass[6], "255");
  EXPECT_EQ(back.link_ident, "ROAD 1");
  EXPECT_EQ(back.waypoint[wpt::idents], "点1");
  // Without a link layout the link fields stay empty, but the waypoint is returned all the same.
  const RoutePointText noLink = RoutePointToText(*data, Selection("D201", "", "", ""), 1, 1);
  EXPECT_EQ(noLink.link_class, "");
  EXPECT_EQ(noLink.waypoint[wpt::idents], "点1");
  EXPECT_EQ(RoutePointToText(*data, Selection("D201", "D210", "", ""), 2, 1), RoutePointText{});

  // The header announced two points, yet point 99 is accepted: the limit is the table's 99 points
  // per route, not the announced count.
  std::int32_t last = 99;
  EXPECT_EQ(TextToRoutePoint(*data, rp, 1, last), 99);
  std::int32_t beyond = 100;
  EXPECT_EQ(TextToRoutePoint(*data, rp, 1, beyond), kNotStored);
  std::int32_t one = 1;
  EXPECT_EQ(TextToRoutePoint(*data, rp, 80, one), kNotStored);
}

TEST(TrackHeaderText, SegmentsFollowEachOther) {
  auto data = std::make_unique<InternalData>();
  ClearTracks(*data, Selection("", "", "D301", "D310"));
  ASSERT_EQ(TextToTrackHeader(*data, TrackHeaderText{"False", "3", "day one", "5"}, kAppend), 1);
  EXPECT_EQ(data->TrackIndex.SegmentStart[1], 1);
  ASSERT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", "2"}, kAppend), 2);
  // Segment 1 takes slots 1 to 5, so the next one starts at 1 + 5 = 6. Point counts must be right
  // when the headers are stored, as the starts follow from them.
  EXPECT_EQ(data->TrackIndex.SegmentStart[2], 6);
  EXPECT_EQ(data->TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data->TrackUploadIndex.SegmentPoints[2], 2);
  EXPECT_FALSE(data->trkHdr[1].dspl);
  EXPECT_TRUE(data->trkHdr[2].dspl);  // an empty dspl is shown
  EXPECT_EQ(data->trkHdr[1].trk_ident, "DAY ONE");

  EXPECT_EQ(TrackHeaderToText(*data, Selection("", "", "D301", "D310"), 1),
            (TrackHeaderText{"False", "3", "DAY ONE", "5"}));
  // Without a header layout the point count is the one field left, because it comes from the index
  // and not from the header record.
  EXPECT_EQ(TrackHeaderToText(*data, Selection("", "", "D300", ""), 1), (TrackHeaderText{"", "", "", "5"}));
  EXPECT_EQ(TrackHeaderToText(*data, Selection("", "", "D300", "D310"), 3), TrackHeaderText{});

  // 1536 is the last segment number. A count of 0 is accepted here, whereas an empty or negative
  // one is refused.
  EXPECT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", "0"}, 1536), 1536);
  EXPECT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", "0"}, kAppend), kNotStored);  // the 1537th
  EXPECT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", "0"}, 0), kNotStored);
}

TEST(TrackPointText, PointsOfASegment) {
  auto data = std::make_unique<InternalData>();
  const ProtocolSelection d301 = Selection("", "", "D301", "D310");
  ClearTracks(*data, d301);
  // The two headers lay out the table: slots 1 to 5 for the first segment, 6 and 7 for the second.
  TextToTrackHeader(*data, TrackHeaderText{"", "", "", "5"}, kAppend);
  TextToTrackHeader(*data, TrackHeaderText{"", "", "", "2"}, kAppend);
  std::int32_t p = 0;
  // The p of 0 becomes 1, and point 1 of segment 2 goes to slot 6 + 1 - 1 = 6, in the D300 and the
  // D301 table alike.
  ASSERT_EQ(TextToTrackPoint(*data, TrackPointText{"35.5", "139.5", "100", "true", "12.5", ""}, 2, p), 1);
  EXPECT_EQ(p, 1);
  EXPECT_DOUBLE_EQ(data->trkD301[6].lat, 35.5);  // segment 2 starts at slot 6
  EXPECT_DOUBLE_EQ(data->trkD300[6].time, 100);
  EXPECT_TRUE(data->trkD300[6].new_trk);
  EXPECT_EQ(data->trkD301[6].alt, 12.5f);
  EXPECT_EQ(data->trkD301[6].dpth, kMissingValue);  // an empty depth is a missing one

  // The text comes back in one fixed form: "true" as "True", and the missing depth as 1E+25
  // although it went in empty.
  EXPECT_EQ(TrackPointToText(*data, d301, 2, 1), (TrackPointText{"35.5", "139.5", "100", "True", "12.5", "1E+25"}));
  // D300 points have no altitude or depth, so both fields are empty even though the D301 record
  // holds them.
  EXPECT_EQ(TrackPointToText(*data, Selection("", "", "D300", ""), 2, 1),
            (TrackPointText{"35.5", "139.5", "100", "True", "", ""}));
  EXPECT_EQ(TrackPointToText(*data, Selection("", "", "", ""), 2, 1), TrackPointText{});
  EXPECT_EQ(TrackPointToText(*data, d301, 3, 1), TrackPointText{});
}

TEST(TrackPointText, LastSlot) {
  auto data = std::make_unique<InternalData>();
  ClearTracks(*data, Selection("", "", "D301", "D310"));
  // A segment of 29999 points reaches exactly to the last slot.
  TextToTrackHeader(*data, TrackHeaderText{"", "", "", "29999"}, kAppend);
  std::int32_t last = 29999;
  EXPECT_EQ(TextToTrackPoint(*data, TrackPointText{}, 1, last), 29999);
  std::int32_t beyond = 30000;
  EXPECT_EQ(TextToTrackPoint(*data, TrackPointText{}, 1, beyond), kNotStored);
  std::int32_t first = 1;
  EXPECT_EQ(TextToTrackPoint(*data, TrackPointText{}, 2, first), kNotStored);  // segment 2 starts at 30000
}

// Routes and tracks of every layout to text, into a fresh store, and back.
TEST(RouteTrackRoundTrip, EveryLayout) {
  // The source is filled through its records, not through text, so the reading functions get
  // values that the storing functions did not shape.
  auto source = std::make_unique<InternalData>();
  source->RouteIndex.RouteCount = 1;
  source->RouteIndex.PointCount[1] = 1;
  source->rteD201[1] = RouteHeaderD201{12, "NIKKO               "};
  source->rteD202[1] = RouteHeaderD202{"日光 TRIP"};
  RouteLinkD210 link = DefaultRouteLink();
  link.link_class = 3;
  link.subclass[2] = 200;
  link.ident = "R120";
  source->Link(1, 1) = link;
  WaypointD108 point = DefaultWaypointD108();
  // Characters outside ASCII have to survive both directions, in the waypoint as well as in the
  // names of route and track.
  point.ident = "東照宮";
  point.lat = 36.758;
  point.lon = 139.599;
  source->wptD108[RouteSlot(1, 1)] = point;
  source->TrackIndex.SegmentCount = 1;
  source->TrackIndex.SegmentStart[1] = 1;
  source->TrackIndex.SegmentPoints[1] = 2;
  source->trkHdr[1] = TrackHeaderD310{false, 5, "日光"};
  source->trkD300[1] = TrackPointD300{36.75, 139.6, 1e9, true};
  source->trkD300[2] = TrackPointD300{36.7501, 139.6002, 1e9 + 5, false};
  // One point has a missing depth and the other a real one, so both forms make the trip.
  source->trkD301[1] = TrackPointD301{36.75, 139.6, 1e9, 634.5f, kMissingValue, true};
  source->trkD301[2] = TrackPointD301{36.7501, 139.6002, 1e9 + 5, 635.25f, 2.5f, false};

  struct Layouts {
    const char* header;
    const char* link;
    const char* point;
    const char* trackHeader;
  };
  // The first set has neither link nor track header layout, the second has both, so the trip is
  // made with those fields empty and with them filled.
  for (const Layouts& l : {Layouts{"D201", "", "D300", ""}, Layouts{"D202", "D210", "D301", "D310"}}) {
    const ProtocolSelection sel = Selection(l.header, l.link, l.point, l.trackHeader);
    auto fresh = std::make_unique<InternalData>();
    // The fresh store is prepared and given its headers before any track point, since the slot of
    // a point follows from the start of its segment.
    ClearTracks(*fresh, sel);
    const RouteHeaderText h = RouteHeaderToText(*source, sel, 1);
    ASSERT_EQ(TextToRouteHeader(*fresh, h, kAppend), 1);
    const RoutePointText rp = RoutePointToText(*source, sel, 1, 1);
    std::int32_t p = 0;
    ASSERT_EQ(TextToRoutePoint(*fresh, rp, 1, p), 1);
    const TrackHeaderText th = TrackHeaderToText(*source, sel, 1);
    ASSERT_EQ(TextToTrackHeader(*fresh, th, kAppend), 1);
    for (std::int32_t i = 1; i <= 2; ++i) {
      std::int32_t q = i;
      ASSERT_EQ(TextToTrackPoint(*fresh, TrackPointToText(*source, sel, 1, i), 1, q), i);
    }

    // Texts are compared, not records: under the first set, fields its layouts lack are empty in
    // the text, and their stored defaults may differ from the source.
    EXPECT_EQ(RouteHeaderToText(*fresh, sel, 1), h) << l.header;
    EXPECT_EQ(RoutePointToText(*fresh, sel, 1, 1), rp) << l.header;
    EXPECT_EQ(TrackHeaderToText(*fresh, sel, 1), th) << l.point;
    for (std::int32_t i = 1; i <= 2; ++i) {
      EXPECT_EQ(TrackPointToText(*fresh, sel, 1, i), TrackPointToText(*source, sel, 1, i)) << l.point;
    }
  }
}

}  // namespace
