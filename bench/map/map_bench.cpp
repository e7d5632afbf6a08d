// Drawing the map of the largest data set (1999 waypoints, 79 routes of 99
// points, 29999 track points) into an image the size of the map window and a
// larger one: taking the data out of InternalData (once per import or
// download), and one frame fitted, zoomed in and panned (every wheel notch
// or mouse move). Prints each time against one frame at 60 Hz (16.7 ms):
// below 1 the map keeps up with the screen.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "gui/map_painter.h"
#include "map/map_source.h"
#include "map/view.h"
#include "support/cleared_store.h"
#include "support/etrex_selection.h"
#include "support/largest_set.h"

namespace {

using namespace tess;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

// Best of a few runs, in milliseconds.
double BestMs(const std::function<void()>& work, int runs = 5) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  return best;
}

void Report(const char* what, double ms) {
  std::printf("%-42s %8.2f ms  %5.2f of a 60 Hz frame\n", what, ms, ms / kFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs Qt's application object; no display is used.
  int qtArgc = 3;
  char platform[] = "-platform", offscreen[] = "offscreen";
  char* qtArgv[] = {argc > 0 ? argv[0] : platform, platform, offscreen, nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured

  const ProtocolSelection sel = support::Etrex();
  auto data = std::make_unique<InternalData>();
  support::ClearAll(*data, sel);
  support::Fill(*data, support::kLargestSet);

  map::MapData map;
  Report("take the data out of InternalData", BestMs([&] { map = map::CollectMapData(*data, sel); }));
  std::printf("  %zu waypoints, %zu routes, %zu track segments\n", map.waypoints.size(), map.routes.size(),
              map.tracks.size());

  // The same points spread over a square degree (waypoints and route points
  // scattered, tracks wandering): nearly every dot on a pixel of its own and
  // many more idents to place than on the set's straight lines.
  map::MapData spread = map;
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  for (map::MapWaypoint& w : spread.waypoints) w.at = map::Project({35 + next(), 139 + next()});
  for (map::MapLine& route : spread.routes)
    for (map::MapPoint& q : route) q = map::Project({35 + next(), 139 + next()});
  map::GeoPoint walk{35.5, 139.5};
  for (map::MapLine& track : spread.tracks)
    for (map::MapPoint& q : track) {
      walk = {std::clamp(walk.lat + (next() - 0.5) * 0.004, 35.0, 36.0), std::clamp(walk.lon + (next() - 0.5) * 0.004, 139.0, 140.0)};
      q = map::Project(walk);
    }

  for (const auto& [name, set] : {std::pair{"", &map}, std::pair{", spread", &spread}})
  for (const QSize size : {QSize(720, 540), QSize(1920, 1080)}) {
    QImage image(size, QImage::Format_RGB32);
    const auto frame = [&](const map::View& view) {
      return BestMs([&] {
        QPainter painter(&image);
        gui::PaintMap(painter, *set, view);
      });
    };
    const map::View fitted = map::FitAll(*set, size.width(), size.height());
    const map::View zoomed = map::ZoomAt(fitted, 16, {size.width() / 2.0, size.height() / 2.0});
    char label[64];
    std::snprintf(label, sizeof label, "frame %dx%d%s, fit all", size.width(), size.height(), name);
    Report(label, frame(fitted));
    std::snprintf(label, sizeof label, "frame %dx%d%s, zoomed in 16x", size.width(), size.height(), name);
    Report(label, frame(zoomed));
    std::snprintf(label, sizeof label, "frame %dx%d%s, panned", size.width(), size.height(), name);
    Report(label, frame(map::PanBy(zoomed, 150, -90)));
  }
  return 0;
}
