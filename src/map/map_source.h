// The map's data out of InternalData: what the current record layouts hold
// within the current counts, as the exports see it, and the points of track
// segment 0 (those before the first new-track flag) as a segment of their own.
// Before any layout is chosen (no receiver identified yet), the D108 and D301
// tables, which an import fills like all the others.
#pragma once

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "map/map_data.h"

namespace tess::map {

MapData CollectMapData(const InternalData& data, const ProtocolSelection& sel);

}  // namespace tess::map
