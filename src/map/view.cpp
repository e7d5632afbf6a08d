/*
 * Computes views as values: FitAll derives one from the bounds of the projected points, while
 * ZoomAt and PanBy return a changed copy of the view they get. FitAll and ZoomAt clamp the scale
 * to its limits; PanBy keeps it.
 */
#include "map/view.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tess::map {
namespace {

// Starts inverted, so the first Add sets all four sides and a box without points reads as empty.
struct Bounds {
  double minX = std::numeric_limits<double>::infinity(), maxX = -std::numeric_limits<double>::infinity();
  double minY = minX, maxY = maxX;

  void Add(MapPoint p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
};

Bounds DataBounds(const MapData& data) {
  Bounds b;
  for (const MapWaypoint& w : data.waypoints) b.Add(w.at);
  for (const auto* lines : {&data.routes, &data.tracks})
    for (const MapLine& line : *lines)
      for (MapPoint p : line) b.Add(p);
  return b;
}

Bounds JapanBounds() {
  Bounds b;
  b.Add(Project({30.0, 129.0}));
  b.Add(Project({45.6, 146.0}));
  return b;
}

}  // namespace

View FitAll(const MapData& data, int width, int height) {
  Bounds b = DataBounds(data);
  if (b.empty()) b = JapanBounds();
  View v;
  v.width = width;
  v.height = height;
  v.centre = {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
  const double spanX = std::max(b.maxX - b.minX, kMinFitSpan);
  const double spanY = std::max(b.maxY - b.minY, kMinFitSpan);
  const double roomX = std::max(width - 2 * kFitMargin, 1.0);
  const double roomY = std::max(height - 2 * kFitMargin, 1.0);
  // The tighter axis decides: 880 x 680 pixels leave 800 x 600, so a span of 10 by 10 degrees gets
  // scale 60, not 80.
  v.scale = std::clamp(std::min(roomX / spanX, roomY / spanY), kMinScale, kMaxScale);
  return v;
}

View ZoomAt(const View& view, double factor, Pixel fixed) {
  if (!(factor > 0) || !std::isfinite(factor)) return view;
  View v = view;
  const MapPoint under = view.ToMap(fixed);
  // Clamped before the centre is computed, so at a limit the view stays put instead of drifting.
  v.scale = std::clamp(view.scale * factor, kMinScale, kMaxScale);
  // The place under the pointer stays under it.
  v.centre = {under.x - (fixed.x - v.width / 2.0) / v.scale, under.y + (fixed.y - v.height / 2.0) / v.scale};
  return v;
}

View PanBy(const View& view, double dx, double dy) {
  View v = view;
  v.centre = {view.centre.x - dx / view.scale, view.centre.y + dy / view.scale};
  return v;
}

}  // namespace tess::map
