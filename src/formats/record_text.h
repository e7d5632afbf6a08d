// Text records: one text per field of the richest Garmin layout of each kind,
// so that one record carries any layout. Every writer of a text format turns
// InternalData into these first, and every reader stores through them.
//
// To text: read from the table of the layout ProtocolSelection names; fields
// that layout lacks get fixed defaults. From text: write the tables of every
// layout at once, keep the counts and enforce the capacities. A record that
// cannot be stored whole is refused with kNotStored and nothing is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/internal_data.h"
#include "data/protocol_selection.h"

namespace tess::formats {

// The one failure result of the stores: the record was not stored.
inline constexpr std::int32_t kNotStored = -9999;
// A position of kAppend stores after the last record.
inline constexpr std::int32_t kAppend = -1;

// Positions of the 39 texts of a WaypointText.
namespace wpt {
inline constexpr std::size_t ident = 0;
inline constexpr std::size_t lat = 1;  // degrees, WGS84
inline constexpr std::size_t lon = 2;
inline constexpr std::size_t cmnt = 3;
inline constexpr std::size_t smbl = 4;
inline constexpr std::size_t dspl = 5;
inline constexpr std::size_t dst = 6;
inline constexpr std::size_t color = 7;
inline constexpr std::size_t wpt_class = 8;
inline constexpr std::size_t attr = 9;
// subclass k (1..18) is at position 9 + k
constexpr std::size_t subclass(std::size_t k) { return 9 + k; }
inline constexpr std::size_t alt = 28;
inline constexpr std::size_t dpth = 29;
inline constexpr std::size_t dist = 30;
inline constexpr std::size_t state = 31;
inline constexpr std::size_t cc = 32;
inline constexpr std::size_t idents = 33;   // variable-length identifier
inline constexpr std::size_t comment = 34;  // variable-length comment
inline constexpr std::size_t facility = 35;
inline constexpr std::size_t city = 36;
inline constexpr std::size_t addr = 37;
inline constexpr std::size_t cross_road = 38;
inline constexpr std::size_t kCount = 39;
}  // namespace wpt

// ident/cmnt carry the fixed-width texts of D103/D104/D107, idents/comment the
// variable ones of D108; conversion to text fills both pairs.
struct WaypointText {
  std::array<std::string, wpt::kCount> fields;

  std::string& operator[](std::size_t i) { return fields[i]; }
  const std::string& operator[](std::size_t i) const { return fields[i]; }
  bool operator==(const WaypointText&) const = default;
};

struct RouteHeaderText {
  std::string nmbr;         // route number
  std::string cmnt;         // route comment or name
  std::string rte_wpt_num;  // number of route points
  bool operator==(const RouteHeaderText&) const = default;
};

// The link that follows the point, then the point's waypoint.
struct RoutePointText {
  std::string link_class;
  std::array<std::string, 18> link_subclass;  // subclass 1..18 at [0..17]
  std::string link_ident;
  WaypointText waypoint;
  bool operator==(const RoutePointText&) const = default;
};

struct TrackHeaderText {
  std::string dspl;  // True / False
  std::string color;
  std::string trk_ident;
  std::string trk_pnt_num;
  bool operator==(const TrackHeaderText&) const = default;
};

struct TrackPointText {
  std::string lat;
  std::string lon;
  std::string time;     // Garmin seconds
  std::string new_trk;  // True / False
  std::string alt;
  std::string dpth;
  bool operator==(const TrackPointText&) const = default;
};

// Booleans in texts: written "True" / "False", read true exactly when the
// upper-cased text is "TRUE".
std::string BooleanText(bool value);
// The same text as a view, for a writer that only copies it.
std::string_view BooleanView(bool value);
bool TextIsTrue(std::string_view text);

// Waypoint slot `slot` of the current waypoint layout; all fields empty for an
// unknown layout.
WaypointText WaypointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot);
// The same into text, whose strings keep their room: a writer of many
// records fills one again and again.
void WaypointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot, WaypointText& text);
// The ident, lat, lon and cmnt of WaypointToText, with lat and lon as the
// numbers that function writes as GeneralNumber texts, for a writer that writes them in
// its own forms: ident and cmnt are its texts, and a waypoint that is not
// there has them empty and the numbers 0. Its strings keep their room.
struct WaypointPlace {
  std::string ident;
  std::string cmnt;
  double lat = 0;
  double lon = 0;
};
void WaypointPlaceToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot,
                            WaypointPlace& place);
// position kAppend: after the last waypoint; 1..1999: that slot; above 2000: a
// route point's slot, counts untouched. Returns the slot or kNotStored.
std::int32_t TextToWaypoint(InternalData& data, const WaypointText& text, std::int32_t position);

