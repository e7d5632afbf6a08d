// Just enough GPX for the peer tests: waypoints, routes and tracks with the
// fields GPSBabel writes, read with a small scanner (no XML library needed).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tess::testing {

// Serves wpt, rtept and trkpt alike. A missing text stays empty and a missing coordinate 0, while
// ele is optional so that an elevation of 0 differs from none.
struct GpxPoint {
  double lat = 0;
  double lon = 0;
  std::string name, cmt, desc, sym, time;
  std::optional<double> ele;
};

struct GpxRoute {
  std::string name;
  std::vector<GpxPoint> points;
};

struct GpxTrack {
  std::string name;
  std::vector<std::vector<GpxPoint>> segments;
};

struct Gpx {
  std::vector<GpxPoint> waypoints;
  std::vector<GpxRoute> routes;
  std::vector<GpxTrack> tracks;
};

namespace gpx_detail {

// Works in one pass and never rescans its output, so "&amp;lt;" gives "&lt;" and not "<". An
// entity it does not know is dropped; an ampersand with no semicolon after it is kept as it
// stands.
inline std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const std::size_t end = s.find(';', i);
    if (end == std::string::npos) {
      out += s[i];
      continue;
    }
    const std::string e = s.substr(i + 1, end - i - 1);
    if (e == "amp") out += '&';
    else if (e == "lt") out += '<';
    else if (e == "gt") out += '>';
    else if (e == "quot") out += '"';
    else if (e == "apos") out += '\'';
    else if (!e.empty() && e[0] == '#') {
      // The offset skips "#x" or "#", so "&#x41;" and "&#65;" both give 65, an "A".
      const unsigned long cp = e.size() > 1 && (e[1] == 'x' || e[1] == 'X') ? std::strtoul(e.c_str() + 2, nullptr, 16)
                                                                             : std::strtoul(e.c_str() + 1, nullptr, 10);
      // UTF-8 of the code point.
      if (cp < 0x80) out += static_cast<char>(cp);
      else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        // U+6771, for example, becomes E6 9D B1.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
      }
    }
    i = end;
  }
  return out;
}

// The text of the first <tag> child directly inside [from, to), or "".
inline std::string Child(const std::string& x, std::size_t from, std::size_t to, const std::string& tag) {
  // Only a tag without attributes matches. The search does not track nesting, so callers narrow
  // the range to keep out the children of inner elements.
  const std::string open = "<" + tag + ">";
  std::size_t a = x.find(open, from);
  if (a == std::string::npos || a >= to) return "";
  a += open.size();
  const std::size_t b = x.find("</" + tag + ">", a);
  if (b == std::string::npos || b > to) return "";
  std::string v = x.substr(a, b - a);
  // The opening marker takes 9 characters and the closing one 3, hence 12: "<![CDATA[AB]]>" has 14
  // and leaves "AB".
  if (v.rfind("<![CDATA[", 0) == 0 && v.size() >= 12) v = v.substr(9, v.size() - 12);
  return Unescape(v);
}

// Expects at to be on the element's "<". A match past the first ">" belongs to a later element and
// counts as missing, which gives 0.
inline double Attribute(const std::string& x, std::size_t at, const std::string& name) {
  const std::size_t close = x.find('>', at);
  const std::size_t a = x.find(name + "=\"", at);
  if (a == std::string::npos || a > close) return 0;
  return std::strtod(x.c_str() + a + name.size() + 2, nullptr);
}

// Every <tag ...>...</tag> inside [from, to), as (start, end) of its body.
inline std::vector<std::pair<std::size_t, std::size_t>> Elements(const std::string& x, std::size_t from, std::size_t to,
                                                                 const std::string& tag) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  std::size_t at = from;
  while (true) {
    std::size_t a = x.find("<" + tag, at);
    if (a == std::string::npos || a >= to) break;
    // "<rte" is also the start of "<rtept", and "<trk" of "<trkseg" and "<trkpt"; the character
    // after the name tells them apart.
    const char after = x[a + tag.size() + 1];
    if (after != ' ' && after != '>' && after != '/') {
      at = a + 1;
      continue;
    }
    const std::size_t b = x.find("</" + tag + ">", a);
    const std::size_t selfClose = x.find("/>", a);
    const std::size_t gt = x.find('>', a);
    // A self-closed element has no closing tag of its own; without this branch it would run on to
    // the end of a later element of the same name.
    if (selfClose != std::string::npos && selfClose < gt + 1 && selfClose + 1 == gt) {
      out.emplace_back(a, gt);
      at = gt;
      continue;
    }
    if (b == std::string::npos || b > to) break;
    // The start is the "<" of the opening tag, not the first character of the body, because Point
    // reads lat and lon from that tag.
    out.emplace_back(a, b);
    at = b + 1;
  }
  return out;
}

inline GpxPoint Point(const std::string& x, std::size_t a, std::size_t b) {
  GpxPoint p;
  p.lat = Attribute(x, a, "lat");
  p.lon = Attribute(x, a, "lon");
  // For a self-closed point body equals b, so the range is empty and each Child call returns "".
  const std::size_t body = x.find('>', a);
  // Only the point's own children: stop before any nested extension block.
  std::size_t end = b;
  if (const std::size_t ext = x.find("<extensions>", body); ext != std::string::npos && ext < end) end = ext;
  p.name = Child(x, body, end, "name");
  p.cmt = Child(x, body, end, "cmt");
  p.desc = Child(x, body, end, "desc");
  p.sym = Child(x, body, end, "sym");
  p.time = Child(x, body, end, "time");
  const std::string ele = Child(x, body, end, "ele");
  if (!ele.empty()) p.ele = std::strtod(ele.c_str(), nullptr);
  return p;
}

}  // namespace gpx_detail

inline Gpx ParseGpx(const std::string& x) {
  using namespace gpx_detail;
  Gpx g;
  for (auto [a, b] : Elements(x, 0, x.size(), "wpt")) g.waypoints.push_back(Point(x, a, b));
  for (auto [a, b] : Elements(x, 0, x.size(), "rte")) {
    GpxRoute r;
    const auto pts = Elements(x, a, b, "rtept");
    // The name is looked for only ahead of the first point; otherwise an unnamed route would take
    // the name of its first rtept.
    r.name = Child(x, a, pts.empty() ? b : pts.front().first, "name");
    for (auto [c, d] : pts) r.points.push_back(Point(x, c, d));
    g.routes.push_back(r);
  }
  for (auto [a, b] : Elements(x, 0, x.size(), "trk")) {
    GpxTrack t;
    const auto segs = Elements(x, a, b, "trkseg");
    // Bounded by the first segment for the same reason; a track without segments is searched to
    // its end.
    t.name = Child(x, a, segs.empty() ? b : segs.front().first, "name");
    for (auto [c, d] : segs) {
      std::vector<GpxPoint> seg;
      for (auto [e, f] : Elements(x, c, d, "trkpt")) seg.push_back(Point(x, e, f));
      t.segments.push_back(seg);
    }
    g.tracks.push_back(t);
  }
  return g;
}

// GPSBabel reads and writes Garmin texts as Latin-1: each byte became one
// character. The bytes back, as a string of Shift_JIS.
inline std::string Latin1Bytes(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // Joins the low five bits of the first byte to the low six of the second: C2 93 becomes 93.
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    } else {
      // Applied byte by byte, so a three-byte character comes out as three question marks.
      out += '?';
    }
  }
  return out;
}

}  // namespace tess::testing
