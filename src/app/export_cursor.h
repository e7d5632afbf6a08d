// The walk over the records an export writes: the checked kinds in export
// order, one record at a time, so that a writer can pull as many as it wants
// (a batch of lines, one GPX element) and the walk resumes where it stopped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "data/internal_data.h"

namespace tess::app {

// One record by its tag and indexes, as the line writers take them: "WPT"
// (waypoint slot), "RTH" (route), "RTP" (route, point), "TRH" (segment) and
// "TRP" (segment, point).
struct ExportRecord {
  std::string_view tag;
  std::int32_t index1 = 0;
  std::int32_t index2 = 0;
};

// Waypoints, then every route with its points, then every segment with its
// points, for the kinds whose box is checked. Each kind's box and count are
// read when the walk reaches it, and the counts of points as it goes, so the
// walk sees the data as a loop over them would. Before each waypoint, route
// and segment it calls yield, then status with the status text of that record
// ("Export Wpt[i/n]", "Export Rte[r/n]", "Export Trk[t/n]"), on the thread
// that calls Next.
class ExportCursor {
 public:
  using Yield = std::function<void()>;
  using Status = std::function<void(const std::string& text)>;

  ExportCursor(const InternalData& data, const std::array<CheckBox, kKinds>& kinds, Yield yield, Status status);

  // The next record; false once the walk is over (and on every call after).
  bool Next(ExportRecord& record);
  // Up to most next records, each handed to add in turn: a batch of them.
  // False when the walk had none left.
  template <typename Add>
  bool Take(std::size_t most, Add&& add) {
    std::size_t taken = 0;
    for (ExportRecord r; taken < most && Next(r); ++taken) add(r);
    return taken > 0;
  }
  // True once the walk reached a checked kind that holds records: an export
  // that ends without one wrote nothing.
  bool Written() const { return written_; }

 private:
  enum class Stage {
    Start,
    Waypoints,
    BeforeRoutes,
    Routes,
    RoutePoints,
    BeforeSegments,
    Segments,
    SegmentPoints,
    Done
  };

  // Enters kind (at its first item) when its box is checked and it holds
  // records; goes on to `otherwise` when not.
  void Begin(int kind, bool holdsRecords, Stage first, Stage otherwise);
  void Announce(std::string_view what, std::int32_t i, const std::int32_t& n);
  // The next route or segment (header tag, status name) and its points next;
  // false, going on to `after`, past the last.
  bool NextItem(std::int32_t slots, std::string_view status, std::string_view tag, Stage points, Stage after,
                ExportRecord& record);
  // The next point of the current route or segment; false, going back to
  // `items`, past its last.
  bool NextPoint(const std::int32_t& points, std::string_view tag, Stage items, ExportRecord& record);

  const InternalData& data_;
  const std::array<CheckBox, kKinds>& kinds_;
  Yield yield_;
  Status status_;
  Stage stage_ = Stage::Start;
  std::int32_t item_ = 0;   // waypoint, route or segment
  std::int32_t point_ = 0;  // point of the route or segment
  std::int32_t items_ = 0;  // routes or segments, as counted when the kind began
  bool written_ = false;
};

}  // namespace tess::app
