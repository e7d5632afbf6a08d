// Records that cannot be stored whole are refused with kNotStored and leave
// the store exactly as it was: tables of every layout and every count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "formats/record_text.h"

namespace {

using namespace tess;
using namespace tess::formats;

// Everything a refused store could have touched, as text.
std::string Snapshot(const InternalData& d) {
  // The separator keeps neighbouring values apart, so that text moving from one field to the next
  // cannot leave the snapshot unchanged.
  std::string s;
  auto add = [&s](const std::string& t) { s += t + "|"; };
  // Storing a waypoint fills tables of several layouts at once, so each listed layout is read
  // back; a partial write may show in just one of them.
  for (const char* type : {"D103", "D104", "D107", "D108"}) {
    ProtocolSelection sel;
    sel.WaypointType = ParseLayout(type);
    // These are the slots the refusals aim at: the filled waypoint, the one an append would take,
    // and the waypoint of route point 1.
    for (std::int32_t slot : {1, 2, RouteSlot(1, 1)}) {
      for (const std::string& f : WaypointToText(d, sel, slot).fields) add(f);
    }
  }
  for (const char* header : {"D201", "D202"}) {
    ProtocolSelection sel;
    sel.RouteHeaderType = ParseLayout(header);
    sel.RouteLinkType = Layout::D210;
    // The fourth character tells the two rounds apart: D201 is read together with D300 track
    // points, D202 with D301.
    sel.TrackPointType = ParseLayout(header[3] == '1' ? "D300" : "D301");
    sel.TrackHeaderType = Layout::D310;
    const RouteHeaderText h = RouteHeaderToText(d, sel, 1);
    add(h.nmbr + h.cmnt + h.rte_wpt_num);
    const RoutePointText rp = RoutePointToText(d, sel, 1, 1);
    // Index 0 and index 17 are the first and last of the link's eighteen subclass bytes.
    add(rp.link_class + rp.link_ident + rp.link_subclass[0] + rp.link_subclass[17]);
    const TrackHeaderText th = TrackHeaderToText(d, sel, 1);
    add(th.dspl + th.color + th.trk_ident + th.trk_pnt_num);
    for (std::int32_t p : {1, 2}) {
      const TrackPointText tp = TrackPointToText(d, sel, 1, p);
      add(tp.lat + tp.lon + tp.time + tp.new_trk + tp.alt + tp.dpth);
    }
  }
  // Counts are read directly because the text functions return empty fields past the count. Entry
  // 2 of the arrays belongs to the second route or segment, which the refused headers would have
  // created.
  for (std::int32_t n : {d.WaypointCount, d.WaypointUploadCount, d.RouteIndex.RouteCount,
                         d.RouteUploadIndex.RouteCount, d.RouteUploadIndex.PointCount[2],
                         d.TrackIndex.SegmentCount, d.TrackUploadIndex.SegmentCount,
                         d.TrackUploadIndex.SegmentPoints[2], d.TrackUploadIndex.SegmentStart[2]}) {
    add(std::to_string(n));
  }
  return s;
}

// A store holding one waypoint, one route with one point and one segment with two points.
std::unique_ptr<InternalData> Filled() {
  // The steps build on each other: the headers come before their points, because the segment's
  // start decides where its track points go.
  auto d = std::make_unique<InternalData>();
  ProtocolSelection sel;
  sel.TrackPointType = Layout::D301;
  ClearTracks(*d, sel);
  WaypointText w;
  w[wpt::ident] = "KEEP";
  w[wpt::idents] = "KEEP";
  w[wpt::lat] = "35";
  EXPECT_EQ(TextToWaypoint(*d, w, kAppend), 1);
  EXPECT_EQ(TextToRouteHeader(*d, RouteHeaderText{"1", "KEEP", "1"}, kAppend), 1);
  RoutePointText rp;
  rp.link_ident = "KEEP";
  rp.waypoint = w;
  // The point number is passed by reference and may be changed by the call, so it needs a
  // variable. The loop below copies its counter for the same reason.
  std::int32_t p = 1;
  EXPECT_EQ(TextToRoutePoint(*d, rp, 1, p), 1);
  // The count of 2 gives segment 1 the slots 1 and 2, so a second segment would start at slot 3.
  EXPECT_EQ(TextToTrackHeader(*d, TrackHeaderText{"True", "1", "KEEP", "2"}, kAppend), 1);
  for (std::int32_t i = 1; i <= 2; ++i) {
    std::int32_t q = i;
    EXPECT_EQ(TextToTrackPoint(*d, TrackPointText{"35", "139", "1", "True", "1", "1"}, 1, q), i);
  }
  return d;
}

// The other fields stay empty, which a store accepts, so a refusal comes from the one field set
// here.
WaypointText WaypointWith(std::size_t field, const char* value) {
  WaypointText w;
  w[field] = value;
  return w;
}

// Takes a function rather than a field and value, because the field to spoil may lie in the link
// or in the nested waypoint.
RoutePointText RoutePointWith(std::function<void(RoutePointText&)> change) {
  RoutePointText rp;
  change(rp);
  return rp;
}

struct Refusal {
  const char* legend;
  // Makes one store call on the given data and returns its result, so a row can be run against a
  // store made just for it.
  std::function<std::int32_t(InternalData&)> store;
};

// The rows go just past the ranges of one byte, of 16 bits, and of single and double precision,
// then try unusable counts and numbers. Some aim at a filled slot, where old values could be
// overwritten; others append or use slot 2, where a count could grow. A segment of 2147483647
// points starting at slot 3 would end beyond 32 bits.
const Refusal kRefusals[] = {
    {"dspl of 300", [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::dspl, "300"), 1); }},
    {"negative dspl", [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::dspl, "-1"), 2); }},
    {"smbl above 65535", [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::smbl, "65536"), 1); }},
    {"color of 256", [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::color, "256"), kAppend); }},
    {"subclass 18 of 1000",
     [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::subclass(18), "1000"), 1); }},
    {"alt beyond single precision",
     [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::alt, "1E+39"), 1); }},
    {"dst beyond single precision",
     [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::dst, "-4e38"), 1); }},
    {"latitude beyond double precision",
     [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::lat, "1e400"), 1); }},
    {"a bad field at a route point's slot",
     [](InternalData& d) { return TextToWaypoint(d, WaypointWith(wpt::dspl, "300"), RouteSlot(1, 1)); }},
    {"route header nmbr of 256",
     [](InternalData& d) { return TextToRouteHeader(d, RouteHeaderText{"256", "X", "1"}, 2); }},
    {"route header with a negative point count",
     [](InternalData& d) { return TextToRouteHeader(d, RouteHeaderText{"1", "X", "-1"}, 2); }},
    {"route point whose waypoint is refused",
     [](InternalData& d) {
       // The link fields of this point are acceptable, so the row shows that the link is not
       // written when its waypoint is refused.
       std::int32_t p = 1;
       return TextToRoutePoint(d, RoutePointWith([](RoutePointText& rp) { rp.waypoint[wpt::smbl] = "70000"; }),
                               1, p);
     }},
    {"route point whose link subclass is refused",
     [](InternalData& d) {
       std::int32_t p = 1;
       // The reverse case: the waypoint would be accepted, but must stay unwritten because the
       // link is refused.
       return TextToRoutePoint(d, RoutePointWith([](RoutePointText& rp) { rp.link_subclass[0] = "300"; }), 1, p);
     }},
    {"route point with a negative p",
     [](InternalData& d) {
       // One above kNotStored, so that a p merely handed back could not pass for the expected
       // result.
       std::int32_t p = kNotStored + 1;
       return TextToRoutePoint(d, RoutePointText{}, 1, p);
     }},
    {"route point of a negative route",
     [](InternalData& d) {
       std::int32_t p = 1;
       // kNotStored is what a refused header returns; a caller that passes it on as the route
       // number must be refused again.
       return TextToRoutePoint(d, RoutePointText{}, kNotStored, p);
     }},
    {"trk_pnt_num that is no number",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "abc"}, 2); }},
    {"trk_pnt_num that is inf",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "inf"}, 2); }},
    {"trk_pnt_num beyond 32 bits",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "3e9"}, 2); }},
    {"trk_pnt_num whose segment would end past every slot number",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "2147483647"}, 2); }},
    {"empty trk_pnt_num", [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", ""}, 2); }},
    {"trk_pnt_num with trailing text",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "5 points"}, 2); }},
    {"negative trk_pnt_num",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "", "", "-5"}, 2); }},
    {"track header color of 256",
     [](InternalData& d) { return TextToTrackHeader(d, TrackHeaderText{"", "256", "", "5"}, 2); }},
    {"track point of segment 0",
     [](InternalData& d) {
       // A p of 0 is replaced by a real number, but a segment of 0 is not: it is refused.
       std::int32_t p = 1;
       return TextToTrackPoint(d, TrackPointText{}, 0, p);
     }},
    {"track point with a negative p",
     [](InternalData& d) {
       std::int32_t p = kNotStored + 1;
       return TextToTrackPoint(d, TrackPointText{}, 1, p);
     }},
    {"track point of a negative segment",
     [](InternalData& d) {
       std::int32_t p = 1;
       return TextToTrackPoint(d, TrackPointText{}, kNotStored, p);
     }},
    {"track point with alt beyond single precision",
     [](InternalData& d) {
       std::int32_t p = 1;
       // The largest single precision value is about 3.4028e38, so 3.5e38 is just too large while
       // the other fields are acceptable.
       return TextToTrackPoint(d, TrackPointText{"1", "1", "1", "", "3.5e38", ""}, 1, p);
     }},
};

