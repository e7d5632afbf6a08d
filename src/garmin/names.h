// Names of the waypoint symbols (smbl) and display options (dspl) of the
// selected waypoint layout. Entries a layout does not define are empty.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/layouts.h"

namespace tess::garmin {

inline constexpr std::size_t kSymbolNameCount = 18001;  // symbol numbers 0..18000
inline constexpr std::size_t kDisplayNameCount = 16;    // display options 0..15

struct SymbolNames {
  std::vector<std::string> Names = std::vector<std::string>(kSymbolNameCount);
  // The name of symbol number n; empty outside 0..18000.
  const std::string& At(long n) const;
};

struct DisplayNames {
  std::array<std::string, kDisplayNameCount> Names{};
  // The name of display option n; empty outside 0..15.
  const std::string& At(long n) const;
};

// Empties every entry, then fills the names of the layout's symbol set: D103
// and D107 the 16 classic symbols, D104 and D108 the 148 extended ones, any
// other layout none.
void BuildSymbolNames(SymbolNames& names, Layout layout);

// Empties every entry, then fills the display options of D103/D107/D108 or D104.
void BuildDisplayNames(DisplayNames& names, Layout layout);

}  // namespace tess::garmin
