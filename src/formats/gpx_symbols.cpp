#include "formats/gpx_symbols.h"

#include "text/chars.h"

namespace tess::formats::gpx {

SymbolLookup::SymbolLookup(std::span<const std::string> names) {
  // Ascending, so that a name twice in a table stands for its lower number.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty()) index_.emplace(text::UpperCase(names[i]), i);
}

std::optional<std::size_t> SymbolLookup::Number(std::string_view name) const {
  const auto it = index_.find(text::UpperCase(name));
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tess::formats::gpx
