// The record layouts of an eTrex (D108 waypoints, D202/D210 routes, D301/D310
// tracks), the receiver most tests, benchmarks and fuzzers work against.
#pragma once

#include "data/protocol_selection.h"

namespace tess::support {

inline ProtocolSelection Etrex() {
  ProtocolSelection s;
  s.WaypointType = "D108";
  s.RouteHeaderType = "D202";
  s.RouteLinkType = "D210";
  s.TrackPointType = "D301";
  s.TrackHeaderType = "D310";
  return s;
}

}  // namespace tess::support
