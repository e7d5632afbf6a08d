// Symbol numbers by the names GPX carries in <sym>: the writer leaves out the
// number where the name gives it back, the reader takes it from the name.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tess::formats::gpx {

class SymbolLookup {
 public:
  // names indexed by symbol number; empty entries name nothing. Once made, a
  // lookup only reads, so threads may share one.
  explicit SymbolLookup(std::span<const std::string> names);
  // The lowest symbol number with this name, letter case aside.
  std::optional<std::size_t> Number(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::size_t> index_;  // upper-cased name -> number
};

}  // namespace tess::formats::gpx
