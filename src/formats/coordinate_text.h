// A coordinate pair between the WGS84 decimal degrees of the text records and
// the notation and datum named on a line of a file.
#pragma once

#include <string>
#include <string_view>

#include "geo/datum.h"
#include "geo/degree_text.h"

namespace tess::formats {

// The two datum names lines are written on.
inline constexpr std::string_view kWgs84Datum = "WGS84";
inline constexpr std::string_view kTokyoDatum = "Tokyo";

struct CoordinateTexts {
  std::string lat;
  std::string lon;
};

// WGS84 degree texts -> texts in notation on datum (height 0).
CoordinateTexts WriteCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                 std::string_view datum);
// The same from the values of the WGS84 texts (their numeric prefixes), into
// out, whose strings keep their room: a writer of many lines fills one again
// and again.
void WriteCoordinates(double lat, double lon, std::string_view notation, std::string_view datum,
                      CoordinateTexts& out);

// A notation and datum named once for the many pairs of an export: the
// notation as geo::WrittenNotationOf names it, and whether the pair goes from
// WGS84 to Tokyo (the datum named "Tokyo" in any letter case) or stays as it is.
struct CoordinateForm {
  geo::WrittenNotation notation = geo::WrittenNotation::None;
  bool tokyo = false;
};
CoordinateForm CoordinateFormOf(std::string_view notation, std::string_view datum);
// The texts WriteCoordinates gives, each appended to out after a separator.
void AppendCoordinates(std::string& out, char separator, double lat, double lon, const CoordinateForm& form);

// Texts in notation on datum -> WGS84 degree texts in the general number form.
// The notation name is used as it stands (letter case included).
CoordinateTexts ReadCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                std::string_view datum);
// The numbers the texts of ReadCoordinates read back as (their numeric
// prefixes), worked out without writing them; height 0.
geo::Position ReadCoordinateValues(std::string_view lat, std::string_view lon, std::string_view notation,
                                   std::string_view datum);

}  // namespace tess::formats
