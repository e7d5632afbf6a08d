// The map's projection: spherical Mercator in degrees, so that longitudes are
// kept as they are, north is up, grid lines are straight and shapes keep their
// angles at every latitude the receivers are used at.
#pragma once

namespace tess::map {

struct GeoPoint {
  double lat = 0, lon = 0;  // WGS84 degrees
};

// A projected position: x is the longitude, y the Mercator ordinate, both in
// degrees; y grows to the north.
struct MapPoint {
  double x = 0, y = 0;
};

// Latitudes beyond this are drawn at it: Mercator has no room for the poles.
inline constexpr double kMaxLatitude = 85.0;

MapPoint Project(GeoPoint p);
GeoPoint Unproject(MapPoint p);

// Metres on the ground per projected degree at latitude lat: the scale of
// the map there.
double MetresPerDegree(double lat);

}  // namespace tess::map
