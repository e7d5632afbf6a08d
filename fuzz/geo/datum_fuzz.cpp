// The datum transformation works its ellipsoid terms out once; the formulas
// here work every term out on each call, as the transformation did before.
// Both must give the same doubles, bit for bit, for any position: the input is taken as raw doubles and as positions over Japan.
// The lat/lon-only conversion must give the lat and lon of the full one at height 0, bit for bit, NaNs included.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "geo/datum.h"

using namespace tess::geo;

namespace {

Geocentric StepwiseToGeocentric(const Position& position, double a, double e2) {
  const double phi = position.lat * kRadiansPerDegree;
  const double lambda = position.lon * kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  return Geocentric{(n + position.height) * std::cos(phi) * std::cos(lambda),
                    (n + position.height) * std::cos(phi) * std::sin(lambda), ((1 - e2) * n + position.height) * sinPhi};
}

Position StepwiseToGeodetic(const Geocentric& xyz, double a, double e2) {
  const double r = std::sqrt(1 - e2);
  const double p = std::sqrt(xyz.x * xyz.x + xyz.y * xyz.y);
  const double theta = ArcTan2(xyz.z, r * p);
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  const double phi = ArcTan2(xyz.z + (a * e2 / r) * sinTheta * sinTheta * sinTheta,
                             p - a * e2 * cosTheta * cosTheta * cosTheta);
  const double lambda = ArcTan2(xyz.y, xyz.x);
  const double sinPhi = std::sin(phi);
  const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  const double h = p / std::cos(phi) - n;
  return Position{phi / kRadiansPerDegree, lambda / kRadiansPerDegree, h};
}

Position StepwiseWgsToTokyo(const Position& position) {
  Geocentric g = StepwiseToGeocentric(position, kWgs84Ellipsoid.a, kWgs84Ellipsoid.e2);
  g.x += 128;
  g.y -= 481;
  g.z -= 664;
  return StepwiseToGeodetic(g, kBesselEllipsoid.a, kBesselEllipsoid.e2);
}

Position StepwiseTokyoToWgs(const Position& position) {
  Geocentric g = StepwiseToGeocentric(position, kBesselEllipsoid.a, kBesselEllipsoid.e2);
  g.x = g.x - 128 - 0.35;
  g.y = g.y + 481 - 0.45;
  g.z = g.z + 664;
  return StepwiseToGeodetic(g, kWgs84Ellipsoid.a, kWgs84Ellipsoid.e2);
}

// Which NaN an operation on two NaNs gives is the compiler's choice of
// operand order, not the formula's, so NaNs are only required to be NaN.
void Same(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) != 0 && !(std::isnan(a) && std::isnan(b))) std::abort();
}

void Same(const Position& a, const Position& b) {
  Same(a.lat, b.lat);
  Same(a.lon, b.lon);
  Same(a.height, b.height);
}

void Identical(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) != 0) std::abort();
}

void SameLatLon(const LatLon& a, const Position& b) {
  Identical(a.lat, b.lat);
  Identical(a.lon, b.lon);
}

void CheckLatLon(double lat, double lon) {
  const Position p{lat, lon, 0};
  SameLatLon(WgsToTokyoLatLon(lat, lon), WgsToTokyo(p));
  SameLatLon(TokyoToWgsLatLon(lat, lon), TokyoToWgs(p));
  static constexpr const char* kNames[] = {"WGS84", "Tokyo", "wgs84", "TOKYO", "NAD27", ""};
  for (const char* from : kNames) {
    for (const char* to : kNames) SameLatLon(ConvertDatumLatLon(lat, lon, from, to), ConvertDatum(p, from, to));
  }
}

void Check(const Position& p) {
  CheckLatLon(p.lat, p.lon);
  Same(WgsToTokyo(p), StepwiseWgsToTokyo(p));
  Same(TokyoToWgs(p), StepwiseTokyoToWgs(p));
  const Geocentric g = GeodeticToGeocentric(p, kBesselEllipsoid.a, kBesselEllipsoid.e2);
  const Geocentric h = StepwiseToGeocentric(p, kBesselEllipsoid.a, kBesselEllipsoid.e2);
  Same(g.x, h.x);
  Same(g.y, h.y);
  Same(g.z, h.z);
  Same(GeocentricToGeodetic(g, kWgs84Ellipsoid.a, kWgs84Ellipsoid.e2),
       StepwiseToGeodetic(g, kWgs84Ellipsoid.a, kWgs84Ellipsoid.e2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double v[3] = {0, 0, 0};
  std::memcpy(v, data, size < sizeof v ? size : sizeof v);
  Check(Position{v[0], v[1], v[2]});
  // The same bits as fractions of the span of Japan's latitudes, longitudes and heights.
  const auto fraction = [](double x) { return std::isfinite(x) ? x - std::floor(x) : 0.5; };
  Check(Position{20 + 26 * fraction(v[0]), 122 + 32 * fraction(v[1]), -100 + 4000 * fraction(v[2])});
  return 0;
}
