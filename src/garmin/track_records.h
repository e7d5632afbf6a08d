// Track records: points D300 and D301 and the D310 header, to and from packet
// payloads. Segmenting by new_trk is the transfer driver's job.
#pragma once

#include <cstdint>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/packet.h"
#include "garmin/record_layout.h"

namespace tess::garmin {

// Point slot `slot` (0..29999) in layout dataType (empty: TrackPointType).
PacketBuffer EncodeTrackPoint(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                              std::int32_t slot);
// Fills point slot `slot` of the TrackPointType table; "1" when the stored
// new_trk is true, "0" when false, and TrackPointType itself (neither) when
// that names no point layout or the slot is outside the table.
std::string DecodeTrackPoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                             std::int32_t slot);

// Header slot `header` (0..1536) in layout dataType (empty: TrackHeaderType).
PacketBuffer EncodeTrackHeader(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                               std::int32_t header);
// Only when TrackHeaderType is "D310": fills the header slot. Returns TrackHeaderType.
std::string DecodeTrackHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                              std::int32_t header);

}  // namespace tess::garmin
