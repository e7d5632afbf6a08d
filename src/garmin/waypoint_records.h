// Waypoint records D103, D104, D107 and D108: one InternalData waypoint slot
// to and from the payload of a Pid_Wpt_Data or Pid_Rte_Wpt_Data packet.
#pragma once

#include <cstdint>
#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/packet.h"
#include "garmin/record_layout.h"

namespace tess::garmin {

// The payload of waypoint slot `slot` in the current WaypointType. A layout
// that is none of the four, or a slot outside the table, gives an empty payload.
PacketBuffer EncodeWaypoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot);

// Fills waypoint slot `slot` of the current WaypointType's table from the
// payload of a received frame and returns WaypointType. Bytes the payload does
// not carry read as 0. A slot outside the table is left alone.
Layout DecodeWaypoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame, std::int32_t slot);

}  // namespace tess::garmin
