// What the map shows, taken out of InternalData once: waypoints with their
// idents, routes and track segments as lines, every position already in the
// map's projection so that drawing it again (a zoom, a pan) projects nothing.
#pragma once

#include <string>
#include <vector>

#include "map/projection.h"

namespace tess::map {

struct MapWaypoint {
  MapPoint at;
  std::string ident;  // without the padding of fixed-width layouts
};

using MapLine = std::vector<MapPoint>;

struct MapData {
  std::vector<MapWaypoint> waypoints;
  std::vector<MapLine> routes;  // route by route, points in their order
  std::vector<MapLine> tracks;  // one line per track segment

  bool empty() const { return waypoints.empty() && routes.empty() && tracks.empty(); }
};

}  // namespace tess::map
