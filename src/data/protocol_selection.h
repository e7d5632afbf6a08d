// The protocols and record layouts chosen for the attached receiver: all None
// until a receiver or a file's device line is identified.
#pragma once

#include "data/layouts.h"

namespace tess {

struct ProtocolSelection {
  Protocol LinkProtocol = Protocol::None;      // L001
  Protocol CommandProtocol = Protocol::None;   // A010
  Protocol WaypointProtocol = Protocol::None;  // A100
  Protocol RouteProtocol = Protocol::None;     // A200 or A201
  Protocol TrackProtocol = Protocol::None;     // A300 or A301
  Protocol PvtProtocol = Protocol::None;       // A800
  Layout WaypointType = Layout::None;          // D103, D104, D107 or D108
  Layout RouteHeaderType = Layout::None;       // D201 or D202
  Layout RouteLinkType = Layout::None;         // None or D210
  Layout TrackPointType = Layout::None;        // D300 or D301
  Layout TrackHeaderType = Layout::None;       // None or D310
  Layout DateTimeType = Layout::None;          // D600
  Layout PvtType = Layout::None;               // None or D800

  // Under A201 every route point is followed by its link record.
  bool RouteLinksFollow() const { return RouteProtocol == Protocol::A201; }
  // Under A301 every track opens with its header record.
  bool TrackHeadersLead() const { return TrackProtocol == Protocol::A301; }
};

}  // namespace tess
