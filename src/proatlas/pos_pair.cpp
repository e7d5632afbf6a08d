#include "proatlas/pos_pair.h"

namespace tess::proatlas {

std::vector<std::string> PosParts(std::string_view pos) {
  std::vector<std::string> parts;
  if (pos.empty()) return parts;
  std::string current;
  std::size_t bangs = 0;  // "!" marks go in front of the part when it ends
  auto end_part = [&] {
    parts.push_back(std::string(bangs, '!') + current);
    current.clear();
    bangs = 0;
  };
  for (const char c : pos) {
    switch (c) {
      case ',':
        end_part();
        break;
      case '&':
        current += '&';
        end_part();
        break;
      case '!':
        ++bangs;
        break;
      case '\n':
        break;
      default:
        current += c;
    }
  }
  end_part();  // the text after the last separator is a part, maybe empty
  return parts;
}

PosPair GetPosPair(const std::vector<std::string>& parts, std::size_t i) {
  PosPair pair;
  pair.count = parts.size() / 2;
  if (i >= 1 && i <= pair.count) {
    pair.lat = parts[2 * i - 2];
    pair.lon = parts[2 * i - 1];
  }
  return pair;
}

PosPair GetPosPair(std::string_view pos, std::size_t i) { return GetPosPair(PosParts(pos), i); }

}  // namespace tess::proatlas
