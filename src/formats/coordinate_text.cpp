#include "formats/coordinate_text.h"

#include "geo/datum.h"
#include "geo/decimal_split.h"
#include "geo/degree_text.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

CoordinateTexts WriteCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                 std::string_view datum) {
  CoordinateTexts out;
  WriteCoordinates(text::NumericPrefix(lat), text::NumericPrefix(lon), notation, datum, out);
  return out;
}

void WriteCoordinates(double lat, double lon, std::string_view notation, std::string_view datum, CoordinateTexts& out) {
  out.lat.clear();
  out.lon.clear();
  const geo::WrittenNotation to = geo::WrittenNotationOf(notation);
  if (to == geo::WrittenNotation::None) return;
  const geo::LatLon p = geo::ConvertDatumLatLon(lat, lon, kWgs84Datum, datum);
  // Each coordinate is split on the digits of its general number text.
  geo::AppendDegreeText(out.lat, geo::SplitGeneralNumber(p.lat, 60, 60), to);
  geo::AppendDegreeText(out.lon, geo::SplitGeneralNumber(p.lon, 60, 60), to);
}

CoordinateTexts ReadCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                std::string_view datum) {
  const geo::LatLon p =
      geo::ConvertDatumLatLon(geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), datum, kWgs84Datum);
  return {text::GeneralNumber(p.lat), text::GeneralNumber(p.lon)};
}

geo::Position ReadCoordinateValues(std::string_view lat, std::string_view lon, std::string_view notation,
                                   std::string_view datum) {
  const geo::LatLon p =
      geo::ConvertDatumLatLon(geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), datum, kWgs84Datum);
  return {text::GeneralValue(p.lat), text::GeneralValue(p.lon), 0};
}

}  // namespace tess::formats
