// Which part of the map a window shows: the projected point at its centre,
// the pixels per projected degree, and its size; fit-all, zoom and pan.
#pragma once

#include "map/map_data.h"

namespace tess::map {

struct Pixel {
  double x = 0, y = 0;  // from the top left corner, y down
};

// Zoom limits: the whole earth in a few hundred pixels, and a tenth of a
// metre per pixel.
inline constexpr double kMinScale = 0.5;
inline constexpr double kMaxScale = 1.2e6;
// Room left free around the data by fit-all, for the grid's labels, the
// idents and the scale bar.
inline constexpr double kFitMargin = 40;
// The smallest area fit-all shows (one waypoint alone), in projected degrees:
// about a kilometre.
inline constexpr double kMinFitSpan = 0.01;

struct View {
  MapPoint centre;
  double scale = 1;  // pixels per projected degree
  int width = 0, height = 0;

  Pixel ToPixel(MapPoint p) const {
    return {width / 2.0 + (p.x - centre.x) * scale, height / 2.0 - (p.y - centre.y) * scale};
  }
  MapPoint ToMap(Pixel p) const {
    return {centre.x + (p.x - width / 2.0) / scale, centre.y - (p.y - height / 2.0) / scale};
  }
};

// The view of width x height pixels that shows every point of data with the
// margin around it; without data, the main islands of Japan.
View FitAll(const MapData& data, int width, int height);

// Zoomed by factor (above 1 nearer) about the pixel `fixed`, which keeps
// showing the same place; the scale stays within its limits.
View ZoomAt(const View& view, double factor, Pixel fixed);

// The map moved with the pointer by dx, dy pixels.
View PanBy(const View& view, double dx, double dy);

}  // namespace tess::map
