// What an import left out and why: every reader of a text source counts here
// each line or record it could not store, so that the import can tell the
// user once, after it has run, instead of losing records in silence.
#pragma once

#include <array>
#include <cstddef>

namespace tess::formats {

enum class SkipReason {
  Capacity,       // beyond the waypoint, route, route point, segment or track point table
  BadTime,        // a date or time that is not one (13/31/2002, 2002/02/29, 24:00:00, empty)
  OutOfRange,     // a number that its field cannot hold (route number 300, symbol 70000)
  NoHeader,       // a route or track point with no route or segment open to take it
  TooManyFields,  // a line of more than 256 fields
  LineTooLong,    // a line longer than any record (skipped as it was read)
};
inline constexpr std::size_t kSkipReasons = 6;

// The three kinds whose tables can fill: waypoints, routes, track logs (the
// window's kind index).
inline constexpr std::size_t kSkipKinds = 3;
inline constexpr std::size_t kWaypointKind = 0;
inline constexpr std::size_t kRouteKind = 1;
inline constexpr std::size_t kTrackKind = 2;

struct ImportSkips {
  std::array<long, kSkipReasons> count{};
  // A table of this kind was full: a waypoint, a route or one of its points, a
  // segment or one of its points did not fit.
  std::array<bool, kSkipKinds> full{};

  void Add(SkipReason reason, long n = 1) { count[static_cast<std::size_t>(reason)] += n; }
  // A record of kind that did not fit its table.
  void AddFull(std::size_t kind) {
    Add(SkipReason::Capacity);
    if (kind < kSkipKinds) full[kind] = true;
  }
  long Of(SkipReason reason) const { return count[static_cast<std::size_t>(reason)]; }
  long Total() const {
    long n = 0;
    for (long c : count) n += c;
    return n;
  }
};

}  // namespace tess::formats
