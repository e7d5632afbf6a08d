/*
 * Translates colour and display mode names from GPX extensions into the terms of the record
 * layouts, ignoring letter case. Both lookups are linear searches of small constant tables and
 * report an unknown name through their return value.
 */
#include "formats/gpx_garmin.h"

#include "text/chars.h"

namespace tess::formats::gpx {
namespace {

// In the order of the colour numbers 0 .. 15.
constexpr std::string_view kColours[] = {
    "Black", "DarkRed", "DarkGreen", "DarkYellow", "DarkBlue", "DarkMagenta", "DarkCyan", "LightGray",
    "DarkGray", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White",
};
// Lies outside the table's indexes 0 to 15, so its name is matched separately after the search.
constexpr int kDefaultColour = 255;

struct Mode {
  std::string_view mode;
  std::string_view option;  // as the display tables name it
};
constexpr Mode kModes[] = {
    {"SymbolOnly", "Display symbol by itself"},
    {"SymbolAndName", "Display symbol with waypoint name"},
    {"SymbolAndDescription", "Display symbol with comment"},
};

}  // namespace

std::optional<int> GarminColourNumber(std::string_view name) {
  // The index is the result, so reordering the table would change the stored colours.
  for (int i = 0; i < static_cast<int>(std::size(kColours)); ++i)
    if (text::EqualsNoCase(name, kColours[i])) return i;
  if (text::EqualsNoCase(name, "Transparent")) return kDefaultColour;
  return std::nullopt;
}

std::string_view DisplayOptionName(std::string_view mode) {
  for (const Mode& m : kModes)
    if (text::EqualsNoCase(mode, m.mode)) return m.option;
  return "";
}

}  // namespace tess::formats::gpx
