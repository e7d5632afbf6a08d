// The map's data out of InternalData: what the current record layouts hold
// within the current counts, as the exports see it, and the points of track
// segment 0 (those before the first new-track flag) as a segment of their own.
#pragma once

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "map/map_data.h"

namespace tess::map {

MapData CollectMapData(const InternalData& data, const ProtocolSelection& sel);

}  // namespace tess::map
