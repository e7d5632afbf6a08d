#include "formats/coordinate_text.h"

#include "geo/datum.h"
#include "geo/degree_text.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

namespace {

constexpr std::string_view kDecimal = "D";

}  // namespace

CoordinateTexts WriteCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                 std::string_view datum) {
  const geo::Position wgs{text::NumericPrefix(lat), text::NumericPrefix(lon), 0};
  const geo::Position p = geo::ConvertDatum(wgs, kWgs84Datum, datum);
  return {geo::ConvertDegreeText(text::GeneralNumberText(p.lat), kDecimal, notation),
          geo::ConvertDegreeText(text::GeneralNumberText(p.lon), kDecimal, notation)};
}

CoordinateTexts ReadCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                std::string_view datum) {
  const geo::Position given{geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), 0};
  const geo::Position p = geo::ConvertDatum(given, datum, kWgs84Datum);
  return {text::GeneralNumber(p.lat), text::GeneralNumber(p.lon)};
}

geo::Position ReadCoordinateValues(std::string_view lat, std::string_view lon, std::string_view notation,
                                   std::string_view datum) {
  const geo::Position given{geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), 0};
  const geo::Position p = geo::ConvertDatum(given, datum, kWgs84Datum);
  return {text::GeneralValue(p.lat), text::GeneralValue(p.lon), 0};
}

}  // namespace tess::formats
