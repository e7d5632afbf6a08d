// The reader of one standard-format record line, and the import state that
// carries the current route and track segment from line to line and file to file.
#pragma once

#include <cstdint>

#include "data/internal_data.h"
#include "formats/fields.h"

namespace tess::formats {

// Kept for the life of the program: zero at start, never reset. RTH and TRH
// lines set the current route / segment, RTP and TRP lines use and advance the
// next point. A current route or segment of kNotStored (or a negative next
// point) means the rest of that route or segment is dropped.
struct ImportState {
  std::int32_t currentRoute = 0;
  std::int32_t nextRoutePoint = 0;
  std::int32_t currentTrack = 0;
  std::int32_t nextTrackPoint = 0;
};

// What the readers change and read: the records, the import state, and the
// UTC offset in hours that local times in files are read at.
struct ReadContext {
  InternalData& data;
  ImportState& state;
  int utcOffset = 9;
};

// Stores the record of one standard line (tag in field 1, any letter case).
// Lines that cannot be stored whole leave InternalData as it was: a line of
// more than 256 fields, an RTP or TRP line with no route or segment to go to
// (none read yet, or its header was refused, or the point is past the end),
// and a TRP line whose time is not a date.
void ReadStandardRecord(ReadContext& context, const FieldArray& fields);

}  // namespace tess::formats
