/*
 * Fills a simulated receiver's tables with made-up records and turns the tables back into readable
 * lines. GenerateData draws every random value from a single Sequence, in the order waypoints,
 * route points, track, so an extra draw anywhere shifts all the values after it. A waypoint or
 * route point first takes a neutral form, and the Fill overload for the model's layout then shapes
 * it; the Fields overloads do the reverse job for DumpLines. Records sit in slots counted from 1,
 * and both directions find the table through the layout in the ProtocolSelection.
 */
#include "sim/sim_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/layout_tables.h"
#include "data/track_segments.h"
#include "text/chars.h"

namespace tess::sim {

namespace {

// A small deterministic generator, so that every run serves the same data.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed) {}
  double Next() {  // 0 <= x < 1
    // The state wraps modulo 2^32 by unsigned arithmetic. The low eight bits, the least random of
    // such a generator, are dropped; the remaining 24 bits divided by 2^24 stay below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

// A receiver holds positions as semicircles (2^31 to 180 degrees).
double OnSemicircles(double degrees) {
  constexpr double kPerDegree = 2147483648.0 / 180.0;
  // Rounds to a whole semicircle, about 8.4e-8 degrees, and converts back, so that sending the
  // position as an integer and reading it again gives the same value.
  return std::round(degrees * kPerDegree) * 180.0 / 2147483648.0;
}

// Somewhere in Honshu, Kyushu or Hokkaido: 31..43 N, 130..145 E.
void JapanPosition(Sequence& seq, double& lat, double& lon) {
  lat = OnSemicircles(31.0 + 12.0 * seq.Next());
  lon = OnSemicircles(130.0 + 15.0 * seq.Next());
}

std::string Number(int n, int width) {
  std::string s = std::to_string(n);
  // A number already wide enough is kept whole: with width 3, 7 gives 007 and 1000 stays 1000.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Symbols that every layout knows: 16-bit numbers of the newer handhelds,
// byte numbers of the older ones.
constexpr std::int16_t kSymbols16[] = {18, 8, 150, 178, 156, 7};
constexpr std::uint8_t kSymbols8[] = {0, 1, 2, 8, 12, 14};

// What generated waypoint n is, before it takes a layout's shape.
struct Generated {
  std::string stem;
  int n;
  double lat, lon;
  // Indexes kSymbols16 or kSymbols8, so it must stay below 6, the length of both.
  std::size_t k;  // which of the common symbols
};

void Fill(WaypointD108& w, const Generated& g, Sequence& seq) {
  w = DefaultWaypointD108();
  w.ident = g.stem + Number(g.n, 3);
  w.cmnt = "コメント" + std::to_string(g.n);
  w.lat = g.lat;
  w.lon = g.lon;
  // The inner cast drops the fraction, giving whole altitudes from 0 to 2999. Only this layout
  // takes a third draw per record, so the same options give other positions under another layout.
  w.alt = static_cast<float>(static_cast<int>(3000 * seq.Next()));
  w.smbl = kSymbols16[g.k];
}

// Six characters of ident: ASCII, as the older receivers show; the
// 40-character comment carries the Japanese text.
std::string OlderIdent(const Generated& g) { return text::FixedWidth("WP" + Number(g.n, 4), 6); }
std::string OlderComment(const Generated& g) { return text::FixedWidth(g.stem + " " + std::to_string(g.n), 40); }

// The values go by the member order of the struct. No draw is taken here, hence the unnamed
// Sequence.
void Fill(WaypointD103& w, const Generated& g, Sequence&) {
  w = {OlderIdent(g), g.lat, g.lon, 0, OlderComment(g), kSymbols8[g.k], 0};
}
void Fill(WaypointD104& w, const Generated& g, Sequence&) {
  w = {OlderIdent(g), g.lat, g.lon, 0, OlderComment(g), 0, kSymbols16[g.k], 0};
}
void Fill(WaypointD107& w, const Generated& g, Sequence&) {
  w = {OlderIdent(g), g.lat, g.lon, 0, OlderComment(g), kSymbols8[g.k], 0, 0, 0};
}

// slot says where the record goes and n what it is called: point 3 of route 2 goes to RouteSlot(2,
// 3) as number 203, with symbol index 203 % 6 = 5.
void Generate(InternalData& data, const ProtocolSelection& sel, int slot, int n, const std::string& stem, Sequence& seq) {
  Generated g{stem, n, 0, 0, static_cast<std::size_t>(n) % 6};
  JapanPosition(seq, g.lat, g.lon);
  // The element type of the table picks the Fill overload, so each waypoint layout that
  // WithWaypointTable can hand over needs one.
  WithWaypointTable(data, sel.WaypointType, [&](auto& table) { Fill(table[static_cast<std::size_t>(slot)], g, seq); });
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A NUL becomes a backslash and 0, while a real backslash is doubled below, so the two cannot
    // be confused in the dump.
    if (c == '\0') out += "\\0";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string Single(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The fields of a waypoint of each layout, as the dump shows them.
std::string Fields(const WaypointD108& w) {
  return " ident=" + Quoted(w.ident) + " lat=" + Fixed(w.lat, 7) + " lon=" + Fixed(w.lon, 7) +
         " alt=" + Single(w.alt) + " dpth=" + Single(w.dpth) + " dist=" + Single(w.dist) + " smbl=" +
         std::to_string(w.smbl) + " dspl=" + std::to_string(w.dspl) + " color=" + std::to_string(w.color) +
         " attr=" + std::to_string(w.attr) + " class=" + std::to_string(w.wpt_class) + " cmnt=" + Quoted(w.cmnt) +
         " facility=" + Quoted(w.facility) + " city=" + Quoted(w.city) + " addr=" + Quoted(w.addr) +
         " cross_road=" + Quoted(w.cross_road) + " state=" + Quoted(w.state) + " cc=" + Quoted(w.cc);
}
std::string Fields(const WaypointD103& w) {
  return " ident=" + Quoted(w.ident) + " lat=" + Fixed(w.lat, 7) + " lon=" + Fixed(w.lon, 7) + " smbl=" +
         std::to_string(w.smbl) + " dspl=" + std::to_string(w.dspl) + " cmnt=" + Quoted(w.cmnt);
}
std::string Fields(const WaypointD104& w) {
  return " ident=" + Quoted(w.ident) + " lat=" + Fixed(w.lat, 7) + " lon=" + Fixed(w.lon, 7) + " dst=" +
         Single(w.dst) + " smbl=" + std::to_string(w.smbl) + " dspl=" + std::to_string(w.dspl) + " cmnt=" + Quoted(w.cmnt);
}
std::string Fields(const WaypointD107& w) {
  return " ident=" + Quoted(w.ident) + " lat=" + Fixed(w.lat, 7) + " lon=" + Fixed(w.lon, 7) + " dst=" +
         Single(w.dst) + " smbl=" + std::to_string(w.smbl) + " dspl=" + std::to_string(w.dspl) + " color=" +
         std::to_string(w.color) + " cmnt=" + Quoted(w.cmnt);
}
std::string Fields(const RouteHeaderD201& h) { return " nmbr=" + std::to_string(h.nmbr) + " cmnt=" + Quoted(h.cmnt); }
std::string Fields(const RouteHeaderD202& h) { return " ident=" + Quoted(h.rte_ident); }
std::string Fields(const TrackPointD300& t) {
  return " lat=" + Fixed(t.lat, 7) + " lon=" + Fixed(t.lon, 7) + " time=" + Fixed(t.time, 0) +
         " new_trk=" + (t.new_trk ? "1" : "0");
}
std::string Fields(const TrackPointD301& t) {
  return " lat=" + Fixed(t.lat, 7) + " lon=" + Fixed(t.lon, 7) + " time=" + Fixed(t.time, 0) + " alt=" +
         Single(t.alt) + " dpth=" + Single(t.dpth) + " new_trk=" + (t.new_trk ? "1" : "0");
}

std::string WaypointLine(const InternalData& d, const ProtocolSelection& sel, int slot) {
  std::string l(LayoutName(sel.WaypointType));
  const auto s = static_cast<std::size_t>(slot);
  WithWaypointTable(d, sel.WaypointType, [&](const auto& table) { l += Fields(table[s]); });
  return l;
}

}  // namespace

ProtocolSelection SelectionFor(const ModelInfo& model) {
  ProtocolSelection s;
  s.LinkProtocol = Protocol::L001;
  s.CommandProtocol = Protocol::A010;
  s.WaypointProtocol = Protocol::A100;
  s.RouteProtocol = model.routeProtocol;
  s.TrackProtocol = model.trackProtocol;
  s.WaypointType = model.waypointType;
  s.RouteHeaderType = model.routeHeaderType;
  s.RouteLinkType = model.routeLinkType;
  s.TrackPointType = model.trackPointType;
  s.TrackHeaderType = model.trackHeaderType;
  return s;
}

void GenerateData(InternalData& data, const ProtocolSelection& sel, const DataOptions& options) {
  Sequence seq(20240101u);
  // A negative count becomes 0 and one too large becomes the limit, so the loop below stays within
  // the tables.
  const int waypoints = std::clamp(options.waypoints, 0, kMaxWaypoints);
  for (int i = 1; i <= waypoints; ++i) Generate(data, sel, i, i, "地点", seq);
  data.WaypointCount = data.WaypointUploadCount = waypoints;

  const int routes = std::clamp(options.routes, 0, kMaxRoutes);
  const int points = std::clamp(options.routePoints, 0, kMaxRoutePoints);
  // Cleared first, so that no point counts of earlier routes remain beyond the new ones.
  data.RouteIndex = RouteIndex{};
  for (int r = 1; r <= routes; ++r) {
    data.rteD201[static_cast<std::size_t>(r)] = {static_cast<std::uint8_t>(r), text::FixedWidth("ルート" + std::to_string(r), 20)};
    data.rteD202[static_cast<std::size_t>(r)].rte_ident = "ルート" + std::to_string(r);
    for (int p = 1; p <= points; ++p) {
      Generate(data, sel, RouteSlot(r, p), 100 * r + p, "経由", seq);
      // A link joins a point to the next one; the last point has none.
      if (p < points) {
        data.Link(r, p) = DefaultRouteLink();
        data.Link(r, p).link_class = 3;
        data.Link(r, p).ident = "区間" + std::to_string(p);
      }
    }
    data.RouteIndex.PointCount[static_cast<std::size_t>(r)] = points;
  }
  data.RouteIndex.RouteCount = routes;
  data.RouteIndex.RecordCount = 0;
  data.RouteUploadIndex = data.RouteIndex;

  const int track = std::clamp(options.trackPoints, 0, kMaxTrackPoints);
  TrackIndex& t = data.TrackIndex;
  t = EmptyTrackIndex();
  double lat = 35.0;
  double lon = 135.0;
  // Without flags only headers part a log: one without either is one track.
  const bool parts = options.trackFlags != TrackFlags::None || sel.TrackHeadersLead();
  // Once no further segment fits, later points join the last one instead of being dropped.
  TrackIndexBuilder segments(WhenSegmentsFull::JoinLast);
  for (int i = 1; i <= track; ++i) {
    // With 500 points per segment, points 1, 501 and 1001 open one. The max keeps the modulo from
    // dividing by zero; at 0 or below each point opens a segment when parts is set.
    const bool opens = i == 1 || (parts && (i - 1) % std::max(options.segmentPoints, 1) == 0);
    // A header is written only when Place reports a new segment, so points that join the last one
    // leave its header as it is.
    if (segments.Place(t, opens) == Placement::Opened) {
      const std::int32_t seg = segments.Segment();
      data.trkHdr[static_cast<std::size_t>(seg)] = {true, static_cast<std::uint8_t>(seg % 16),
                                                    "トラック" + std::to_string(seg)};
    }
    // The draw less 0.3 lies between -0.3 and 0.7, so the track wanders but on average moves
    // 0.0001 degrees north and east per point.
    lat += 0.0005 * (seq.Next() - 0.3);
    lon += 0.0005 * (seq.Next() - 0.3);
    const double time = kGeneratedTrackStart + 10.0 * (i - 1);
    const auto s = static_cast<std::size_t>(i);
    // Only the copies are rounded; lat and lon go on unrounded, so rounding errors do not add up.
    const double plat = OnSemicircles(lat);
    const double plon = OnSemicircles(lon);
    // The flag is kept apart from opens: in a wrapped log the first point begins a segment but
    // carries no flag, and without flags the headers alone mark the segments.
    const bool flag = opens && (options.trackFlags == TrackFlags::Segments ||
                                (options.trackFlags == TrackFlags::Wrapped && i > 1));
    data.trkD300[s] = {plat, plon, time, flag};
    data.trkD301[s] = {plat, plon, time, static_cast<float>(100 + i % 50), kMissingValue, flag};
  }
  // Must follow the last Place and precede the copy, so that both indexes hold the finished log.
  segments.Finish(t);
  data.TrackUploadIndex = t;
}

// Lines follow the order of the stored records: a route's header, then its points, each with its
// link under D210. The counts are limited again here, since they are taken from data as it stands.
std::vector<std::string> DumpLines(const InternalData& data, const ProtocolSelection& sel, DumpKinds kinds) {
  std::vector<std::string> out;
  if (kinds.waypoints) {
    for (int i = 1; i <= std::min(data.WaypointCount, kMaxWaypoints); ++i)
      out.push_back("waypoint " + std::to_string(i) + " " + WaypointLine(data, sel, i));
  }
  if (kinds.routes) {
    const RouteIndex& ri = data.RouteIndex;
    for (int r = 1; r <= std::min(ri.RouteCount, kMaxRoutes); ++r) {
      const auto rs = static_cast<std::size_t>(r);
      std::string h = "route " + std::to_string(r) + " " + std::string(LayoutName(sel.RouteHeaderType));
      WithRouteHeaderTable(data, sel.RouteHeaderType, [&](const auto& table) { h += Fields(table[rs]); });
      out.push_back(h);
      for (int p = 1; p <= std::min(ri.PointCount[rs], kMaxRoutePoints); ++p) {
        out.push_back("routepoint " + std::to_string(r) + " " + std::to_string(p) + " " +
                      WaypointLine(data, sel, RouteSlot(r, p)));
        if (sel.RouteLinkType == Layout::D210) {
          const RouteLinkD210& l = data.Link(r, p);
          out.push_back("link " + std::to_string(r) + " " + std::to_string(p) + " D210 class=" +
                        std::to_string(static_cast<long>(l.link_class)) + " ident=" + Quoted(l.ident));
        }
      }
    }
  }
  if (kinds.tracks) {
    const TrackIndex& ti = data.TrackIndex;
    // Segment 0 has no header record, so its points are listed without a trackheader line.
    for (int s = 0; s <= std::min(ti.SegmentCount, kMaxSegments); ++s) {
      const auto ss = static_cast<std::size_t>(s);
      if (s >= 1 && sel.TrackHeaderType == Layout::D310) {
        const TrackHeaderD310& h = data.trkHdr[ss];
        out.push_back("trackheader " + std::to_string(s) + " D310 ident=" + Quoted(h.trk_ident) +
                      " dspl=" + (h.dspl ? "1" : "0") + " color=" + std::to_string(h.color));
      }
      const SlotRange slots = SegmentSlots(ti, s);
      for (int slot = slots.first; slot <= slots.last; ++slot) {
        const auto p = static_cast<std::size_t>(slot);
        std::string l = "trackpoint " + std::to_string(s) + " " + std::to_string(slot) + " " +
                        std::string(LayoutName(sel.TrackPointType));
        WithTrackPointTable(data, sel.TrackPointType, [&](const auto& table) { l += Fields(table[p]); });
        out.push_back(l);
      }
    }
  }
  return out;
}

// The text 3:10 gives 3 and 10, while 3: and 3:4:5 and -1:5 are refused. On false, routes may
// already have been overwritten, so neither value should be used then.
bool ParseRoutes(const std::string& text, int& routes, int& points) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  auto parse = [](const std::string& s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && v >= 0;
  };
  return parse(text.substr(0, colon), routes) && parse(text.substr(colon + 1), points);
}

}  // namespace tess::sim
