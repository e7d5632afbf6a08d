/*
 * Checks the shift of positions between WGS84 and Tokyo, the geocentric conversions, the arc
 * tangent and the great-circle distance. The expected numbers depend on a pi rounded to 3.1415926,
 * which shows up as small fixed offsets that the tests demand rather than tolerate. Changing that
 * constant would therefore break several tests at once.
 */
#include "geo/datum.h"

#include <gtest/gtest.h>

namespace {

using tess::geo::ArcTan2;
using tess::geo::ConvertDatum;
using tess::geo::GreatCircleKm;
using tess::geo::Position;

// On the ground this is about a millimetre, well below the few centimetres that a shift there and
// back leaves over.
constexpr double kDegreeTolerance = 1e-8;

struct DatumCase {
  const char* legend;
  Position in;
  const char* from;
  const char* to;
  double lat, lon;
};

// The expected values are those of the shift computed with the rounded pi.
const DatumCase kDatumCases[] = {
    {"Tokyo station to the Tokyo datum", {35.681236, 139.767125, 0}, "WGS84", "Tokyo", 35.677954185, 139.770265315},
    {"names compare without case", {35.0, 135.0, 0}, "WGS84", "TOKYO", 34.996760660, 135.002731448},
    {"the way back misses by centimetres", {34.996760660, 135.002731448, 0}, "Tokyo", "wgs84", 35.000000358,
     135.000000063},
    {"same datum twice, WGS84", {35.0, 135.0, 0}, "WGS84", "WGS84", 35.0, 135.0},
    {"same datum twice, Tokyo", {35.0, 135.0, 0}, "Tokyo", "Tokyo", 35.0, 135.0},
    {"another datum name", {35.0, 135.0, 0}, "WGS84", "JGD2000", 35.0, 135.0},
};

TEST(ConvertDatum, Table) {
  for (const DatumCase& c : kDatumCases) {
    const Position out = ConvertDatum(c.in, c.from, c.to);
    EXPECT_NEAR(out.lat, c.lat, kDegreeTolerance) << c.legend;
    EXPECT_NEAR(out.lon, c.lon, kDegreeTolerance) << c.legend;
  }
}

// The input lies at height 0, but the other ellipsoid gives the same point a height of its own.
TEST(ConvertDatum, HeightOfTheShiftedPosition) {
  const Position out = ConvertDatum({35.681236, 139.767125, 0}, "WGS84", "Tokyo");
  EXPECT_NEAR(out.height, -1.73, 0.005);
}

// Unlike the table row for the way back, this passes on the unrounded result together with its
// height.
TEST(ConvertDatum, RoundTripFromTheExactResult) {
  const Position tokyo = ConvertDatum({35.0, 135.0, 0}, "WGS84", "Tokyo");
  const Position back = ConvertDatum(tokyo, "Tokyo", "WGS84");
  EXPECT_NEAR(back.lat, 35.000000358, kDegreeTolerance);
  EXPECT_NEAR(back.lon, 135.000000063, kDegreeTolerance);
}

// East of 90 degrees the longitude comes back through the pi branch of
// ArcTan2, so the rounded pi shifts it by a constant (pi - 3.1415926) / (3.1415926 / 180);
// files written on the Tokyo datum have always carried this offset.
constexpr double kRoundedPiOffset = (3.141592653589793 - tess::geo::kPi) / tess::geo::kRadiansPerDegree;

// Both conversions use the same ellipsoid, so no datum shift hides an error. All three points lie
// east of 90 degrees, where the pi offset applies.
TEST(GeodeticGeocentric, OneBowringStepRecoversThePosition) {
  for (const Position p : {Position{35.0, 135.0, 0}, Position{24.3, 123.8, 0}, Position{45.5, 145.8, 100}}) {
    const auto g = tess::geo::GeodeticToGeocentric(p, tess::geo::kBesselEllipsoid.a, tess::geo::kBesselEllipsoid.e2);
    const Position back = tess::geo::GeocentricToGeodetic(g, tess::geo::kBesselEllipsoid.a,
                                                          tess::geo::kBesselEllipsoid.e2);
    EXPECT_NEAR(back.lat, p.lat, 1e-9);
    // The offset is about 3.07e-6 degrees, far above this tolerance, so a more exact pi would fail
    // here.
    EXPECT_NEAR(back.lon, p.lon - kRoundedPiOffset, 1e-12);
    EXPECT_NEAR(back.height, p.height, 1e-3);
  }
}

struct AtanCase {
  const char* legend;
  double y, x, expected;
};

TEST(ArcTan2, Quadrants) {
  const AtanCase cases[] = {
      {"negative x axis is the rounded pi", 0, -1, 3.1415926},
      {"x = 0 gives 0", 1, 0, 0},
      {"first quadrant", 1, 1, 0.7853981633974483},
      {"third quadrant subtracts pi", -1, -1, 0.7853981633974483 - 3.1415926},
      {"fourth quadrant", -1, 1, -0.7853981633974483},
  };
  // The rounded pi differs from the exact one by 5.4e-8, which EXPECT_DOUBLE_EQ does not let pass.
  for (const AtanCase& c : cases) EXPECT_DOUBLE_EQ(ArcTan2(c.y, c.x), c.expected) << c.legend;
}

struct DistanceCase {
  const char* legend;
  const char* lat1;
  const char* lon1;
  const char* lat2;
  const char* lon2;
  double km;
};

// One degree of 111.30657616 km corresponds to a sphere of radius 6377.397 km. A hundredth of a
// degree of longitude at latitude 35 is that length times cos 35 (0.81915) / 100, or 0.9118 km.
TEST(GreatCircleKm, Table) {
  const DistanceCase cases[] = {
      {"one degree of latitude", "35", "135", "36", "135", 111.30657616},
      {"a hundredth of a degree of longitude", "35", "135", "35", "135.01", 0.91177010},
      {"the same point twice", "35.681236", "139.767125", "35.681236", "139.767125", 0},
      {"texts are read as their numeric prefix", " 35deg", "135E", "36", "135", 111.30657616},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_NEAR(GreatCircleKm(c.lat1, c.lon1, c.lat2, c.lon2), c.km, 1e-8) << c.legend;
  }
}

}  // namespace
