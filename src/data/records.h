// The records of InternalData, one struct per Garmin record layout, field by
// field in wire order. Texts are UTF-8; fixed-width texts hold exactly their
// width in characters. Unsigned 32/16-bit wire numbers are held as doubles.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tess {

using Subclass = std::array<std::uint8_t, 18>;

// Six 0x00 bytes followed by twelve 0xFF bytes: the "no subclass" value.
Subclass DefaultSubclass();

inline constexpr float kMissingValue = 1.0E25f;  // Garmin's marker for no altitude / depth

struct WaypointD103 {
  std::string ident;  // 6 fixed
  double lat = 0, lon = 0, unused = 0;
  std::string cmnt;   // 40 fixed
  std::uint8_t smbl = 0;
  std::uint8_t dspl = 0;
};

struct WaypointD104 {
  std::string ident;  // 6 fixed
  double lat = 0, lon = 0, unused = 0;
  std::string cmnt;   // 40 fixed
  float dst = 0;
  std::int16_t smbl = 0;  // signed on the wire: FF FF is -1
  std::uint8_t dspl = 0;
};

struct WaypointD107 {
  std::string ident;  // 6 fixed
  double lat = 0, lon = 0, unused = 0;
  std::string cmnt;   // 40 fixed
  std::uint8_t smbl = 0;
  std::uint8_t dspl = 0;
  float dst = 0;
  std::uint8_t color = 0;
};

struct WaypointD108 {
  std::uint8_t wpt_class = 0;
  std::uint8_t color = 0;
  std::uint8_t dspl = 0;
  std::uint8_t attr = 0;
  std::int16_t smbl = 0;  // signed on the wire: FF FF is -1
  Subclass subclass{};
  double lat = 0, lon = 0;
  float alt = 0, dpth = 0, dist = 0;
  std::string state;  // 2 fixed
  std::string cc;     // 2 fixed
  std::string ident, cmnt, facility, city, addr, cross_road;  // variable
};

struct RouteHeaderD201 {
  std::uint8_t nmbr = 0;
  std::string cmnt;  // 20 fixed
};

struct RouteHeaderD202 {
  std::string rte_ident;  // variable
};

struct RouteLinkD210 {
  double link_class = 0;  // "class" on the wire, unsigned 16-bit
  Subclass subclass{};
  std::string ident;      // variable
};

struct TrackPointD300 {
  double lat = 0, lon = 0;
  double time = 0;  // seconds since 1989-12-31 00:00:00 UTC
  bool new_trk = false;
};

struct TrackPointD301 {
  double lat = 0, lon = 0;
  double time = 0;
  float alt = 0, dpth = 0;
  bool new_trk = false;
};

struct TrackHeaderD310 {
  bool dspl = false;
  std::uint8_t color = 0;
  std::string trk_ident;  // variable
};

}  // namespace tess
