// The single instances the program keeps from start to exit, owned by the
// window model and handed by reference to every layer that needs them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "formats/standard_reader.h"
#include "garmin/identify.h"
#include "garmin/link.h"
#include "garmin/names.h"
#include "app/main_hooks.h"
#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"

namespace tess::app {

struct Program {
  Program(TessaloranMain& main, proatlas::ClipProAtlas::RetClip retClip)
      : hooks(main), clipDialog(symbols, displays, std::move(retClip)) {}

  MainHooks hooks;               // the window as the lower layers see it
  InternalData data;
  ProtocolSelection protocols;
  garmin::SymbolNames symbols;
  garmin::DisplayNames displays;
  garmin::LinkState link;        // id tables, AbortFlag, SettleFactor
  garmin::DeviceInfo device;     // the last identification; empty at start
  // The receiver whose record layouts InternalData's records are in: the last
  // identification that found one, or the receiver a header block named. A
  // failed identification leaves it, so exports still read the tables the
  // records are in and header line 2 names that receiver.
  garmin::DeviceInfo dataReceiver;
  formats::ImportState importState;
  proatlas::MpsOptions mpsOptions;
  proatlas::MpsOption mpsDialog{mpsOptions};
  proatlas::ClipProAtlas clipDialog;
  std::int16_t utcOffset = 9;    // whole hours of local time ahead of UTC
  // The threads that may help the window's thread with a long import, export
  // or MPS conversion; unset: as many as the process's cores allow (a test
  // sets its own).
  std::optional<unsigned> workHelpers;
};

}  // namespace tess::app
