// What the simulated receiver holds: waypoints, routes and a track log in the
// record layouts of its model, generated on request, and the readable dump of
// what a host uploaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "sim/models.h"

namespace tess::sim {

// Which generated track points carry new_trk.
enum class TrackFlags {
  Segments,  // the first point of every segment (the default)
  None,      // no point: a receiver that sets no flags
  Wrapped,   // all but the very first: the log has wrapped and lost its oldest flag
};

struct DataOptions {
  int waypoints = 0;    // --waypoints N
  int routes = 0;       // --routes R:P
  int routePoints = 0;
  int trackPoints = 0;  // --track N
  int segmentPoints = 500;  // points per track segment; each opens with new_trk set
  TrackFlags trackFlags = TrackFlags::Segments;  // --track-flags
};

// 2024-01-01 00:00:00 UTC in Garmin time (seconds since 1989-12-31 00:00:00 UTC).
inline constexpr double kGeneratedTrackStart = 1073001600.0;

// The protocols and layouts of a model, as a host would select them.
ProtocolSelection SelectionFor(const ModelInfo& model);

// Fills the current layouts' tables with generated records and sets the
// counts (both sets). Names carry Japanese characters where the layout has
// room for them; positions lie in Japan. Counts are kept within the tables.
void GenerateData(InternalData& data, const ProtocolSelection& sel, const DataOptions& options);

// Which kinds a dump lists.
struct DumpKinds {
  bool waypoints = false;
  bool routes = false;
  bool tracks = false;
};

// One readable line per record of the chosen kinds, texts in UTF-8.
std::vector<std::string> DumpLines(const InternalData& data, const ProtocolSelection& sel, DumpKinds kinds);

// Parses "R:P" of --routes; false when malformed.
bool ParseRoutes(const std::string& text, int& routes, int& points);

}  // namespace tess::sim
