// Route records: headers D201 and D202, route points (waypoint records at the
// route's slots) and D210 links, to and from packet payloads.
#pragma once

#include <cstdint>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/packet.h"
#include "garmin/record_layout.h"

namespace tess::garmin {

// Routes 0..79 and points 0..99 address headers, route points and links;
// anything outside them is never read or written.
bool RouteInTable(std::int32_t route);
bool RoutePointInBlock(std::int32_t route, std::int32_t point);

// Header of route `route` in layout dataType (empty: RouteHeaderType).
PacketBuffer EncodeRouteHeader(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                               std::int32_t route);
// Fills header `route` of the RouteHeaderType table; returns RouteHeaderType.
std::string DecodeRouteHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                              std::int32_t route);

// Point `point` of route `route` as a waypoint record (empty dataType: WaypointType).
PacketBuffer EncodeRoutePoint(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                              std::int32_t route, std::int32_t point);
std::string DecodeRoutePoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                             std::int32_t route, std::int32_t point);

// The link after point `point` of route `route` (empty dataType: RouteLinkType).
PacketBuffer EncodeRouteLink(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                             std::int32_t route, std::int32_t point);
// Only when RouteLinkType is "D210": fills that link record. Returns RouteLinkType.
std::string DecodeRouteLink(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                            std::int32_t route, std::int32_t point);

}  // namespace tess::garmin