TEST(Refusal, NothingIsWritten) {
  for (const Refusal& r : kRefusals) {
    // Each row gets a newly filled store, so damage done by one row cannot hide or cause a failure
    // in the next.
    auto data = Filled();
    const std::string before = Snapshot(*data);
    EXPECT_EQ(r.store(*data), kNotStored) << r.legend;
    // The result alone is not enough: a call could report a refusal after it had already written
    // part of the record.
    EXPECT_EQ(Snapshot(*data), before) << r.legend;
  }
}

// The same fields at the edge of their range are stored.
TEST(Refusal, EdgesOfTheRangesAreStored) {
  // Starts from an empty store, since here the written values themselves are checked.
  auto data = std::make_unique<InternalData>();
  WaypointText w;
  w[wpt::dspl] = "255";
  w[wpt::smbl] = "65535";
  w[wpt::alt] = "3.4e38";
  w[wpt::color] = "254.5";  // halves to even: 254
  ASSERT_EQ(TextToWaypoint(*data, w, 1), 1);
  EXPECT_EQ(data->wptD108[1].dspl, 255);
  EXPECT_EQ(data->wptD108[1].smbl, -1);  // 65535 is FF FF on the wire
  // The same call fills the D103 record, whose symbol reads 255 where the D108 one reads -1.
  EXPECT_EQ(data->wptD103[1].smbl, 255);
  EXPECT_EQ(data->wptD108[1].color, 254);
  // Spaces around the number and a leading plus sign are accepted, unlike the trailing text of the
  // refused "5 points". Storing at 1 again replaces the count.
  EXPECT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", " 5 "}, 1), 1);
  EXPECT_EQ(data->TrackIndex.SegmentPoints[1], 5);
  EXPECT_EQ(TextToTrackHeader(*data, TrackHeaderText{"", "", "", "+6"}, 1), 1);
  EXPECT_EQ(data->TrackIndex.SegmentPoints[1], 6);
}

}  // namespace
