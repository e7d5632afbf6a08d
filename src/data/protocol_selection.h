// The protocols and record layouts chosen for the attached receiver.
#pragma once

#include <string>

namespace tess {

struct ProtocolSelection {
  std::string LinkProtocol;      // "L001"
  std::string CommandProtocol;   // "A010"
  std::string WaypointProtocol;  // "A100"
  std::string RouteProtocol;     // "A200" or "A201"
  std::string TrackProtocol;     // "A300" or "A301"
  std::string PvtProtocol;       // "A800"
  std::string WaypointType;      // "D103", "D104", "D107" or "D108"
  std::string RouteHeaderType;   // "D201" or "D202"
  std::string RouteLinkType;     // "" or "D210"
  std::string TrackPointType;    // "D300" or "D301"
  std::string TrackHeaderType;   // "" or "D310"
  std::string DateTimeType;      // "D600"
  std::string PvtType;           // "" or "D800"
};

}  // namespace tess
