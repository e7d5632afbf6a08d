#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "geo/degree_text.h"
#include "proatlas/mps_degrees.h"
#include "text/numeric.h"

namespace {

using namespace tess;

// Plain texts (worked out on their digits) and the ones beside them that the
// general conversion takes: roundings that carry into the minutes, a minus
// before 0 degrees, more decimals than the digits path takes, other shapes.
TEST(MpsDegrees, DmsToMpsTexts) {
  const struct {
    std::string_view dms, mps;
    double decimal;
  } cases[] = {
      {"35.015765", "35/01/57.7", 35.0326805555556},
      {"139.420491", "139/42/04.9", 139.701363888889},
      {"-36.300000", "-36/30/00.0", -35.5},
      {"-35.59599", "-35/59/59.9", -34.0000277777778},
      {"0", "0/00/00.0", 0},
      {"35.", "35/00/00.0", 35},
      {"35.0157650000", "35/01/57.7", 35.0326805555556},
      {"35.016000", "35/01/60.0", 35.0333333333333},  // sixty seconds as written stay
      {"35.405995", "35/41/00.0", 35.6833194444444},  // rounded up to a whole minute
      {"35.595999", "36/00/00.0", 35.9999972222222},  // and to a whole degree
      {"-0.300000", "0/30/00.0", 0.5},
      {"35.4012345", "35/40/12.3", 35.6700958333333},
      {"1e2", "100/00/00.0", 100},
      {" 35.1", "35/10/00.0", 35.1666666666667},
  };
  for (const auto& c : cases) {
    std::string mps;
    proatlas::AppendMpsDegrees(mps, c.dms, "DMS");
    EXPECT_EQ(mps, c.mps) << c.dms;
    EXPECT_EQ(mps, geo::ConvertDegreeText(c.dms, "DMS", "MPS")) << c.dms;
    EXPECT_EQ(proatlas::DecimalDegrees(c.dms, "DMS"), c.decimal) << c.dms;
    EXPECT_EQ(proatlas::DecimalDegrees(c.dms, "DMS"), text::NumericPrefix(geo::ConvertDegreeText(c.dms, "DMS", "D")))
        << c.dms;
  }
  // Other notations keep their own reading.
  std::string mps;
  proatlas::AppendMpsDegrees(mps, "35.5", "D");
  EXPECT_EQ(mps, "35/30/00.0");
  EXPECT_EQ(proatlas::DecimalDegrees("35.5", "D"), 35.5);
}

TEST(MpsDegrees, MpsToDmsTexts) {
  const struct {
    std::string_view mps, dms;
  } cases[] = {
      {"41/51/54.5", "41.515450"},   {"-36/30/00.0", "-36.300000"}, {"5/5/5.5", "5.050550"},
      {"35/40/12", "35.401200"},     {"35/40/12.345", "35.401235"}, {"35/40/60.0", "35.406000"},
      {"35/40/59.995", "35.410000"}, {"35/59/59.996", "36.000000"}, {"-0/30/00.0", "0.300000"},
      {"", "0.000000"},
  };
  for (const auto& c : cases) {
    std::string dms;
    proatlas::AppendDmsFromMps(dms, c.mps);
    EXPECT_EQ(dms, c.dms) << c.mps;
    EXPECT_EQ(dms, geo::ConvertDegreeText(c.mps, "MPS", "DMS")) << c.mps;
  }
}

}  // namespace
