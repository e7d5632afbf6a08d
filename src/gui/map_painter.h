// Draws the map of MapData in a view on any paint device: the window's
// widget, an image for a PNG. White ground, a grey grid of degrees and
// minutes, each track segment in a colour of its own, routes as dark lines
// with their points, waypoints as black dots with their idents, and the scale
// bar at the bottom left.
#pragma once

#include <QColor>
#include <QPainter>
#include <cstddef>

#include "map/map_data.h"
#include "map/view.h"

namespace tess::gui {

inline const QColor kMapGround{255, 255, 255};
inline const QColor kWaypointColour{0, 0, 0};
inline const QColor kRouteColour{40, 60, 90};

// The colour of track segment `segment` (0 the first drawn).
QColor TrackColour(std::size_t segment);

void PaintMap(QPainter& painter, const map::MapData& data, const map::View& view);

}  // namespace tess::gui
