/*
 * Writes WGS84 degrees as texts in a named notation and datum, and reads such texts back. On the
 * way out the two names become a CoordinateForm, the pair is shifted to the datum, and only then
 * is each value written. On the way in each text becomes degrees first and the shift comes last.
 * The shift takes latitude and longitude together, so it cannot be done one column at a time.
 */
#include "formats/coordinate_text.h"

#include "geo/datum.h"
#include "geo/decimal_split.h"
#include "geo/degree_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

// The WGS84 pair on the datum of form: the shift to any datum but Tokyo
// leaves it as it is.
geo::LatLon OnDatum(double lat, double lon, const CoordinateForm& form) {
  return form.tokyo ? geo::WgsToTokyoLatLon(lat, lon) : geo::LatLon{lat, lon};
}

// Each coordinate is split on the digits of its general number text.
void AppendDegrees(std::string& out, double value, geo::WrittenNotation notation) {
  geo::AppendGeneralDegreeText(out, value, notation);
}

}  // namespace

CoordinateTexts WriteCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                 std::string_view datum) {
  CoordinateTexts out;
  WriteCoordinates(text::NumericPrefix(lat), text::NumericPrefix(lon), notation, datum, out);
  return out;
}

void WriteCoordinates(double lat, double lon, std::string_view notation, std::string_view datum, CoordinateTexts& out) {
  // Cleared before the notation is looked at, so that a notation of None leaves two empty texts
  // and not those of the pair before.
  out.lat.clear();
  out.lon.clear();
  const CoordinateForm form = CoordinateFormOf(notation, datum);
  if (form.notation == geo::WrittenNotation::None) return;
  const geo::LatLon p = OnDatum(lat, lon, form);
  AppendDegrees(out.lat, p.lat, form.notation);
  AppendDegrees(out.lon, p.lon, form.notation);
}

CoordinateForm CoordinateFormOf(std::string_view notation, std::string_view datum) {
  return {geo::WrittenNotationOf(notation), text::EqualsNoCase(datum, kTokyoDatum)};
}

void AppendCoordinates(std::string& out, char separator, double lat, double lon, const CoordinateForm& form) {
  out += separator;
  if (form.notation == geo::WrittenNotation::None) {
    // Without a notation both separators still go out, two empty columns, so the columns after
    // them keep their places.
    out += separator;
    return;
  }
  const geo::LatLon p = OnDatum(lat, lon, form);
  AppendDegrees(out, p.lat, form.notation);
  out += separator;
  AppendDegrees(out, p.lon, form.notation);
}

CoordinateTexts ReadCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                std::string_view datum) {
  // Here the datum name itself goes to the conversion, where the writing side only asks whether it
  // is Tokyo.
  const geo::LatLon p =
      geo::ConvertDatumLatLon(geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), datum, kWgs84Datum);
  return {text::GeneralNumber(p.lat), text::GeneralNumber(p.lon)};
}

geo::Position ReadCoordinateValues(std::string_view lat, std::string_view lon, std::string_view notation,
                                   std::string_view datum) {
  const geo::LatLon p =
      geo::ConvertDatumLatLon(geo::DegreeValue(lat, notation), geo::DegreeValue(lon, notation), datum, kWgs84Datum);
  // GeneralValue takes the place of writing with GeneralNumber and reading back, so the two
  // readers must change together.
  return {text::GeneralValue(p.lat), text::GeneralValue(p.lon), 0};
}

}  // namespace tess::formats
