// InternalData: the one in-memory store of waypoints, routes and the track log,
// a fixed table per record layout, zero-filled, its memory taken when the table
// is first written. The layout in use is the one ProtocolSelection names; the
// other tables keep what they held.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/protocol_selection.h"
#include "data/records.h"
#include "data/slot_table.h"

namespace tess {

inline constexpr int kWaypointSlots = 10000;     // 0 unused, 1..1999 waypoints, 2000.. route points
inline constexpr int kMaxWaypoints = 1999;
inline constexpr int kRouteSlots = 80;           // route 0 unused
inline constexpr int kMaxRoutes = 79;
inline constexpr int kLinkPoints = 100;          // links addressed by point 0..99
inline constexpr int kMaxRoutePoints = 99;
inline constexpr int kTrackPointSlots = 30000;   // slot 0 unused
inline constexpr int kMaxTrackPoints = 29999;
inline constexpr int kTrackHeaderSlots = 1537;   // slot 0 unused
inline constexpr int kMaxTrackHeaders = 1536;
inline constexpr int kMaxSegments = 1536;        // besides segment 0

// The slot of point p (1..99) of route r (1..79) in the waypoint tables.
constexpr std::int32_t RouteSlot(std::int32_t r, std::int32_t p) { return 2000 + 100 * r + p; }

struct RouteIndex {
  std::int32_t RecordCount = 0;  // records of the last route transfer
  std::int32_t RouteCount = 0;   // routes in slots 1..RouteCount
  std::array<std::int32_t, kRouteSlots> PointCount{};
};

struct TrackIndex {
  std::int32_t RecordCount = 0;   // records of the last track transfer
  std::int32_t SegmentCount = 0;  // segments opened by new_trk; segment 0 is not counted
  std::array<std::int32_t, kTrackHeaderSlots> SegmentPoints{};
  std::array<std::int32_t, kTrackHeaderSlots> SegmentStart{};
};

struct InternalData {
  InternalData();

  template <typename Record>
  using WaypointTable = SlotTable<Record, kWaypointSlots>;
  template <typename Record>
  using RouteHeaderTable = SlotTable<Record, kRouteSlots>;
  template <typename Record>
  using TrackPointTable = SlotTable<Record, kTrackPointSlots>;

  WaypointTable<WaypointD103> wptD103;
  WaypointTable<WaypointD104> wptD104;
  WaypointTable<WaypointD107> wptD107;
  WaypointTable<WaypointD108> wptD108;

  RouteHeaderTable<RouteHeaderD201> rteD201;
  RouteHeaderTable<RouteHeaderD202> rteD202;
  SlotTable<RouteLinkD210, static_cast<std::size_t>(kLinkPoints) * kRouteSlots> links;  // see Link()

  TrackPointTable<TrackPointD300> trkD300;
  TrackPointTable<TrackPointD301> trkD301;
  SlotTable<TrackHeaderD310, kTrackHeaderSlots> trkHdr;

  std::int32_t WaypointCount = 0;
  std::int32_t WaypointUploadCount = 0;
  tess::RouteIndex RouteIndex;
  tess::RouteIndex RouteUploadIndex;
  tess::TrackIndex TrackIndex;
  tess::TrackIndex TrackUploadIndex;

  // The link record after point p (0..99) of route r (0..79).
  RouteLinkD210& Link(int r, int p) { return links[static_cast<std::size_t>(r * kLinkPoints + p)]; }
  const RouteLinkD210& Link(int r, int p) const { return links[static_cast<std::size_t>(r * kLinkPoints + p)]; }
};

// A track index with nothing in it: every count 0, and every segment starting
// at slot 1, the first slot a track point may use.
TrackIndex EmptyTrackIndex();

// Field defaults applied by the clear operations.
WaypointD103 DefaultWaypointD103();
WaypointD104 DefaultWaypointD104();
WaypointD107 DefaultWaypointD107();
WaypointD108 DefaultWaypointD108();
RouteLinkD210 DefaultRouteLink();

// Resets waypoint slots 0..1999 of the layout (the current one is
// sel.WaypointType) and both waypoint counts. A layout that is no waypoint
// layout clears no slot but resets the counts.
void ClearWaypoints(InternalData& data, Layout layout);

// Resets every route header, link (when RouteLinkType is D210) and route point
// of the current layouts, and both route indexes.
void ClearRoutes(InternalData& data, const ProtocolSelection& sel);

// Resets track point slots 1..29999 of the current point layout, every header
// (dspl true) and both track indexes (SegmentStart 1).
void ClearTracks(InternalData& data, const ProtocolSelection& sel);

}  // namespace tess
