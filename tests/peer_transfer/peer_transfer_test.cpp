// GPSBabel, an independent host of the Garmin protocol, against the simulated
// receiver and against our drivers: what one side sends, the other must read.
//
// GPSBabel reads Garmin texts as Latin-1, one character per byte, so its GPX
// carries the Shift_JIS bytes of our names as characters U+0080..U+00FF
// (turned back into bytes here). In route point names it replaces bytes
// 0x80..0x9F by U+FFFD; those compare as "any such byte".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "../transfer/transfer_rig.h"
#include "gpx.h"
#include "support/file_bytes.h"
#include "text/chars.h"
#include "text/codec.h"

namespace tess::garmin {
namespace {

using testing::Device;
using testing::Gpx;
using testing::GpxPoint;
using testing::GpxRoute;
using testing::GpxTrack;
using testing::Host;
using testing::Holding;
using testing::kPort;
using testing::Model;

// GPSBabel's names of the symbols the simulator generates.
std::string GpsbabelSymbol(const std::string& waypointType, int smbl) {
  // The two tables number their symbols differently: 8 is "exit" for D103 and D107 but "Gas
  // Station" otherwise, so the waypoint layout has to be looked at before the number.
  if (waypointType == "D103" || waypointType == "D107") {
    const std::pair<int, const char*> names[] = {{0, "dot"},    {1, "house"},    {2, "gas"},
                                                 {8, "exit"},   {12, "circle_x"}, {14, "1st_aid"}};
    for (auto [n, s] : names) if (n == smbl) return s;
  } else {
    const std::pair<int, const char*> names[] = {{18, "Waypoint"},         {8, "Gas Station"},  {150, "Boat Ramp"},
                                                 {178, "Flag"},            {156, "Medical Facility"},
                                                 {7, "Fishing Area"}};
    for (auto [n, s] : names) if (n == smbl) return s;
  }
  // A number outside the table gives a name that no entry has, so a newly generated symbol shows
  // up as a mismatch in ExpectWaypoint until it is added above.
  return "?";
}

// The process id keeps test processes that run at the same time from writing to each other's
// files.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tess_peer_" + std::to_string(::getpid()) + "_" + name;
}

using support::ReadBytes;

// Runs GPSBabel with a time limit, so that a stuck transfer fails the test
// instead of hanging it.
int Gpsbabel(const std::string& args) {
  // After 60 seconds timeout ends GPSBabel, and kills it 5 seconds later if it is still there;
  // either way the result is not 0. The arguments reach the shell unquoted, so paths in them must
  // hold no blanks or shell characters.
  const std::string cmd = "timeout -k 5 60 gpsbabel " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

Gpx DownloadWithGpsbabel(const std::string& device) {
  const std::string out = TempPath("download.gpx");
  // A file left under this name must go first, or a run that wrote nothing would be judged by old
  // data.
  std::remove(out.c_str());
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure the
  // parser still gets whatever was written.
  EXPECT_EQ(Gpsbabel("-w -r -t -i garmin -f " + device + " -o gpx -F " + out), 0);
  Gpx g = testing::ParseGpx(ReadBytes(out));
  std::remove(out.c_str());
  return g;
}

std::string Sjis(const std::string& utf8) { return text::ToCp932String(utf8); }

// The Shift_JIS bytes GPSBabel carried equal ours; U+FFFD stands for one byte 0x80..0x9F.
bool SameBytes(const std::string& gpxText, const std::string& ours) {
  // Collects one byte for each byte the receiver sent, so that the lengths can be compared
  // afterwards. For example, the Shift_JIS bytes 83 41 come back in a route point name as U+FFFD
  // and "A"; that becomes 01 41, and the 01 then accepts 83.
  std::string theirs;
  const std::string fffd = "\xEF\xBF\xBD";
  for (std::size_t i = 0; i < gpxText.size();) {
    if (gpxText.compare(i, 3, fffd) == 0) {
      // The byte 01 marks "any byte 0x80..0x9F" in the comparison below, which relies on the names
      // not containing that control character themselves.
      theirs += '\x01';
      i += 3;
    } else {
      // U+0080..U+00FF take two bytes in UTF-8, with a lead byte of the form 110xxxxx, and ASCII
      // takes one. U+FFFD takes three and has to be caught before this.
      std::size_t len = (static_cast<unsigned char>(gpxText[i]) & 0xE0) == 0xC0 ? 2 : 1;
      theirs += testing::Latin1Bytes(gpxText.substr(i, len));
      i += len;
    }
  }
  if (theirs.size() != ours.size()) return false;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const auto o = static_cast<unsigned char>(ours[i]);
    // A marker is not a free pass: our byte must lie in the range that GPSBabel replaces. All
    // other bytes must be equal.
    if (theirs[i] == '\x01' ? !(o >= 0x80 && o <= 0x9F) : theirs[i] != ours[i]) return false;
  }
  return true;
}

std::string GpxTime(double garminTime) {
  // The cast drops fractions of a second, as the text has whole seconds only. A Garmin time of
  // 86400 gives 1990-01-01T00:00:00Z.
  const std::time_t t = static_cast<std::time_t>(garminTime) + 631065600;  // 1989-12-31 in Unix time
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

// A waypoint reduced to what the comparisons need, whatever layout it was stored in. An empty alt
// means that the layout has no altitude or that the stored one is kMissingValue.
struct Wpt {
  std::string ident, cmnt;
  double lat, lon;
  int smbl;
  std::optional<double> alt;
};

// Slots count from 1. Route points are read from the same tables, with the slot coming from
// RouteSlot. Any layout other than D108 and D103 is read as D107, so a new model with another
// layout needs its own branch here.
Wpt WaypointAt(const InternalData& d, const ProtocolSelection& sel, int slot) {
  const auto s = static_cast<std::size_t>(slot);
  if (sel.WaypointType == Layout::D108) {
    const WaypointD108& w = d.wptD108[s];
    std::optional<double> alt;
    if (w.alt != kMissingValue) alt = w.alt;
    return {w.ident, w.cmnt, w.lat, w.lon, w.smbl, alt};
  }
  if (sel.WaypointType == Layout::D103) {
    const WaypointD103& w = d.wptD103[s];
    // Texts of this layout can be padded with blanks, which are cut off before comparing; the D108
    // texts above are taken as they are.
    return {text::TrimRight(w.ident), text::TrimRight(w.cmnt), w.lat, w.lon, w.smbl, std::nullopt};
  }
  const WaypointD107& w = d.wptD107[s];
  return {text::TrimRight(w.ident), text::TrimRight(w.cmnt), w.lat, w.lon, w.smbl, std::nullopt};
}

void ExpectWaypoint(const GpxPoint& g, const Wpt& w, const std::string& type, bool routePoint, const std::string& where) {
  EXPECT_TRUE(SameBytes(g.name, Sjis(w.ident))) << where << " name " << g.name << " vs " << w.ident;
  EXPECT_NEAR(g.lat, w.lat, 1e-6) << where;
  EXPECT_NEAR(g.lon, w.lon, 1e-6) << where;
  // For a route point only name and position are compared; comment, symbol and altitude are
  // checked for plain waypoints alone.
  if (routePoint) return;
  EXPECT_TRUE(SameBytes(g.cmt, Sjis(w.cmnt))) << where << " cmt " << g.cmt << " vs " << w.cmnt;
  EXPECT_EQ(g.sym, GpsbabelSymbol(type, w.smbl)) << where;
  if (w.alt) {
    ASSERT_TRUE(g.ele.has_value()) << where;
    EXPECT_NEAR(*g.ele, *w.alt, 1e-3) << where;
  }
}

// Everything GPSBabel reports equals what InternalData holds.
void ExpectGpxHolds(const Gpx& gpx, const InternalData& d, const ProtocolSelection& sel) {
  // The counts are asserted before the loops, since the loops index the GPX lists by our counts.
  // Our entries count from 1 and the GPX lists from 0, hence the "- 1" throughout.
  ASSERT_EQ(static_cast<int>(gpx.waypoints.size()), d.WaypointCount);
  for (int i = 1; i <= d.WaypointCount; ++i)
    ExpectWaypoint(gpx.waypoints[static_cast<std::size_t>(i - 1)], WaypointAt(d, sel, i), std::string(LayoutName(sel.WaypointType)), false,
                   "waypoint " + std::to_string(i));

  ASSERT_EQ(static_cast<int>(gpx.routes.size()), d.RouteIndex.RouteCount);
  for (int r = 1; r <= d.RouteIndex.RouteCount; ++r) {
    const GpxRoute& gr = gpx.routes[static_cast<std::size_t>(r - 1)];
    // With a D201 header the route's name is its padded comment, otherwise the D202 identifier.
    // The GPX name is trimmed too, so blanks at its end do not matter.
    const std::string name = sel.RouteHeaderType == Layout::D201 ? text::TrimRight(d.rteD201[static_cast<std::size_t>(r)].cmnt)
                                                           : d.rteD202[static_cast<std::size_t>(r)].rte_ident;
    EXPECT_TRUE(SameBytes(text::TrimRight(gr.name), Sjis(name))) << "route " << r << " " << gr.name;
    ASSERT_EQ(static_cast<int>(gr.points.size()), d.RouteIndex.PointCount[static_cast<std::size_t>(r)]);
    for (int p = 1; p <= d.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p)
      ExpectWaypoint(gr.points[static_cast<std::size_t>(p - 1)], WaypointAt(d, sel, RouteSlot(r, p)), std::string(LayoutName(sel.WaypointType)),
                     true, "route " + std::to_string(r) + " point " + std::to_string(p));
  }

  // All points are put in one list in file order, so the comparison does not depend on how
  // GPSBabel spreads the segments over tracks.
  std::vector<GpxPoint> points;
  std::size_t segments = 0;
  for (const GpxTrack& t : gpx.tracks) {
    for (const auto& seg : t.segments) {
      ++segments;
      points.insert(points.end(), seg.begin(), seg.end());
    }
  }
  const TrackIndex& ti = d.TrackIndex;
  EXPECT_EQ(static_cast<int>(segments), ti.SegmentCount);
  std::size_t k = 0;
  for (int s = 1; s <= ti.SegmentCount; ++s) {
    const auto ss = static_cast<std::size_t>(s);
    if (sel.TrackHeaderType == Layout::D310) {
      // With D310 headers each segment has a name of its own and is expected as a GPX track of its
      // own: segment 1 is track 0.
      ASSERT_LT(ss - 1, gpx.tracks.size());
      EXPECT_TRUE(SameBytes(gpx.tracks[ss - 1].name, Sjis(d.trkHdr[ss].trk_ident))) << "track " << s;
    }
    // j restarts with each segment while k runs on through the joined list. If segment 1 has 10
    // points and segment 2 starts at slot 11, the third point of segment 2 is k = 12 and slot 13.
    for (int j = 0; j < ti.SegmentPoints[ss]; ++j, ++k) {
      ASSERT_LT(k, points.size());
      const auto slot = static_cast<std::size_t>(ti.SegmentStart[ss] + j);
      const bool d301 = sel.TrackPointType == Layout::D301;
      const double lat = d301 ? d.trkD301[slot].lat : d.trkD300[slot].lat;
      const double lon = d301 ? d.trkD301[slot].lon : d.trkD300[slot].lon;
      const double time = d301 ? d.trkD301[slot].time : d.trkD300[slot].time;
      EXPECT_NEAR(points[k].lat, lat, 1e-6) << "track point " << k;
      EXPECT_NEAR(points[k].lon, lon, 1e-6) << "track point " << k;
      EXPECT_EQ(points[k].time, GpxTime(time)) << "track point " << k;
      if (d301 && d.trkD301[slot].alt != kMissingValue) {
        ASSERT_TRUE(points[k].ele.has_value());
        EXPECT_NEAR(*points[k].ele, d.trkD301[slot].alt, 1e-3);
      }
    }
  }
  // Catches points that GPSBabel reports beyond those of our segments.
  EXPECT_EQ(k, points.size());
}

class Peer : public ::testing::TestWithParam<const char*> {};

TEST_P(Peer, GpsbabelDownloadsWhatTheSimulatorServes) {
  Device device(Model(GetParam()), Holding(6, 2, 3, 25, 10));
  ASSERT_TRUE(device.started);
  const Gpx gpx = DownloadWithGpsbabel(device.sim.SlavePath());
  // The comparison reads the device's own data, so it runs inside With. The 0 is only there to
  // return something.
  device.sim.With([&](sim::Receiver&) {
    ExpectGpxHolds(gpx, *device.data, device.side.Selection());
    return 0;
  });
}

TEST_P(Peer, OurUploadsAreWhatGpsbabelDownloads) {
  Device device(Model(GetParam()));
  ASSERT_TRUE(device.started);
  // The host has its own data and takes over the device's layouts. The device is created without a
  // holding, so what GPSBabel downloads is compared with the host's data after passing through our
  // uploads and the simulator.
  Host host(device.sim.SlavePath(), device.side.Selection());
  sim::GenerateData(*host.data, host.selection, Holding(5, 2, 4, 23, 10));
  TransferContext t = host.Context();
  ASSERT_EQ(UploadWaypoints(t, kPort), 5);
  ASSERT_EQ(UploadRoutes(t, kPort).RouteCount, 2);
  ASSERT_EQ(UploadTracks(t, kPort).SegmentCount, 3);
  const Gpx gpx = DownloadWithGpsbabel(device.sim.SlavePath());
  ExpectGpxHolds(gpx, *host.data, host.selection);
}

// Names each test after its model instead of a running number; GoogleTest allows only letters,
// digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Models, Peer, ::testing::Values("etrex", "gps12"),
                         [](const auto& param) { return std::string(param.param); });

// GPSBabel uploads a GPX file to the simulator; our drivers download it.
TEST(PeerUpload, WhatGpsbabelUploadsOurDriversDownload) {
  // The same file is GPSBabel's input and, once parsed, the expectation. The checks below count on
  // its two waypoints, a first route of three points and a first track with two segments.
  const std::string input = std::string(TESS_FIXTURES) + "/gpsbabel-traffic/upload-input.gpx";
  const Gpx gpx = testing::ParseGpx(ReadBytes(input));
  ASSERT_EQ(gpx.waypoints.size(), 2u);
  for (const char* model : {"etrex", "gps12"}) {
    SCOPED_TRACE(model);
    // A new device for each model, so that nothing uploaded in the previous round is counted.
    Device device(Model(model));
    ASSERT_TRUE(device.started);
    ASSERT_EQ(Gpsbabel("-w -r -t -i gpx -f " + input + " -o garmin -F " + device.sim.SlavePath()), 0);
    Host host(device.sim.SlavePath(), device.side.Selection());
    TransferContext t = host.Context();
    ASSERT_EQ(DownloadWaypoints(t, kPort, false), 2);
    ASSERT_EQ(DownloadRoutes(t, kPort, false).RouteCount, 1);
    ASSERT_EQ(DownloadTracks(t, kPort, false).SegmentCount, 2);
    const InternalData& d = *host.data;
    const bool d108 = host.selection.WaypointType == Layout::D108;
    for (int i = 1; i <= 2; ++i) {
      const GpxPoint& g = gpx.waypoints[static_cast<std::size_t>(i - 1)];
      const Wpt w = WaypointAt(d, host.selection, i);
      EXPECT_NEAR(w.lat, g.lat, 1e-6);
      EXPECT_NEAR(w.lon, g.lon, 1e-6);
      // GPSBabel sends a name of more than six characters as a six-character
      // short name, and the name as comment when there is none; a D103 name
      // and comment arrive upper-cased.
      const std::string name = d108 ? g.name : text::UpperCase(g.name);
      if (text::CharCount(g.name) <= 6) {
        EXPECT_EQ(w.ident, name);
      } else {
        // How GPSBabel shortens a name is its own affair, so only the length and the first letter
        // are checked. The letter is taken as one byte, which suits names starting in ASCII.
        EXPECT_LE(text::CharCount(w.ident), 6u);
        EXPECT_EQ(w.ident.substr(0, 1), text::UpperCase(g.name.substr(0, 1)));
      }
      const std::string cmt = g.cmt.empty() ? g.name : g.cmt;
      EXPECT_EQ(w.cmnt, d108 ? cmt : text::UpperCase(cmt));
      if (d108 && g.ele) {
        ASSERT_TRUE(w.alt.has_value());
        EXPECT_NEAR(*w.alt, *g.ele, 1e-3);
      }
    }
    const GpxRoute& gr = gpx.routes[0];
    ASSERT_EQ(d.RouteIndex.PointCount[1], static_cast<int>(gr.points.size()));
    if (d108) {
      EXPECT_EQ(d.rteD202[1].rte_ident, gr.name);
    }
    for (int p = 1; p <= 3; ++p) {
      const GpxPoint& g = gr.points[static_cast<std::size_t>(p - 1)];
      const Wpt w = WaypointAt(d, host.selection, RouteSlot(1, p));
      EXPECT_NEAR(w.lat, g.lat, 1e-6) << p;
      EXPECT_NEAR(w.lon, g.lon, 1e-6) << p;
      // Compared without shortening or upper-casing, so the route point names in the input file
      // must be ones that pass through every model's layout unchanged.
      EXPECT_EQ(w.ident, g.name) << p;
    }
    const GpxTrack& gt = gpx.tracks[0];
    if (host.selection.TrackHeaderType == Layout::D310) {
      EXPECT_EQ(d.trkHdr[1].trk_ident, gt.name);
    }
    const TrackIndex& ti = d.TrackIndex;
    // The slot is not reset between segments, because their points are stored one after another
    // from slot 1. The segment numbers are one ahead of the GPX index.
    int slot = 1;
    for (std::size_t s = 0; s < gt.segments.size(); ++s) {
      EXPECT_EQ(ti.SegmentPoints[s + 1], static_cast<int>(gt.segments[s].size()));
      for (const GpxPoint& g : gt.segments[s]) {
        const auto i = static_cast<std::size_t>(slot++);
        const bool d301 = host.selection.TrackPointType == Layout::D301;
        EXPECT_NEAR(d301 ? d.trkD301[i].lat : d.trkD300[i].lat, g.lat, 1e-6);
        EXPECT_NEAR(d301 ? d.trkD301[i].lon : d.trkD300[i].lon, g.lon, 1e-6);
        EXPECT_EQ(GpxTime(d301 ? d.trkD301[i].time : d.trkD300[i].time), g.time);
        if (d301) {
          if (g.ele) {
            EXPECT_NEAR(d.trkD301[i].alt, *g.ele, 1e-3);
          } else {
            // A point without elevation in the file must arrive marked as missing, not as a height
            // of 0.
            EXPECT_EQ(d.trkD301[i].alt, kMissingValue);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tess::garmin