// TextToWaypoint in two steps, so that the reading, which depends on the text
// alone, can run on any thread and the storing in the order of the records.
struct WaypointRecords {
  WaypointD103 d103;
  WaypointD104 d104;
  WaypointD107 d107;
  WaypointD108 d108;
  bool inRange = false;  // every field fitted its layouts: the records may be stored
};
void ReadWaypointText(const WaypointText& text, WaypointRecords& records);
// ReadWaypointText for a reader that holds the texts where they stand in its
// line and has the coordinates as numbers already: lat and lon are what the
// numeric prefixes of the lat and lon texts would be (those two views go unread).
using WaypointFieldViews = std::array<std::string_view, wpt::kCount>;
void ReadWaypointValues(const WaypointFieldViews& text, double lat, double lon, WaypointRecords& records);
// Stores records (moved out of) as TextToWaypoint stores its text.
std::int32_t StoreWaypointRecords(InternalData& data, WaypointRecords& records, std::int32_t position);

RouteHeaderText RouteHeaderToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r);
// Returns the route used (1..79) or kNotStored.
std::int32_t TextToRouteHeader(InternalData& data, const RouteHeaderText& text, std::int32_t position);

RoutePointText RoutePointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r,
                                std::int32_t p);
void RoutePointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r, std::int32_t p,
                      RoutePointText& text);  // the same into text, as WaypointToText
// The WaypointPlaceToNumbers of the waypoint of RoutePointToText.
void RoutePointPlaceToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t r, std::int32_t p,
                              WaypointPlace& place);
// A p of 0 becomes 1 (and so does the caller's). Returns p or kNotStored.
// The route's point count is left as it is: it is the header's, or the
// caller's through SetRoutePointCount.
std::int32_t TextToRoutePoint(InternalData& data, const RoutePointText& text, std::int32_t r, std::int32_t& p);
// TextToRoutePoint in two steps, as for the waypoints.
struct RoutePointRecords {
  RouteLinkD210 link;
  WaypointRecords waypoint;  // its inRange covers the link too
};
void ReadRoutePointText(const RoutePointText& text, RoutePointRecords& records);
// ReadRoutePointText as ReadWaypointValues reads the waypoint.
struct RoutePointFieldViews {
  std::string_view link_class;
  std::array<std::string_view, 18> link_subclass;
  std::string_view link_ident;
  WaypointFieldViews waypoint;
};
void ReadRoutePointValues(const RoutePointFieldViews& text, double lat, double lon, RoutePointRecords& records);
std::int32_t StoreRoutePointRecords(InternalData& data, RoutePointRecords& records, std::int32_t r,
                                    std::int32_t& p);
// True when point p (a p of 0 is 1) has a place in a route.
bool RoutePointFits(std::int32_t p);
// The number of points route r holds, in both copies of the route index.
void SetRoutePointCount(InternalData& data, std::int32_t r, std::int32_t points);

TrackHeaderText TrackHeaderToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t);
// Returns the segment used (1..1536) or kNotStored.
std::int32_t TextToTrackHeader(InternalData& data, const TrackHeaderText& text, std::int32_t position);

TrackPointText TrackPointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t,
                                std::int32_t p);
void TrackPointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p,
                      TrackPointText& text);  // the same into text, as WaypointToText
// The lat and lon of TrackPointToText alone (the other texts empty), for a
// writer that needs only where a neighbouring point lies.
TrackPointText TrackPointPositionText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t,
                                      std::int32_t p);
// The numbers TrackPointToText writes as texts, for a writer that writes them
// in its own forms: lat, lon and time are written as GeneralNumber, alt and
// dpth as GeneralSingle, new_trk as BooleanText. A point that is not there
// has every text empty: present is false and the numbers 0. A layout without
// alt and dpth (D300) leaves their texts empty: heights is false.
struct TrackPointNumbers {
  bool present = false;
  bool heights = false;
  double lat = 0, lon = 0, time = 0;
  float alt = 0, dpth = 0;
  bool new_trk = false;
};
void TrackPointToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p,
                         TrackPointNumbers& numbers);
// Point p of segment t (1..1536); a p of 0 becomes 1 (and so does the
// caller's). Returns p or kNotStored.
std::int32_t TextToTrackPoint(InternalData& data, const TrackPointText& text, std::int32_t t, std::int32_t& p);
// TextToTrackPoint in two steps, as for the waypoints.
struct TrackPointRecord {
  TrackPointD301 point;
  bool inRange = false;
};
void ReadTrackPointText(const TrackPointText& text, TrackPointRecord& record);
// ReadTrackPointText for a reader that has its numbers already: lat, lon and
// time are what the numeric prefixes of the texts would be.
struct TrackPointValues {
  double lat = 0;
  double lon = 0;
  double time = 0;
  bool new_trk = false;
  std::string_view alt;
  std::string_view dpth;
};
void ReadTrackPointValues(const TrackPointValues& values, TrackPointRecord& record);
std::int32_t StoreTrackPointRecord(InternalData& data, const TrackPointRecord& record, std::int32_t t,
                                   std::int32_t& p);
// True when point p of segment t (a p of 0 is 1) has a slot in the track table.
bool TrackPointFits(const InternalData& data, std::int32_t t, std::int32_t p);
// The number of points segment t holds, in both copies of the track index.
void SetSegmentPointCount(InternalData& data, std::int32_t t, std::int32_t points);

}  // namespace tess::formats
