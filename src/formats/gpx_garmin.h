// Garmin's GPX extensions as GPSBabel and Garmin's programs write them, in
// the terms of the record fields they map to.
#pragma once

#include <optional>
#include <string_view>

namespace tess::formats::gpx {

// The colour number of the waypoint and track layouts for one of Garmin's
// DisplayColor names ("Black" 0 .. "White" 15, "Transparent" 255, the
// layouts' default); nullopt for any other name.
std::optional<int> GarminColourNumber(std::string_view name);

// The display option, by its name in the layouts' display tables, for one of
// Garmin's DisplayMode names ("SymbolOnly", "SymbolAndName",
// "SymbolAndDescription"); "" for any other.
std::string_view DisplayOptionName(std::string_view mode);

}  // namespace tess::formats::gpx
