// The record layouts of an eTrex (D108 waypoints, D202/D210 routes, D301/D310
// tracks), the receiver most tests, benchmarks and fuzzers work against.
#pragma once

#include "data/protocol_selection.h"

namespace tess::support {

inline ProtocolSelection Etrex() {
  ProtocolSelection s;
  s.WaypointType = Layout::D108;
  s.RouteHeaderType = Layout::D202;
  s.RouteLinkType = Layout::D210;
  s.TrackPointType = Layout::D301;
  s.TrackHeaderType = Layout::D310;
  return s;
}

}  // namespace tess::support
