// The datum shift against PROJ's cs2cs with the same ellipsoids and the same
// three-parameter shifts, over a grid covering Japan.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geo/datum.h"

namespace {

using tess::geo::Position;

// PROJ's +towgs84 is the shift from the named datum to WGS84, so the Tokyo
// side carries the negated WGS84 -> Tokyo vector for one direction and the
// Tokyo -> WGS84 vector for the other.
const char* const kWgs = "+proj=longlat +ellps=WGS84 +towgs84=0,0,0 +no_defs +type=crs";
const char* const kTokyoFromWgs = "+proj=longlat +ellps=bessel +towgs84=-128,481,664 +no_defs +type=crs";
const char* const kTokyoToWgs = "+proj=longlat +ellps=bessel +towgs84=-128.35,480.55,664 +no_defs +type=crs";

// The rounded pi moves every longitude east of 90 degrees by this constant
// (see ArcTan2); PROJ uses the exact pi.
constexpr double kRoundedPiOffset = (3.141592653589793 - tess::geo::kPi) / tess::geo::kRadiansPerDegree;
constexpr double kTolerance = 1e-6;

std::vector<Position> JapanGrid() {
  std::vector<Position> grid;
  for (double lat = 24; lat <= 46; lat += 0.5) {
    for (double lon = 122; lon <= 154; lon += 0.5) grid.push_back({lat, lon, 0});
  }
  return grid;
}

// Runs cs2cs over the positions (longitude first, as PROJ strings order them).
std::vector<Position> Cs2cs(const std::vector<Position>& in, const char* from, const char* to) {
  const auto dir = std::filesystem::temp_directory_path() / ("tess_proj_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto input = dir / "in.txt";
  {
    std::ofstream f(input);
    f.precision(17);
    for (const Position& p : in) f << p.lon << ' ' << p.lat << " 0\n";
  }
  const std::string cmd = std::string("cs2cs -f %.12f ") + from + " +to " + to + " < " + input.string();
  std::vector<Position> out;
  if (FILE* pipe = ::popen(cmd.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      std::istringstream s(line);
      Position p;
      s >> p.lon >> p.lat >> p.height;
      out.push_back(p);
    }
    ::pclose(pipe);
  }
  std::filesystem::remove_all(dir);
  return out;
}

void ExpectAgrees(const std::vector<Position>& grid, const std::vector<Position>& peer,
                  Position (*ours)(const Position&)) {
  ASSERT_EQ(peer.size(), grid.size()) << "cs2cs (Debian proj-bin) did not answer for every position";
  double worstLat = 0, worstLon = 0;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const Position p = ours(grid[i]);
    worstLat = std::max(worstLat, std::fabs(p.lat - peer[i].lat));
    worstLon = std::max(worstLon, std::fabs(p.lon + kRoundedPiOffset - peer[i].lon));
  }
  std::printf("largest residual: latitude %.3g deg, longitude beside the rounded-pi offset %.3g deg\n",
              worstLat, worstLon);
  EXPECT_LT(worstLat, kTolerance);
  EXPECT_LT(worstLon, kTolerance);
}

TEST(ProjPeer, WgsToTokyo) {
  const auto grid = JapanGrid();
  ExpectAgrees(grid, Cs2cs(grid, kWgs, kTokyoFromWgs), tess::geo::WgsToTokyo);
}

TEST(ProjPeer, TokyoToWgs) {
  const auto grid = JapanGrid();
  ExpectAgrees(grid, Cs2cs(grid, kTokyoToWgs, kWgs), tess::geo::TokyoToWgs);
}

}  // namespace
