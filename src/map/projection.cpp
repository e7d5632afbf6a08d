/*
 * Converts between WGS84 degrees and Mercator degrees; Unproject undoes Project for latitudes
 * within the limit.
 */
#include "map/projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tess::map {
namespace {

constexpr double kRadian = std::numbers::pi / 180.0;
constexpr double kEarthRadius = 6378137.0;  // WGS84 semi-major axis, metres

}  // namespace

MapPoint Project(GeoPoint p) {
  const double lat = std::clamp(p.lat, -kMaxLatitude, kMaxLatitude) * kRadian;
  // Dividing by kRadian turns the ordinate back into degrees: latitude 60 gives about 75.5.
  return {p.lon, std::asinh(std::tan(lat)) / kRadian};
}

GeoPoint Unproject(MapPoint p) { return {std::atan(std::sinh(p.y * kRadian)) / kRadian, p.x}; }

double MetresPerDegree(double lat) {
  return kEarthRadius * kRadian * std::cos(std::clamp(lat, -kMaxLatitude, kMaxLatitude) * kRadian);
}

}  // namespace tess::map
