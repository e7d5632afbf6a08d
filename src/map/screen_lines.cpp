#include "map/screen_lines.h"

#include <cmath>

namespace tess::map {
namespace {

struct Box {
  double left, top, right, bottom;
};

// Liang-Barsky: cuts the segment a-b to the box; false when none of it is inside.
bool Clip(Pixel& a, Pixel& b, const Box& box) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  // Ends inside stay exactly as they are, so that consecutive segments meet.
  const Pixel start = t0 > 0 ? Pixel{a.x + t0 * dx, a.y + t0 * dy} : a;
  if (t1 < 1) b = {a.x + t1 * dx, a.y + t1 * dy};
  a = start;
  return true;
}

bool Far(Pixel a, Pixel b, double minStep) { return std::fabs(a.x - b.x) >= minStep || std::fabs(a.y - b.y) >= minStep; }

}  // namespace

double ScreenLength(const std::vector<ScreenLine>& parts) {
  double length = 0;
  for (const ScreenLine& part : parts)
    for (std::size_t i = 1; i < part.size(); ++i) length += std::hypot(part[i].x - part[i - 1].x, part[i].y - part[i - 1].y);
  return length;
}

bool InView(Pixel p, const View& view, double pad) {
  return p.x >= -pad && p.y >= -pad && p.x <= view.width + pad && p.y <= view.height + pad;
}

std::vector<ScreenLine> ScreenLines(const MapLine& line, const View& view, double minStep) {
  std::vector<ScreenLine> parts;
  if (line.size() == 1) {
    const Pixel p = view.ToPixel(line.front());
    if (InView(p, view)) parts.push_back({p});
    return parts;
  }
  const Box box{-kClipPad, -kClipPad, view.width + kClipPad, view.height + kClipPad};
  ScreenLine current;
  Pixel kept{};  // the last point of current
  Pixel end{};   // where the pen is: the end of the last segment inside
  const auto finish = [&] {
    if (!current.empty() && (end.x != kept.x || end.y != kept.y)) current.push_back(end);
    if (current.size() >= 2) parts.push_back(std::move(current));
    current.clear();
  };
  Pixel previous = view.ToPixel(line.front());
  for (std::size_t i = 1; i < line.size(); ++i) {
    Pixel a = previous, b = view.ToPixel(line[i]);
    previous = b;
    if (!Clip(a, b, box)) {
      finish();
      continue;
    }
    // A segment that enters the box elsewhere than the last one left it starts a part.
    if (!current.empty() && (a.x != end.x || a.y != end.y)) finish();
    if (current.empty()) {
      current.push_back(a);
      kept = a;
    }
    if (Far(b, kept, minStep)) {
      current.push_back(b);
      kept = b;
    }
    end = b;
  }
  finish();
  return parts;
}

}  // namespace tess::map
