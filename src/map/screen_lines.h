// A line of the map as the polylines to draw in a view: in pixels, cut to the
// window (and a little around it), and thinned to the points that move the
// pen at least a given distance. Thirty thousand track points fitted into a
// window become a few thousand, and a line far outside costs nothing.
#pragma once

#include <vector>

#include "map/view.h"

namespace tess::map {

// How far beyond the window lines are still drawn, so that wide pens and
// markers at the edge are whole.
inline constexpr double kClipPad = 16;

using ScreenLine = std::vector<Pixel>;

// The parts of line inside the view, each with at least two points; a point
// within minStep pixels of the last one kept is left out (the last point of a
// part always stays). A line of one point inside gives one part of one point.
std::vector<ScreenLine> ScreenLines(const MapLine& line, const View& view, double minStep);

// The length of the parts on screen, in pixels.
double ScreenLength(const std::vector<ScreenLine>& parts);

// Whether p lies in the view or within pad pixels of it.
bool InView(Pixel p, const View& view, double pad = kClipPad);

}  // namespace tess::map
