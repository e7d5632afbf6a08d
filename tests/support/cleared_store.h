// InternalData as the program starts it: every table and index cleared for
// the receiver's record layouts.
#pragma once

#include "data/internal_data.h"
#include "data/protocol_selection.h"

namespace tess::support {

inline void ClearAll(InternalData& data, const ProtocolSelection& sel) {
  ClearWaypoints(data, sel.WaypointType);
  ClearRoutes(data, sel);
  ClearTracks(data, sel);
}

}  // namespace tess::support
