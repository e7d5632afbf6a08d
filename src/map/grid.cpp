/*
 * Works out the grid lines and the scale bar for a map view, with their labels. GridOf picks a
 * step from a fixed table by its width in pixels, places lines at multiples of it and labels them
 * through GridLabel. ScaleBarOf separately finds a round length that fits the bar's limit.
 */
#include "map/grid.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace tess::map {
namespace {

// Grid steps in tenths of an arc second, from a tenth of a second to 30°.
constexpr std::array<std::int64_t, 24> kSteps = {
    1,     2,     5,     10,    20,    50,     100,    150,    300,    600,    1200,   3000,
    6000,  9000,  18000, 36000, 72000, 180000, 360000, 540000, 720000, 900000, 1080000, 1800000};
constexpr double kTenthsPerDegree = 36000;
// More lines than this a view cannot need; it keeps a degenerate view cheap.
constexpr int kMaxLines = 400;

std::string TwoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Works in whole tenths of a second so that rounding cannot produce 60 minutes or seconds. The
// step decides which parts appear: 35.5 with a step of 0.5 gives tenths 1278000 and step 18000,
// hence 35°30′N without seconds.
std::string GridLabel(double value, double stepDegrees, bool latitude) {
  const auto tenths = static_cast<std::int64_t>(std::llround(std::fabs(value) * kTenthsPerDegree));
  const auto step = static_cast<std::int64_t>(std::llround(stepDegrees * kTenthsPerDegree));
  std::string label = std::to_string(tenths / 36000) + "°";
  if (step % 36000 != 0) label += TwoDigits(tenths / 600 % 60) + "′";
  if (step % 600 != 0) {
    label += TwoDigits(tenths / 10 % 60);
    if (step % 10 != 0) label += "." + std::to_string(tenths % 10);
    label += "″";
  }
  // The equator, the zero meridian and the 180° meridian belong to neither side and get no letter.
  if (tenths != 0 && !(latitude == false && tenths == 180 * 36000)) {
    label += latitude ? (value > 0 ? "N" : "S") : (value > 0 ? "E" : "W");
  }
  return label;
}

Grid GridOf(const View& view) {
  Grid g;
  std::int64_t step = kSteps.back();
  for (std::int64_t s : kSteps) {
    // The table ascends, so the first step wide enough is the finest one. At scale 100, a step of
    // 0.5° spans 50 pixels.
    if (static_cast<double>(s) / kTenthsPerDegree * view.scale >= kMinGridSpacing) {
      step = s;
      break;
    }
  }
  g.stepDegrees = static_cast<double>(step) / kTenthsPerDegree;
  const MapPoint topLeft = view.ToMap({0, 0});
  const MapPoint bottomRight = view.ToMap({static_cast<double>(view.width), static_cast<double>(view.height)});

  const auto lines = [&](double from, double to, auto&& add) {
    // The first multiple inside the view: from 139.2 with step 0.5 gives 279, so 139.5.
    // Multiplying anew for each line keeps rounding errors from adding up.
    const double first = std::ceil(from / g.stepDegrees);
    for (int i = 0; i < kMaxLines && (first + i) * g.stepDegrees <= to; ++i) add((first + i) * g.stepDegrees);
  };
  lines(topLeft.x, bottomRight.x, [&](double lon) {
    g.meridians.push_back({view.ToPixel({lon, 0}).x, GridLabel(lon, g.stepDegrees, false)});
  });
  const double south = Unproject(bottomRight).lat, north = Unproject(topLeft).lat;
  lines(std::max(south, -kMaxLatitude), std::min(north, kMaxLatitude), [&](double lat) {
    // Lines come south to north; inserting at the front leaves parallels ordered from the north
    // down.
    g.parallels.insert(g.parallels.begin(), {view.ToPixel(Project({lat, 0})).y, GridLabel(lat, g.stepDegrees, true)});
  });
  return g;
}

ScaleBar ScaleBarOf(const View& view) {
  const double metresPerPixel = MetresPerDegree(Unproject(view.centre).lat) / view.scale;
  // The longest 1, 2 or 5 times a power of ten that fits.
  double length = std::pow(10.0, std::floor(std::log10(kMaxScaleBar * metresPerPixel)));
  // 5 is tried before 2 so that the longer fit wins. If the bar may span 700 m, length starts at
  // 100 and becomes 500.
  for (double f : {5.0, 2.0}) {
    if (length * f / metresPerPixel <= kMaxScaleBar) {
      length *= f;
      break;
    }
  }
  const auto metres = static_cast<std::int64_t>(std::llround(length));
  ScaleBar bar;
  bar.pixels = length / metresPerPixel;
  if (metres >= 1000) {
    bar.label = std::to_string(metres / 1000) + " km";
  } else if (metres >= 1) {
    bar.label = std::to_string(metres) + " m";
  } else {
    bar.label = std::to_string(static_cast<int>(std::lround(length * 100))) + " cm";
  }
  return bar;
}

}  // namespace tess::map
