#include "map/map_source.h"

#include <algorithm>
#include <cmath>

#include "data/layout_tables.h"
#include "data/track_segments.h"
#include "text/chars.h"

namespace tess::map {
namespace {

bool Usable(double lat, double lon) { return std::isfinite(lat) && std::isfinite(lon); }

// An ident as people read it: a fixed-width ident ends at its NUL, as on the
// receiver, and its padding goes.
std::string ShownIdent(const std::string& ident) { return text::Trim(std::string_view(ident).substr(0, ident.find('\0'))); }

// Until a receiver or a file's device line has chosen the layouts, an import
// fills the tables of every layout alike; the map reads the fullest of them.
Layout LayoutOr(Layout chosen, Layout fullest) { return chosen == Layout::None ? fullest : chosen; }

std::int32_t Bounded(std::int32_t n, std::int32_t most) { return std::clamp(n, 0, most); }

}  // namespace

MapData CollectMapData(const InternalData& data, const ProtocolSelection& sel) {
  MapData map;
  WithWaypointTable(data, LayoutOr(sel.WaypointType, Layout::D108), [&](const auto& table) {
    const std::int32_t count = Bounded(data.WaypointCount, kMaxWaypoints);
    map.waypoints.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto& w = table[static_cast<std::size_t>(i)];
      if (Usable(w.lat, w.lon)) map.waypoints.push_back({Project({w.lat, w.lon}), ShownIdent(w.ident)});
    }
    const std::int32_t routes = Bounded(data.RouteIndex.RouteCount, kMaxRoutes);
    for (std::int32_t r = 1; r <= routes; ++r) {
      MapLine line;
      const std::int32_t points = Bounded(data.RouteIndex.PointCount[static_cast<std::size_t>(r)], kMaxRoutePoints);
      for (std::int32_t p = 1; p <= points; ++p) {
        const auto& w = table[static_cast<std::size_t>(RouteSlot(r, p))];
        if (Usable(w.lat, w.lon)) line.push_back(Project({w.lat, w.lon}));
      }
      if (!line.empty()) map.routes.push_back(std::move(line));
    }
  });
  WithTrackPointTable(data, LayoutOr(sel.TrackPointType, Layout::D301), [&](const auto& table) {
    const TrackIndex& t = data.TrackIndex;
    const std::int32_t segments = SegmentsHeld(t);
    for (std::int32_t s = 0; s <= segments; ++s) {
      const SlotRange slots = SegmentSlots(t, s);
      MapLine line;
      line.reserve(static_cast<std::size_t>(slots.Count()));
      for (std::int32_t i = slots.first; i <= slots.last; ++i) {
        const auto& p = table[static_cast<std::size_t>(i)];
        if (Usable(p.lat, p.lon)) line.push_back(Project({p.lat, p.lon}));
      }
      if (!line.empty()) map.tracks.push_back(std::move(line));
    }
  });
  return map;
}

}  // namespace tess::map
