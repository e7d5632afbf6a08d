// The coordinate pairs of an MPS pos value: "lat,lon,lat,lon,...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tess::proatlas {

// The parts of a pos value: "," ends a part, "&" is kept and ends its part,
// "!" is moved to the front of its part, a lone LF is ignored. Any number of
// parts is kept.
std::vector<std::string> PosParts(std::string_view pos);

struct PosPair {
  std::string lat;
  std::string lon;
  std::size_t count = 0;  // number of whole pairs in the value
};

// Pair i (from 1) of parts: parts 2i-1 and 2i; empty texts beyond the last pair.
PosPair GetPosPair(const std::vector<std::string>& parts, std::size_t i);
PosPair GetPosPair(std::string_view pos, std::size_t i);

}  // namespace tess::proatlas
