// The largest data set the receivers hold (1999 waypoints, 79 routes of 99
// points, 29999 track points in 30 segments), or a part of it, stored into
// InternalData through the import's record converters as a file would be:
// Japanese names on every other waypoint, comments, times and altitudes.
#pragma once

#include <algorithm>
#include <string>

#include "data/internal_data.h"
#include "formats/record_text.h"

namespace tess::support {

struct Sizes {
  int waypoints, routes, routePoints, segments, trackPoints;
  int Lines() const { return waypoints + routes * (1 + routePoints) + segments + trackPoints; }
};

inline constexpr Sizes kLargestSet{1999, 79, 99, 30, 29999};

inline formats::WaypointText LargestSetWaypoint(int i) {
  using namespace formats;
  WaypointText w;
  w[wpt::ident] = w[wpt::idents] = (i % 2 ? "東京" : "WPT") + std::to_string(i);
  w[wpt::cmnt] = w[wpt::comment] = "コメント " + std::to_string(i);
  w[wpt::lat] = std::to_string(35.0 + i * 1e-4);
  w[wpt::lon] = std::to_string(139.0 + i * 7e-5);
  return w;
}

inline void Fill(InternalData& d, const Sizes& s) {
  using namespace formats;
  for (int i = 1; i <= s.waypoints; ++i) TextToWaypoint(d, LargestSetWaypoint(i), kAppend);
  for (int r = 1; r <= s.routes; ++r) {
    const std::int32_t route =
        TextToRouteHeader(d, {std::to_string(r), "ルート" + std::to_string(r), std::to_string(s.routePoints)}, kAppend);
    for (std::int32_t p = 1; p <= s.routePoints; ++p) {
      RoutePointText rp;
      rp.waypoint = LargestSetWaypoint(r * 100 + p);
      std::int32_t point = p;
      TextToRoutePoint(d, rp, route, point);
    }
  }
  const int perSegment = (s.trackPoints + s.segments - 1) / s.segments;
  int left = s.trackPoints;
  for (int t = 1; t <= s.segments; ++t) {
    const int n = std::min(perSegment, left);
    left -= n;
    const std::int32_t seg = TextToTrackHeader(d, {"True", "0", "TRK" + std::to_string(t), std::to_string(n)}, kAppend);
    for (std::int32_t p = 1; p <= n; ++p) {
      const int k = t * perSegment + p;
      TrackPointText tp{std::to_string(35.5 + k * 1e-5), std::to_string(139.5 + k * 1e-5),
                        std::to_string(600000000 + k * 5), p == 1 ? "True" : "False", "12.5", ""};
      std::int32_t point = p;
      TextToTrackPoint(d, tp, seg, point);
    }
  }
}

}  // namespace tess::support
