// Track records: points D300 and D301 and the D310 header, to and from packet
// payloads. Segmenting by new_trk is the transfer driver's job.
#pragma once

#include <cstdint>
#include <optional>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/packet.h"
#include "garmin/record_layout.h"

namespace tess::garmin {

// Point slot `slot` (0..29999) in the current TrackPointType; empty for a
// layout that is neither D300 nor D301.
PacketBuffer EncodeTrackPoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot);
// Fills point slot `slot` of the TrackPointType table and returns the stored
// new_trk; nothing (and no value) when that names no point layout or the slot
// is outside the table.
std::optional<bool> DecodeTrackPoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                                     std::int32_t slot);

// Header slot `header` (0..1536): empty unless TrackHeaderType is D310.
PacketBuffer EncodeTrackHeader(const InternalData& data, const ProtocolSelection& sel, std::int32_t header);
// Only when TrackHeaderType is D310: fills the header slot. Returns TrackHeaderType.
Layout DecodeTrackHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                         std::int32_t header);

}  // namespace tess::garmin
