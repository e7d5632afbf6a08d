#include "geo/datum.h"

#include <cmath>

#include "text/chars.h"
#include "text/numeric.h"

namespace tess::geo {

namespace {

// Which way a pair of datum names converts: the names compare without regard
// to letter case, and any other pair leaves the position as it is.
enum class Shift { None, WgsToTokyo, TokyoToWgs };

Shift ShiftBetween(std::string_view fromDatum, std::string_view toDatum) {
  if (text::EqualsNoCase(fromDatum, "WGS84") && text::EqualsNoCase(toDatum, "TOKYO")) return Shift::WgsToTokyo;
  if (text::EqualsNoCase(fromDatum, "TOKYO") && text::EqualsNoCase(toDatum, "WGS84")) return Shift::TokyoToWgs;
  return Shift::None;
}

}  // namespace

Position ConvertDatum(const Position& position, std::string_view fromDatum, std::string_view toDatum) {
  switch (ShiftBetween(fromDatum, toDatum)) {
    case Shift::WgsToTokyo:
      return WgsToTokyo(position);
    case Shift::TokyoToWgs:
      return TokyoToWgs(position);
    case Shift::None:
      break;
  }
  return position;
}

LatLon ConvertDatumLatLon(double lat, double lon, std::string_view fromDatum, std::string_view toDatum) {
  switch (ShiftBetween(fromDatum, toDatum)) {
    case Shift::WgsToTokyo:
      return WgsToTokyoLatLon(lat, lon);
    case Shift::TokyoToWgs:
      return TokyoToWgsLatLon(lat, lon);
    case Shift::None:
      break;
  }
  return LatLon{lat, lon};
}

namespace {

// The terms of an ellipsoid that every conversion uses, worked out once and
// exactly as the formulas below would each time: the same operations in the
// same order, so the same doubles.
struct EllipsoidTerms {
  explicit EllipsoidTerms(const Ellipsoid& e)
      : a(e.a), e2(e.e2), oneMinusE2(1 - e.e2), r(std::sqrt(1 - e.e2)), ae2(e.a * e.e2), ae2OverR(e.a * e.e2 / r) {}
  double a;
  double e2;
  double oneMinusE2;  // 1 - e2
  double r;           // b / a
  double ae2;         // a * e2
  double ae2OverR;    // a * e2 / r
};

const EllipsoidTerms& Wgs84Terms() {
  static const EllipsoidTerms terms(kWgs84Ellipsoid);
  return terms;
}

const EllipsoidTerms& BesselTerms() {
  static const EllipsoidTerms terms(kBesselEllipsoid);
  return terms;
}

Geocentric ToGeocentric(const Position& position, const EllipsoidTerms& t) {
  const double phi = position.lat * kRadiansPerDegree;
  const double lambda = position.lon * kRadiansPerDegree;
  const double sinPhi = std::sin(phi);
  const double n = t.a / std::sqrt(1 - t.e2 * sinPhi * sinPhi);
  return Geocentric{(n + position.height) * std::cos(phi) * std::cos(lambda),
                    (n + position.height) * std::cos(phi) * std::sin(lambda), (t.oneMinusE2 * n + position.height) * sinPhi};
}

// Bowring's closed formula, one step: the angles in radians, and p (the
// distance from the axis) that the height needs.
struct Angles {
  double phi;
  double lambda;
  double p;
};

Angles ToAngles(const Geocentric& xyz, const EllipsoidTerms& t) {
  const double p = std::sqrt(xyz.x * xyz.x + xyz.y * xyz.y);
  const double theta = ArcTan2(xyz.z, t.r * p);
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  const double phi = ArcTan2(xyz.z + t.ae2OverR * sinTheta * sinTheta * sinTheta, p - t.ae2 * cosTheta * cosTheta * cosTheta);
  const double lambda = ArcTan2(xyz.y, xyz.x);
  return Angles{phi, lambda, p};
}

LatLon ToLatLon(const Geocentric& xyz, const EllipsoidTerms& t) {
  const Angles a = ToAngles(xyz, t);
  return LatLon{a.phi / kRadiansPerDegree, a.lambda / kRadiansPerDegree};
}

Position ToGeodetic(const Geocentric& xyz, const EllipsoidTerms& t) {
  const Angles angles = ToAngles(xyz, t);
  const double phi = angles.phi;
  const double lambda = angles.lambda;
  const double p = angles.p;
  const double sinPhi = std::sin(phi);
  const double n = t.a / std::sqrt(1 - t.e2 * sinPhi * sinPhi);
  const double h = p / std::cos(phi) - n;
  return Position{phi / kRadiansPerDegree, lambda / kRadiansPerDegree, h};
}

}  // namespace

namespace {

Geocentric ShiftedToTokyo(const Position& position) {
  Geocentric g = ToGeocentric(position, Wgs84Terms());
  g.x += 128;
  g.y -= 481;
  g.z -= 664;
  return g;
}

// Not the exact inverse of the shift to Tokyo: the way back carries -0.35 m in
// X and -0.45 m in Y, which (nearly) cancels what the rounded pi costs a round
// trip.
Geocentric ShiftedToWgs(const Position& position) {
  Geocentric g = ToGeocentric(position, BesselTerms());
  g.x = g.x - 128 - 0.35;
  g.y = g.y + 481 - 0.45;
  g.z = g.z + 664;
  return g;
}

}  // namespace

Position WgsToTokyo(const Position& position) { return ToGeodetic(ShiftedToTokyo(position), BesselTerms()); }

Position TokyoToWgs(const Position& position) { return ToGeodetic(ShiftedToWgs(position), Wgs84Terms()); }

LatLon WgsToTokyoLatLon(double lat, double lon) {
  return ToLatLon(ShiftedToTokyo(Position{lat, lon, 0}), BesselTerms());
}

LatLon TokyoToWgsLatLon(double lat, double lon) {
  return ToLatLon(ShiftedToWgs(Position{lat, lon, 0}), Wgs84Terms());
}

Geocentric GeodeticToGeocentric(const Position& position, double a, double e2) {
  return ToGeocentric(position, EllipsoidTerms(Ellipsoid{a, e2}));
}

Position GeocentricToGeodetic(const Geocentric& xyz, double a, double e2) {
  return ToGeodetic(xyz, EllipsoidTerms(Ellipsoid{a, e2}));
}

double ArcTan2(double y, double x) {
  if (x == 0) return 0;
  const double t = std::atan(y / x);
  // atan covers only the right half-plane, so a negative x needs half a turn more, signed by y.
  // For y = 1, x = -1, atan gives -45 degrees and the result is 135.
  if (x < 0 && y >= 0) return t + kPi;
  if (x < 0 && y < 0) return t - kPi;
  return t;
}

double GreatCircleKm(std::string_view lat1, std::string_view lon1, std::string_view lat2,
                     std::string_view lon2) {
  return GreatCircleKm(text::NumericPrefix(lat1), text::NumericPrefix(lon1), text::NumericPrefix(lat2),
                       text::NumericPrefix(lon2));
}

double GreatCircleKm(double phi1, double lambda1, double phi2, double lambda2) {
  const double m = (phi1 + phi2) / 2 * kPi / 180;
  const double dLambda = (lambda1 - lambda2) / 2 * kPi / 180;
  const double dPhi = (phi1 - phi2) / 2 * kPi / 180;
  const double cm = std::cos(m) * std::sin(dLambda);
  const double cd = std::cos(dLambda) * std::sin(dPhi);
  // Twice the Bessel semi-major axis in km.
  return std::asin(std::sqrt(cm * cm + cd * cd)) * 12754.79431;
}

}  // namespace tess::geo
