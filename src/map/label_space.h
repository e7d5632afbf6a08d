// Room on the map for labels: a label is drawn only where no label drawn
// before it lies, so that dense waypoints stay readable instead of turning
// into a blot of text.
#pragma once

#include <unordered_map>
#include <vector>

namespace tess::map {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

class LabelSpace {
 public:
  // True, and the room taken, when r overlaps no room taken before.
  bool Claim(const Rect& r);
  // Whether r overlaps no room taken: a cheap look before a label is measured.
  bool Free(const Rect& r) const;

 private:
  // Rooms are filed under the square cells they touch.
  std::unordered_map<long long, std::vector<Rect>> cells_;
};

// The pixels of a window that already hold a dot: thousands of points on a
// few pixels are drawn once each.
class DotSpace {
 public:
  DotSpace(int width, int height);
  // True for the first dot on its pixel, and for every dot outside the window.
  bool Claim(double x, double y);

 private:
  int width_, height_;
  std::vector<bool> taken_;
};

}  // namespace tess::map
