#include "map/label_space.h"

#include <cmath>

namespace tess::map {
namespace {

constexpr double kCell = 64;  // pixels

// fn(key) for every cell that r touches.
template <typename Fn>
void ForCells(const Rect& r, Fn&& fn) {
  const auto cell = [](double v) { return static_cast<long long>(std::floor(v / kCell)); };
  for (long long cy = cell(r.y); cy <= cell(r.y + r.height); ++cy)
    for (long long cx = cell(r.x); cx <= cell(r.x + r.width); ++cx) fn(cy * 1000003LL + cx);
}

}  // namespace

bool LabelSpace::Claim(const Rect& r) {
  bool free = true;
  ForCells(r, [&](long long key) {
    const auto it = cells_.find(key);
    if (it == cells_.end()) return;
    for (const Rect& taken : it->second) free = free && !taken.Overlaps(r);
  });
  if (free) ForCells(r, [&](long long key) { cells_[key].push_back(r); });
  return free;
}

}  // namespace tess::map
