// The map without a toolkit: projection, fit-all, zoom and pan, the grid and
// its labels, the scale bar, the lines as drawn, and the data taken out of
// InternalData.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "map/grid.h"
#include "map/label_space.h"
#include "map/map_source.h"
#include "map/screen_lines.h"
#include "map/view.h"
#include "support/cleared_store.h"
#include "support/etrex_selection.h"

namespace tess::map {
namespace {

MapData Waypoints(std::initializer_list<GeoPoint> points) {
  MapData d;
  for (GeoPoint p : points) d.waypoints.push_back({Project(p), "P"});
  return d;
}

TEST(Projection, MercatorInDegreesAndBack) {
  EXPECT_DOUBLE_EQ(Project({0, 0}).y, 0);
  EXPECT_NEAR(Project({45, 10}).y, std::asinh(1.0) * 180 / std::numbers::pi, 1e-12);
  EXPECT_DOUBLE_EQ(Project({45, 10}).x, 10);
  for (double lat : {-60.0, -1.5, 0.0, 24.3, 35.681236, 45.5}) EXPECT_NEAR(Unproject(Project({lat, 139})).lat, lat, 1e-12);
  // No room for the poles: drawn at the limit.
  EXPECT_DOUBLE_EQ(Project({90, 0}).y, Project({kMaxLatitude, 0}).y);
  EXPECT_NEAR(MetresPerDegree(0), 111319.49, 0.01);
  EXPECT_NEAR(MetresPerDegree(60), 111319.49 / 2, 0.01);
}

// Fit-all puts the outermost points on the margin of the limiting side and
// centres the other.
TEST(View, FitAllPutsTheOutermostPointsOnTheMargin) {
  const View eastWest = FitAll(Waypoints({{35, 139}, {35, 140}}), 400, 300);
  EXPECT_NEAR(eastWest.ToPixel(Project({35, 139})).x, kFitMargin, 1e-9);
  EXPECT_NEAR(eastWest.ToPixel(Project({35, 140})).x, 400 - kFitMargin, 1e-9);
  EXPECT_NEAR(eastWest.ToPixel(Project({35, 140})).y, 150, 1e-9);

  const View northSouth = FitAll(Waypoints({{35, 139.5}, {36, 139.5}}), 400, 300);
  EXPECT_NEAR(northSouth.ToPixel(Project({36, 139.5})).y, kFitMargin, 1e-9);
  EXPECT_NEAR(northSouth.ToPixel(Project({35, 139.5})).y, 300 - kFitMargin, 1e-9);
  EXPECT_NEAR(northSouth.ToPixel(Project({35, 139.5})).x, 200, 1e-9);

  // Routes and tracks count as well as waypoints.
  MapData all = Waypoints({{35, 139}});
  all.routes.push_back({Project({35, 139}), Project({35, 139.5})});
  all.tracks.push_back({Project({35, 138.5})});
  const View v = FitAll(all, 400, 300);
  EXPECT_NEAR(v.ToPixel(Project({35, 138.5})).x, kFitMargin, 1e-9);
  EXPECT_NEAR(v.ToPixel(Project({35, 139.5})).x, 400 - kFitMargin, 1e-9);
}

TEST(View, FitAllOfOnePointOrNoneStillShowsAPlace) {
  const View one = FitAll(Waypoints({{35.36, 138.73}}), 400, 300);
  EXPECT_NEAR(one.ToPixel(Project({35.36, 138.73})).x, 200, 1e-9);
  EXPECT_NEAR(one.ToPixel(Project({35.36, 138.73})).y, 150, 1e-9);
  EXPECT_DOUBLE_EQ(one.scale, (300 - 2 * kFitMargin) / kMinFitSpan);
  // Nothing to show: the main islands of Japan, Tokyo and Sapporo in view.
  const View none = FitAll(MapData{}, 400, 300);
  for (GeoPoint p : {GeoPoint{35.68, 139.77}, GeoPoint{43.06, 141.35}, GeoPoint{31.6, 130.56}}) {
    const Pixel at = none.ToPixel(Project(p));
    EXPECT_TRUE(at.x > 0 && at.x < 400 && at.y > 0 && at.y < 300) << p.lat;
  }
}

TEST(View, ZoomKeepsThePlaceUnderThePointerAndPanMovesWithIt) {
  const View v = FitAll(Waypoints({{35, 139}, {36, 140}}), 400, 300);
  const Pixel pointer{100, 50};
  const MapPoint under = v.ToMap(pointer);
  const View nearer = ZoomAt(v, 2, pointer);
  EXPECT_DOUBLE_EQ(nearer.scale, 2 * v.scale);
  EXPECT_NEAR(nearer.ToPixel(under).x, pointer.x, 1e-9);
  EXPECT_NEAR(nearer.ToPixel(under).y, pointer.y, 1e-9);
  EXPECT_DOUBLE_EQ(ZoomAt(v, 1e12, pointer).scale, kMaxScale);
  EXPECT_DOUBLE_EQ(ZoomAt(v, 1e-12, pointer).scale, kMinScale);
  EXPECT_DOUBLE_EQ(ZoomAt(v, std::nan(""), pointer).scale, v.scale);

  const MapPoint p = Project({35.5, 139.5});
  const View moved = PanBy(v, 30, -20);
  EXPECT_NEAR(moved.ToPixel(p).x, v.ToPixel(p).x + 30, 1e-9);
  EXPECT_NEAR(moved.ToPixel(p).y, v.ToPixel(p).y - 20, 1e-9);
}

TEST(Grid, LabelsShowAsManyPlacesAsTheStepNeeds) {
  const double minute = 1.0 / 60, second = 1.0 / 3600;
  // Legend: value, step, latitude?, label.
  const struct {
    double value, step;
    bool latitude;
    const char* label;
  } cases[] = {
      {35, 1, true, "35°N"},
      {35.5, 30 * minute, true, "35°30′N"},
      {139.75, 15 * minute, false, "139°45′E"},
      {35.5 + 15 * second, 15 * second, true, "35°30′15″N"},
      {35.5 + 15.5 * second, 0.5 * second, true, "35°30′15.5″N"},
      {35 + 5 * minute, 5 * minute, true, "35°05′N"},
      {-33.5, 30 * minute, true, "33°30′S"},
      {-70, 10, false, "70°W"},
      {0, 1, false, "0°"},
      {180, 10, false, "180°"},
  };
  for (const auto& c : cases) EXPECT_EQ(GridLabel(c.value, c.step, c.latitude), c.label) << c.value;
}

TEST(Grid, LinesAreRoundStepsAtLeastTheSpacingApart) {
  for (double scale : {2.0, 150.0, 2000.0, 40000.0, 1e6}) {
    View v = FitAll(Waypoints({{35.4, 139.4}, {35.7, 139.8}}), 640, 480);
    v.scale = scale;
    const Grid g = GridOf(v);
    ASSERT_GE(g.meridians.size(), 2u) << scale;
    ASSERT_GE(g.parallels.size(), 1u) << scale;
    for (std::size_t i = 1; i < g.meridians.size(); ++i) {
      const double gap = g.meridians[i].pixel - g.meridians[i - 1].pixel;
      EXPECT_GE(gap, kMinGridSpacing - 1e-6) << scale;
      EXPECT_LT(gap, 3 * kMinGridSpacing) << scale;  // the next finer step would be too close
    }
    for (std::size_t i = 1; i < g.parallels.size(); ++i) EXPECT_GT(g.parallels[i].pixel, g.parallels[i - 1].pixel);
    for (const GridLine& m : g.meridians) EXPECT_TRUE(m.pixel >= 0 && m.pixel <= 640) << scale;
  }
}

TEST(Grid, ScaleBarIsARoundLengthAtTheCentre) {
  // Legend: metres per pixel at the equator, bar pixels, label.
  const struct {
    double metresPerPixel, pixels;
    const char* label;
  } cases[] = {
      {10, 100, "1 km"}, {4, 50, "200 m"}, {1, 100, "100 m"}, {50, 100, "5 km"}, {0.1, 100, "10 m"}, {1000, 100, "100 km"},
  };
  for (const auto& c : cases) {
    View v;
    v.width = 640;
    v.height = 480;
    v.scale = MetresPerDegree(0) / c.metresPerPixel;
    const ScaleBar bar = ScaleBarOf(v);
    EXPECT_NEAR(bar.pixels, c.pixels, 1e-6) << c.label;
    EXPECT_EQ(bar.label, c.label);
  }
}

TEST(ScreenLines, ThinnedToThePixelsItMoves) {
  View v;
  v.width = 200;
  v.height = 100;
  v.scale = 1;
  v.centre = {100, -50};  // projected x, y = pixel x, -pixel y
  const auto at = [](double x, double y) { return MapPoint{x, -y}; };
  MapLine dense;
  for (int i = 0; i <= 1000; ++i) dense.push_back(at(10 + i * 0.1, 50));
  const auto parts = ScreenLines(dense, v, 0.75);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_DOUBLE_EQ(parts[0].front().x, 10);
  EXPECT_DOUBLE_EQ(parts[0].back().x, 110);  // the end of the line is kept
  EXPECT_LT(parts[0].size(), 140u);
  EXPECT_NEAR(ScreenLength(parts), 100, 1e-9);
  for (std::size_t i = 1; i + 1 < parts[0].size(); ++i) EXPECT_GE(parts[0][i].x - parts[0][i - 1].x, 0.75);

  // Thirty thousand points on one spot are one dot's worth.
  const MapLine still(30000, at(20, 20));
  EXPECT_LE(ScreenLines(still, v, 0.75).size(), 1u);
}

TEST(ScreenLines, CutToTheWindowAndSplitWhereTheyLeaveIt) {
  View v;
  v.width = 200;
  v.height = 100;
  v.scale = 1;
  v.centre = {100, -50};
  const auto at = [](double x, double y) { return MapPoint{x, -y}; };
  // In, far out to the east, back in: two parts, each ending on the box.
  const auto parts = ScreenLines({at(50, 50), at(1e9, 50), at(150, 60)}, v, 0.75);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_DOUBLE_EQ(parts[0].front().x, 50);
  EXPECT_NEAR(parts[0].back().x, 200 + kClipPad, 1e-6);
  EXPECT_NEAR(parts[1].back().x, 150, 1e-6);
  for (const auto& part : parts)
    for (const Pixel& p : part) EXPECT_TRUE(InView(p, v)) << p.x << "," << p.y;
  // Wholly outside: nothing to draw; across from far to far: cut at both ends.
  EXPECT_TRUE(ScreenLines({at(-500, -500), at(-400, -300)}, v, 0.75).empty());
  const auto across = ScreenLines({at(-1e8, 50), at(1e8, 50)}, v, 0.75);
  ASSERT_EQ(across.size(), 1u);
  EXPECT_NEAR(across[0].front().x, -kClipPad, 1e-6);
  EXPECT_NEAR(across[0].back().x, 200 + kClipPad, 1e-6);
  // One point: one dot, when it is in view.
  EXPECT_EQ(ScreenLines({at(5, 5)}, v, 0.75).size(), 1u);
  EXPECT_TRUE(ScreenLines({at(-50, 5)}, v, 0.75).empty());
}

TEST(LabelSpace, ALabelGoesOnlyWhereNoneIs) {
  LabelSpace space;
  EXPECT_TRUE(space.Claim({10, 10, 40, 12}));
  EXPECT_FALSE(space.Claim({45, 15, 40, 12}));    // overlaps the first
  EXPECT_TRUE(space.Claim({50, 10, 40, 12}));     // touches it only
  EXPECT_TRUE(space.Claim({60, 70, 40, 12}));     // across a cell boundary
  EXPECT_FALSE(space.Claim({62, 60, 10, 12}));    // overlaps that one from the next cell
  EXPECT_TRUE(space.Claim({-30, -30, 20, 12}));   // left of and above the origin
  EXPECT_FALSE(space.Free({-15, -25, 2, 2}));
}

TEST(DotSpace, OneDotAPixel) {
  DotSpace dots(10, 5);
  EXPECT_TRUE(dots.Claim(3.2, 4.9));
  EXPECT_FALSE(dots.Claim(3.9, 4.1));  // the same pixel
  EXPECT_TRUE(dots.Claim(4.0, 4.1));
  // Outside the window there is nothing to save: every dot is drawn.
  EXPECT_TRUE(dots.Claim(-0.5, 2));
  EXPECT_TRUE(dots.Claim(-0.5, 2));
  EXPECT_TRUE(dots.Claim(10, 2));
  EXPECT_TRUE(dots.Claim(10, 2));
}

TEST(MapSource, WhatTheCurrentLayoutsHoldWithinTheCounts) {
  const ProtocolSelection sel = support::Etrex();
  auto d = std::make_unique<InternalData>();
  support::ClearAll(*d, sel);
  d->wptD108[1].lat = 35.1;
  d->wptD108[1].lon = 136.9;
  d->wptD108[1].ident = "名古屋";
  d->wptD108[2].lat = 35.7;
  d->wptD108[2].lon = 139.8;
  d->wptD108[2].ident = "TOKYO";
  d->wptD108[3].ident = "UNCOUNTED";
  d->WaypointCount = 2;
  for (int p = 1; p <= 3; ++p) {
    d->wptD108[static_cast<std::size_t>(RouteSlot(1, p))].lat = 35 + p * 0.1;
    d->wptD108[static_cast<std::size_t>(RouteSlot(1, p))].lon = 139;
  }
  d->RouteIndex.RouteCount = 1;
  d->RouteIndex.PointCount[1] = 3;
  // Segment 0 (points before the first new-track flag) and segment 1.
  for (int i = 1; i <= 5; ++i) {
    d->trkD301[static_cast<std::size_t>(i)].lat = 36;
    d->trkD301[static_cast<std::size_t>(i)].lon = 140 + i * 0.01;
  }
  d->trkD301[4].lat = std::numeric_limits<double>::quiet_NaN();  // not drawable: left out
  d->TrackIndex.SegmentPoints[0] = 2;
  d->TrackIndex.SegmentStart[0] = 1;
  d->TrackIndex.SegmentCount = 1;
  d->TrackIndex.SegmentPoints[1] = 3;
  d->TrackIndex.SegmentStart[1] = 3;

  const MapData m = CollectMapData(*d, sel);
  ASSERT_EQ(m.waypoints.size(), 2u);
  EXPECT_EQ(m.waypoints[0].ident, "名古屋");
  EXPECT_DOUBLE_EQ(m.waypoints[1].at.x, 139.8);
  EXPECT_NEAR(m.waypoints[1].at.y, Project({35.7, 139.8}).y, 1e-12);
  ASSERT_EQ(m.routes.size(), 1u);
  EXPECT_EQ(m.routes[0].size(), 3u);
  ASSERT_EQ(m.tracks.size(), 2u);
  EXPECT_EQ(m.tracks[0].size(), 2u);
  EXPECT_EQ(m.tracks[1].size(), 2u);
  EXPECT_DOUBLE_EQ(m.tracks[1].back().x, 140.05);

  // Counts beyond the tables read no further than the tables.
  d->WaypointCount = 50000;
  d->RouteIndex.RouteCount = 500;
  d->RouteIndex.PointCount[1] = 5000;
  d->TrackIndex.SegmentCount = 99999;
  d->TrackIndex.SegmentStart[1] = 29990;
  d->TrackIndex.SegmentPoints[1] = 50000;
  const MapData big = CollectMapData(*d, sel);
  EXPECT_EQ(big.waypoints.size(), static_cast<std::size_t>(kMaxWaypoints));
  EXPECT_EQ(big.tracks[1].size(), 10u);

  // Another layout: its own table, idents without their padding.
  ProtocolSelection gps12 = sel;
  gps12.WaypointType = Layout::D103;
  d->WaypointCount = 1;
  d->wptD103[1] = DefaultWaypointD103();
  d->wptD103[1].ident = std::string("東京駅") + std::string(1, '\0') + "  ";  // NUL-terminated, then padded
  EXPECT_EQ(CollectMapData(*d, gps12).waypoints.at(0).ident, "東京駅");
  d->wptD103[1].ident = "AB    ";
  EXPECT_EQ(CollectMapData(*d, gps12).waypoints.at(0).ident, "AB");
  // No layout chosen yet: the fullest tables, which imports fill like the rest.
  d->wptD108[1].ident = "FULL NAME";
  EXPECT_EQ(CollectMapData(*d, ProtocolSelection{}).waypoints.at(0).ident, "FULL NAME");
  EXPECT_EQ(CollectMapData(*d, ProtocolSelection{}).tracks.size(), 2u);
}

}  // namespace
}  // namespace tess::map
