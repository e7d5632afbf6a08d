// WGS84 <-> Tokyo datum by a three-parameter shift through earth-centred
// coordinates, and the great-circle distance on the Bessel sphere. The
// constants (pi rounded to 3.1415926, the two unequal shift vectors) are the
// ones every file of this program has been written with, so they stay as is.
#pragma once

#include <string_view>

namespace tess::geo {

// Latitude and longitude in degrees, height in metres.
struct Position {
  double lat = 0;
  double lon = 0;
  double height = 0;
};

// Earth-centred X, Y, Z in metres.
struct Geocentric {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct Ellipsoid {
  double a;   // semi-major axis (m)
  double e2;  // first eccentricity squared
};

inline constexpr double kPi = 3.1415926;
inline constexpr double kRadiansPerDegree = 0.017453292222222222;  // kPi / 180
inline constexpr Ellipsoid kWgs84Ellipsoid{6378137.0, 0.006694379990208539};
inline constexpr Ellipsoid kBesselEllipsoid{6377397.155, 0.006674372230950351};

// "WGS84" -> "Tokyo" and back (names without regard to case); every other
// pair returns position unchanged.
Position ConvertDatum(const Position& position, std::string_view fromDatum, std::string_view toDatum);

Position WgsToTokyo(const Position& position);
Position TokyoToWgs(const Position& position);

// Latitude and longitude in degrees.
struct LatLon {
  double lat = 0;
  double lon = 0;
};

// ConvertDatum of a position at height 0 without working out the height of
// the result, for callers that drop it: the same lat and lon, bit for bit.
LatLon ConvertDatumLatLon(double lat, double lon, std::string_view fromDatum, std::string_view toDatum);
LatLon WgsToTokyoLatLon(double lat, double lon);
LatLon TokyoToWgsLatLon(double lat, double lon);

Geocentric GeodeticToGeocentric(const Position& position, double a, double e2);
// Bowring's closed formula, one step.
Position GeocentricToGeodetic(const Geocentric& xyz, double a, double e2);

// atan2 with the rounded pi; 0 when x is 0.
double ArcTan2(double y, double x);

// Great-circle distance in km between two positions given as texts of decimal
// degrees (each read as its numeric prefix), on a sphere of the Bessel radius.
double GreatCircleKm(std::string_view lat1, std::string_view lon1, std::string_view lat2,
                     std::string_view lon2);
// The same of the degrees themselves.
double GreatCircleKm(double lat1, double lon1, double lat2, double lon2);

}  // namespace tess::geo
