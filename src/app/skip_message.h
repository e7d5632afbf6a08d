// The one message an import shows for the records it could not store.
#pragma once

#include <string>

#include "formats/import_skips.h"

namespace tess::app {

// "" when nothing was skipped; otherwise the heading with the total and a line
// "reason：n件" for every reason that occurred, in a fixed order.
std::string SkippedRecordsMessage(const formats::ImportSkips& skipped);

}  // namespace tess::app
