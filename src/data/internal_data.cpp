/*
 * Sets up an empty store and clears it again. The Default functions build blank records, the
 * ClearedRecord specialisations tie one to each record type, and ResetSlots copies it over a range
 * of slots. The Clear functions pick tables by the layouts they are given, then reset the counts
 * or indexes, so they must run with the layouts the data was stored under.
 */
#include "data/internal_data.h"

#include "data/layout_tables.h"

namespace tess {

Subclass DefaultSubclass() {
  Subclass s{};
  for (std::size_t i = 6; i < s.size(); ++i) s[i] = 0xFF;
  return s;
}

// Tables stay unbuilt here, and a slot first reached without a clear is only value-initialised:
// its D103 ident is empty rather than six spaces.
InternalData::InternalData() {
  // Track point slot 0 is never used: the first segment of a fresh store starts
  // at slot 1, as it does after a clear, so a first import cannot write slot 0.
  TrackIndex = EmptyTrackIndex();
  TrackUploadIndex = EmptyTrackIndex();
}

TrackIndex EmptyTrackIndex() {
  TrackIndex index;
  // Segment 0 gets start 1 too, so with its count of 0 the segment after it begins at slot 1.
  index.SegmentStart.fill(1);
  return index;
}

WaypointD103 DefaultWaypointD103() {
  WaypointD103 w;
  w.ident = std::string(6, ' ');
  w.cmnt = std::string(40, ' ');
  return w;
}

WaypointD104 DefaultWaypointD104() {
  WaypointD104 w;
  w.ident = std::string(6, ' ');
  w.cmnt = std::string(40, ' ');
  w.smbl = 18;
  return w;
}

WaypointD107 DefaultWaypointD107() {
  WaypointD107 w;
  w.ident = std::string(6, ' ');
  w.cmnt = std::string(40, ' ');
  return w;
}

WaypointD108 DefaultWaypointD108() {
  WaypointD108 w;
  w.color = 255;
  w.attr = 0x60;
  w.smbl = 18;
  w.subclass = DefaultSubclass();
  // Zero would read as a real altitude or depth.
  w.alt = kMissingValue;
  w.dpth = kMissingValue;
  w.state = "  ";
  w.cc = "  ";
  return w;
}

RouteLinkD210 DefaultRouteLink() {
  RouteLinkD210 l;
  l.subclass = DefaultSubclass();
  return l;
}

template <> WaypointD103 ClearedRecord<WaypointD103>() { return DefaultWaypointD103(); }
template <> WaypointD104 ClearedRecord<WaypointD104>() { return DefaultWaypointD104(); }
template <> WaypointD107 ClearedRecord<WaypointD107>() { return DefaultWaypointD107(); }
template <> WaypointD108 ClearedRecord<WaypointD108>() { return DefaultWaypointD108(); }
template <> RouteHeaderD201 ClearedRecord<RouteHeaderD201>() { return RouteHeaderD201{0, std::string(20, ' ')}; }
template <> RouteHeaderD202 ClearedRecord<RouteHeaderD202>() { return RouteHeaderD202{}; }
template <> RouteLinkD210 ClearedRecord<RouteLinkD210>() { return DefaultRouteLink(); }
template <> TrackPointD300 ClearedRecord<TrackPointD300>() { return TrackPointD300{}; }
template <> TrackPointD301 ClearedRecord<TrackPointD301>() { return TrackPointD301{}; }
template <> TrackHeaderD310 ClearedRecord<TrackHeaderD310>() { return TrackHeaderD310{true, 0, {}}; }

namespace {

// Resets slots [first, last] of one layout's table to what a clear leaves.
template <typename Table>
void ResetSlots(Table& table, int first, int last) {
  const auto cleared = ClearedRecord<typename Table::value_type>();
  // Indexing builds a table not yet reached, so a clear also takes its memory.
  for (int i = first; i <= last; ++i) table[static_cast<std::size_t>(i)] = cleared;
}

}  // namespace

void ClearWaypoints(InternalData& data, Layout layout) {
  // Stops at 1999 because route points share this table from slot 2000 up.
  WithWaypointTable(data, layout, [](auto& table) { ResetSlots(table, 0, kMaxWaypoints); });
  data.WaypointCount = 0;
  data.WaypointUploadCount = 0;
}

void ClearRoutes(InternalData& data, const ProtocolSelection& sel) {
  WithRouteHeaderTable(data, sel.RouteHeaderType, [](auto& table) { ResetSlots(table, 0, kRouteSlots - 1); });
  if (sel.RouteLinkType == Layout::D210) ResetSlots(data.links, 0, static_cast<int>(data.links.size()) - 1);
  WithWaypointTable(data, sel.WaypointType, [](auto& table) {
    // Runs from RouteSlot(0, 0) = 2000 to RouteSlot(79, 99) = 9999, the last slot, and leaves the
    // waypoints below alone.
    for (int r = 0; r < kRouteSlots; ++r) ResetSlots(table, RouteSlot(r, 0), RouteSlot(r, kLinkPoints - 1));
  });
  data.RouteIndex = RouteIndex{};
  data.RouteUploadIndex = RouteIndex{};
}

void ClearTracks(InternalData& data, const ProtocolSelection& sel) {
  WithTrackPointTable(data, sel.TrackPointType, [](auto& table) { ResetSlots(table, 1, kMaxTrackPoints); });
  // Headers have a single table, so they are reset whatever TrackHeaderType says.
  ResetSlots(data.trkHdr, 1, kMaxTrackHeaders);
  data.TrackIndex = EmptyTrackIndex();
  data.TrackUploadIndex = EmptyTrackIndex();
}

}  // namespace tess
