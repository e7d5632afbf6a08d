// The single instances the program keeps from start to exit, owned by the
// window model and handed by reference to every layer that needs them.
#pragma once

#include <cstdint>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/names.h"

namespace tess::app {

struct Program {
  InternalData data;
  ProtocolSelection protocols;
  garmin::SymbolNames symbols;
  garmin::DisplayNames displays;
  bool abortFlag = false;     // set by Cancel, read by the transfers once per record
  float settleFactor = 1.0f;  // receive timing factor of the link
  std::int16_t utcOffset = 9; // whole hours of local time ahead of UTC
};

}  // namespace tess::app
