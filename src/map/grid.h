// The latitude/longitude grid and the scale bar of a view: round steps of
// degrees, minutes and seconds at least a set distance apart, labelled as
// people read them (35°30′N), and a bar of a round length in metres.
#pragma once

#include <string>
#include <vector>

#include "map/view.h"

namespace tess::map {

// Grid lines are at least this far apart on screen.
inline constexpr double kMinGridSpacing = 80;
// The scale bar is at most this long.
inline constexpr double kMaxScaleBar = 120;

struct GridLine {
  double pixel = 0;    // x of a meridian, y of a parallel
  std::string label;   // "139°45′E", "35°30′15″N"
};

struct Grid {
  double stepDegrees = 0;
  std::vector<GridLine> meridians;  // west to east
  std::vector<GridLine> parallels;  // north to south
};

Grid GridOf(const View& view);

// The label of a grid line at value degrees, latitude or longitude, on a grid
// of stepDegrees: as few places as the step needs.
std::string GridLabel(double value, double stepDegrees, bool latitude);

struct ScaleBar {
  double pixels = 0;
  std::string label;  // "500 m", "2 km"
};

// The bar for the scale at the centre of the view.
ScaleBar ScaleBarOf(const View& view);

}  // namespace tess::map
