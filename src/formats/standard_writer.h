// The writer of one standard-format record line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/internal_data.h"
#include "data/protocol_selection.h"

namespace tess::formats {

// What the line writers read: the records, the layouts in use, the name tables
// of those layouts (for the notes columns) and the UTC offset in hours.
struct WriteContext {
  const InternalData& data;
  const ProtocolSelection& selection;
  std::span<const std::string> symbolNames;   // indexed by symbol number 0..18000
  std::span<const std::string> displayNames;  // indexed by display code 0..15
  int utcOffset = 9;
};

// One line without line end for tag "WPT" (index1 = waypoint slot), "RTH"
// (route), "RTP" (route, point), "TRH" (segment) or "TRP" (segment, point),
// coordinates in notation ("D", "DMS", "MPS") on datum ("WGS84", "Tokyo").
// Tags compare without regard to letter case; any other tag gives "".
std::string FormatStandardRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                 std::int32_t index2, std::string_view notation, std::string_view datum);

}  // namespace tess::formats
