/*
 * Sizes the record tables once and later resets them in place to blank records. The clears pick a
 * table by layout name, ignoring case, so tables of other layouts keep their contents. Waypoints
 * and route points share one table: ClearWaypoints stops at slot 1999 and ClearRoutes starts at
 * 2000, so neither disturbs the other's records.
 */
#include "data/internal_data.h"

#include "text/chars.h"

namespace tess {

Subclass DefaultSubclass() {
  Subclass s{};
  for (std::size_t i = 6; i < s.size(); ++i) s[i] = 0xFF;
  return s;
}

// Sizes count the unused slot 0, so record numbers index the tables directly. links has 100 x 80 =
// 8000 entries, the last being Link(79, 99) at 7999.
InternalData::InternalData()
    : wptD103(kWaypointSlots),
      wptD104(kWaypointSlots),
      wptD107(kWaypointSlots),
      wptD108(kWaypointSlots),
      rteD201(kRouteSlots),
      rteD202(kRouteSlots),
      links(static_cast<std::size_t>(kLinkPoints) * kRouteSlots),
      trkD300(kTrackPointSlots),
      trkD301(kTrackPointSlots),
      trkHdr(kTrackHeaderSlots) {
  // Track point slot 0 is never used: the first segment of a fresh store starts
  // at slot 1, as it does after a clear, so a first import cannot write slot 0.
  TrackIndex = EmptyTrackIndex();
  TrackUploadIndex = EmptyTrackIndex();
}

TrackIndex EmptyTrackIndex() {
  TrackIndex index;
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

// alt and dpth start as kMissingValue because 0 would read as a real height or depth.
WaypointD108 DefaultWaypointD108() {
  WaypointD108 w;
  w.color = 255;
  w.attr = 0x60;
  w.smbl = 18;
  w.subclass = DefaultSubclass();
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

namespace {

// Resets the waypoint slots [first, last] of one layout's table to its defaults.
template <typename Record>
void ResetSlots(std::vector<Record>& table, int first, int last, const Record& value) {
  // Both ends are included, so last must be below the table's size.
  for (int i = first; i <= last; ++i) table[static_cast<std::size_t>(i)] = value;
}

// Applies fn(table, defaults) to the table of the named waypoint layout; false
// when the name is none of the four.
template <typename Fn>
bool WithWaypointTable(InternalData& data, const std::string& type, Fn&& fn) {
  // The comma discards fn's result and yields true, so callbacks may return nothing. Each branch
  // passes a different record type, hence the auto parameters of the callers' lambdas.
  if (text::EqualsNoCase(type, "D103")) return fn(data.wptD103, DefaultWaypointD103()), true;
  if (text::EqualsNoCase(type, "D104")) return fn(data.wptD104, DefaultWaypointD104()), true;
  if (text::EqualsNoCase(type, "D107")) return fn(data.wptD107, DefaultWaypointD107()), true;
  if (text::EqualsNoCase(type, "D108")) return fn(data.wptD108, DefaultWaypointD108()), true;
  return false;
}

}  // namespace

void ClearWaypoints(InternalData& data, const ProtocolSelection& sel, std::string& dataType) {
  // Written through the reference, so the caller also learns which layout was cleared.
  if (dataType.empty()) dataType = sel.WaypointType;
  WithWaypointTable(data, dataType, [](auto& table, const auto& defaults) {
    ResetSlots(table, 0, kMaxWaypoints, defaults);
  });
  data.WaypointCount = 0;
  data.WaypointUploadCount = 0;
}

void ClearRoutes(InternalData& data, const ProtocolSelection& sel) {
  const bool d210 = text::EqualsNoCase(sel.RouteLinkType, "D210");
  for (int r = 0; r < kRouteSlots; ++r) {
    if (text::EqualsNoCase(sel.RouteHeaderType, "D201")) {
      data.rteD201[static_cast<std::size_t>(r)] = RouteHeaderD201{0, std::string(20, ' ')};
    } else if (text::EqualsNoCase(sel.RouteHeaderType, "D202")) {
      data.rteD202[static_cast<std::size_t>(r)] = RouteHeaderD202{};
    }
    if (d210) {
      for (int p = 0; p < kLinkPoints; ++p) data.Link(r, p) = DefaultRouteLink();
    }
    WithWaypointTable(data, sel.WaypointType, [r](auto& table, const auto& defaults) {
      // Route 3 covers slots 2300 to 2399, and route 79 ends at 9999, the table's last slot; more
      // routes or points would need a larger kWaypointSlots.
      ResetSlots(table, RouteSlot(r, 0), RouteSlot(r, kLinkPoints - 1), defaults);
    });
  }
  // A fresh index also zeroes PointCount for every route.
  data.RouteIndex = RouteIndex{};
  data.RouteUploadIndex = RouteIndex{};
}

void ClearTracks(InternalData& data, const ProtocolSelection& sel) {
  if (text::EqualsNoCase(sel.TrackPointType, "D300")) {
    for (int i = 1; i <= kMaxTrackPoints; ++i) data.trkD300[static_cast<std::size_t>(i)] = TrackPointD300{};
  } else if (text::EqualsNoCase(sel.TrackPointType, "D301")) {
    for (int i = 1; i <= kMaxTrackPoints; ++i) data.trkD301[static_cast<std::size_t>(i)] = TrackPointD301{};
  }
  // Headers are reset whatever the point layout, even when neither branch above matched.
  for (int i = 1; i <= kMaxTrackHeaders; ++i) data.trkHdr[static_cast<std::size_t>(i)] = TrackHeaderD310{true, 0, {}};
  // A plain TrackIndex{} would leave SegmentStart at 0, the unused slot.
  data.TrackIndex = EmptyTrackIndex();
  data.TrackUploadIndex = EmptyTrackIndex();
}

}  // namespace tess
