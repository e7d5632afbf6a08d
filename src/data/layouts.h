// The Garmin protocols and record layouts the program knows, one descriptor
// each. A name is read once, where a receiver is identified, and from then on
// the program carries the descriptor; the name itself only goes back out (on
// the wire, in files and logs) exactly as Garmin spells it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tess {

enum class Protocol : std::uint8_t { None, L001, A010, A100, A200, A201, A300, A301, A800 };

enum class Layout : std::uint8_t { None, D103, D104, D107, D108, D201, D202, D210, D300, D301, D310, D600, D800 };

// Which record a layout is the form of, and so which InternalData table holds it.
enum class LayoutKind : std::uint8_t { None, Waypoint, RouteHeader, RouteLink, TrackPoint, TrackHeader, DateTime, Pvt };

// The symbol list a waypoint layout numbers its symbols by: the 16 of the
// older receivers or the 148 of the newer ones.
enum class SymbolSet : std::uint8_t { None, Classic, Extended };

// The display options a waypoint layout names: 0 name, 1 symbol, 2 comment;
// or D104's own numbering 0 none, 1 symbol, 3 name, 5 comment.
enum class DisplaySet : std::uint8_t { None, Common, D104 };

struct ProtocolInfo {
  Protocol protocol;
  std::string_view name;
};

struct LayoutInfo {
  Layout layout;
  std::string_view name;
  LayoutKind kind;
  // Waypoint layouts only: what the record holds beyond ident, position,
  // comment, symbol and display.
  SymbolSet symbols = SymbolSet::None;
  DisplaySet displays = DisplaySet::None;
  bool color = false;     // a colour number
  bool dst = false;       // a proximity distance (D108 names its own dist)
  bool extended = false;  // class, attributes, subclass, altitude, depth, address: D108
};

inline constexpr ProtocolInfo kProtocols[] = {
    {Protocol::None, ""},     {Protocol::L001, "L001"}, {Protocol::A010, "A010"},
    {Protocol::A100, "A100"}, {Protocol::A200, "A200"}, {Protocol::A201, "A201"},
    {Protocol::A300, "A300"}, {Protocol::A301, "A301"}, {Protocol::A800, "A800"},
};

inline constexpr LayoutInfo kLayouts[] = {
    {Layout::None, "", LayoutKind::None},
    {Layout::D103, "D103", LayoutKind::Waypoint, SymbolSet::Classic, DisplaySet::Common},
    {Layout::D104, "D104", LayoutKind::Waypoint, SymbolSet::Extended, DisplaySet::D104, false, true},
    {Layout::D107, "D107", LayoutKind::Waypoint, SymbolSet::Classic, DisplaySet::Common, true, true},
    {Layout::D108, "D108", LayoutKind::Waypoint, SymbolSet::Extended, DisplaySet::Common, true, false, true},
    {Layout::D201, "D201", LayoutKind::RouteHeader},
    {Layout::D202, "D202", LayoutKind::RouteHeader},
    {Layout::D210, "D210", LayoutKind::RouteLink},
    {Layout::D300, "D300", LayoutKind::TrackPoint},
    {Layout::D301, "D301", LayoutKind::TrackPoint},
    {Layout::D310, "D310", LayoutKind::TrackHeader},
    {Layout::D600, "D600", LayoutKind::DateTime},
    {Layout::D800, "D800", LayoutKind::Pvt},
};

static_assert([] {
  for (std::size_t i = 0; i < std::size(kProtocols); ++i)
    if (static_cast<std::size_t>(kProtocols[i].protocol) != i) return false;
  for (std::size_t i = 0; i < std::size(kLayouts); ++i)
    if (static_cast<std::size_t>(kLayouts[i].layout) != i) return false;
  return true;
}(), "each descriptor sits at its enumerator's index");

constexpr const ProtocolInfo& Describe(Protocol p) { return kProtocols[static_cast<std::size_t>(p)]; }
constexpr const LayoutInfo& Describe(Layout l) { return kLayouts[static_cast<std::size_t>(l)]; }

constexpr std::string_view ProtocolName(Protocol p) { return Describe(p).name; }
constexpr std::string_view LayoutName(Layout l) { return Describe(l).name; }

// The protocol or layout of that name, whatever its letter case; None for a
// name the program does not know (and for the empty name).
Protocol ParseProtocol(std::string_view name);
Layout ParseLayout(std::string_view name);

}  // namespace tess
