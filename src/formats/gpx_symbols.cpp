#include "formats/gpx_symbols.h"

#include "text/chars.h"

namespace tess::formats::gpx {

std::optional<std::size_t> SymbolLookup::Number(std::string_view name) {
  if (!built_) {
    // Ascending, so that a name twice in a table stands for its lower number.
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (!names_[i].empty()) index_.emplace(text::UpperCase(names_[i]), i);
    built_ = true;
  }
  const auto it = index_.find(text::UpperCase(name));
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tess::formats::gpx
