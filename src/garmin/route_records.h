// Route records: headers D201 and D202, route points (waypoint records at the
// route's slots) and D210 links, to and from packet payloads.
#pragma once

#include <cstdint>
#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/packet.h"
#include "garmin/record_layout.h"

namespace tess::garmin {

// Routes 0..79 and points 0..99 address headers, route points and links;
// anything outside them is never read or written.
bool RouteInTable(std::int32_t route);
bool RoutePointInBlock(std::int32_t route, std::int32_t point);

// Header of route `route` in the current RouteHeaderType; empty for a layout
// that is neither D201 nor D202.
PacketBuffer EncodeRouteHeader(const InternalData& data, const ProtocolSelection& sel, std::int32_t route);
// Fills header `route` of the RouteHeaderType table; returns RouteHeaderType.
Layout DecodeRouteHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                         std::int32_t route);

// Point `point` of route `route` as a waypoint record of the current WaypointType.
PacketBuffer EncodeRoutePoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t route,
                              std::int32_t point);
Layout DecodeRoutePoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                        std::int32_t route, std::int32_t point);

// The link after point `point` of route `route`: empty unless RouteLinkType is D210.
PacketBuffer EncodeRouteLink(const InternalData& data, const ProtocolSelection& sel, std::int32_t route,
                             std::int32_t point);
// Only when RouteLinkType is D210: fills that link record. Returns RouteLinkType.
Layout DecodeRouteLink(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                       std::int32_t route, std::int32_t point);

}  // namespace tess::garmin
