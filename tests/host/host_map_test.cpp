// The host's map step: the map of the internal data in a PNG, drawn by the
// renderer module, which only a run with a map step loads.
#include <gtest/gtest.h>

#include <QImage>

#include "map/view.h"
#include "processes.h"

namespace tess::hosttest {
namespace {

// Whether a pixel within one of p has the colour.
bool ColourNear(const QImage& image, map::Pixel p, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint at(static_cast<int>(std::lround(p.x)) + dx, static_cast<int>(std::lround(p.y)) + dy);
      if (image.rect().contains(at) && (image.pixel(at) & 0xFFFFFF) == colour) return true;
    }
  return false;
}

TEST(HostMap, DrawsTheImportedWaypointsWhereFitAllPutsThem) {
  Folder f("host-map");
  WriteBytes(f / "three.txt", kThreeWaypoints);
  HostRun r = RunHost("cmd GetFile three.txt\nmap out.png 400x300\nmap empty.png\n", f.path);
  ASSERT_EQ(r.status, 0) << r.err;
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString((f / "out.png").string())));
  EXPECT_EQ(image.size(), QSize(400, 300));
  // The three waypoints of the file: P1 the north-easternmost, P3 the south-westernmost.
  map::MapData data;
  for (map::GeoPoint p : {map::GeoPoint{35.6700944, 139.7}, {35.5, 139.5}, {35.4, 139.4}})
    data.waypoints.push_back({map::Project(p), ""});
  const map::View v = map::FitAll(data, 400, 300);
  EXPECT_NEAR(v.ToPixel(data.waypoints[0].at).y, map::kFitMargin, 1e-6);
  EXPECT_NEAR(v.ToPixel(data.waypoints[2].at).y, 300 - map::kFitMargin, 1e-6);
  for (const map::MapWaypoint& w : data.waypoints) EXPECT_TRUE(ColourNear(image, v.ToPixel(w.at), 0x000000));

  // A second map in the same run; nothing else of the data set is lost by drawing.
  QImage empty;
  ASSERT_TRUE(empty.load(QString::fromStdString((f / "empty.png").string())));
  EXPECT_EQ(empty.size(), QSize(800, 600));
}

TEST(HostMap, AMapNotWrittenStopsTheScript) {
  Folder f("host-map-fail");
  EXPECT_TRUE(Has(RunHost("", f.path, {}, {"--help"}).out, "map FILE.png"));
  HostRun r = RunHost("map missing/out.png\nshow GpsNum(0)\n", f.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "cannot write missing/out.png")) << r.err;
  EXPECT_EQ(r.out, "");
  // Legend: script; each malformed, so the host stops with status 2.
  for (const char* script : {"map\n", "map a.png 10x10\n", "map a.png 400\n", "map a.png 400x300 x\n", "map a.png 9000x300\n"}) {
    HostRun bad = RunHost(script, f.path);
    EXPECT_EQ(bad.status, 2) << script;
    EXPECT_FALSE(std::filesystem::exists(f / "a.png")) << script;
  }
}

// Qt is loaded by the map step alone: a run without one maps no Qt library.
TEST(HostMap, OnlyAMapStepLoadsQt) {
  Folder f("host-map-qt");
  const std::map<std::string, std::string> trace = {{"LD_DEBUG", "files"}};
  HostRun plain = RunHost("show StatusBar\n", f.path, trace);
  ASSERT_EQ(plain.status, 0);
  EXPECT_TRUE(Has(plain.err, "libc.so")) << "the loader's trace is missing";
  EXPECT_FALSE(Has(plain.err, "libQt6"));
  HostRun drawn = RunHost("map out.png 64x64\n", f.path, trace);
  ASSERT_EQ(drawn.status, 0);
  EXPECT_TRUE(Has(drawn.err, "libQt6Gui"));
}

}  // namespace
}  // namespace tess::hosttest
