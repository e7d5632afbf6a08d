/*
 * Both classes hand out room first come, first served: a successful Claim records the place, and
 * later claims are tested against it. LabelSpace files a rectangle under each 64-pixel cell it
 * touches, so a test visits only nearby rectangles.
 */
#include "map/label_space.h"

#include <algorithm>
#include <cmath>

namespace tess::map {
namespace {

constexpr double kCell = 64;  // pixels

// fn(key) for every cell that r touches.
template <typename Fn>
void ForCells(const Rect& r, Fn&& fn) {
  // floor keeps negative positions in cells of their own: -1 falls in cell -1, where a plain cast
  // would give 0.
  const auto cell = [](double v) { return static_cast<long long>(std::floor(v / kCell)); };
  for (long long cy = cell(r.y); cy <= cell(r.y + r.height); ++cy)
    for (long long cx = cell(r.x); cx <= cell(r.x + r.width); ++cx) fn(cy * 1000003LL + cx);
}

}  // namespace

bool LabelSpace::Free(const Rect& r) const {
  bool free = true;
  ForCells(r, [&](long long key) {
    const auto it = cells_.find(key);
    if (it == cells_.end()) return;
    for (const Rect& taken : it->second) free = free && !taken.Overlaps(r);
  });
  return free;
}

bool LabelSpace::Claim(const Rect& r) {
  if (!Free(r)) return false;
  ForCells(r, [&](long long key) { cells_[key].push_back(r); });
  return true;
}

DotSpace::DotSpace(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      taken_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

bool DotSpace::Claim(double x, double y) {
  const double fx = std::floor(x), fy = std::floor(y);
  // Written as a negated test so that NaN also leaves here, before the casts below.
  if (!(fx >= 0 && fy >= 0 && fx < width_ && fy < height_)) return true;
  const std::size_t i = static_cast<std::size_t>(fy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(fx);
  if (taken_[i]) return false;
  taken_[i] = true;
  return true;
}

}  // namespace tess::map
