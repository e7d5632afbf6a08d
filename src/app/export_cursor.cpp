/*
 * Hands out the records of an export one per call of Next: waypoints, then each route header
 * followed by its points, then each track segment likewise. The position is kept in stage_, item_
 * and point_ between calls, so the caller can write each record before asking for another.
 * Waypoints and headers are announced through the yield and status callbacks first; points are
 * not.
 */
#include "app/export_cursor.h"

#include <utility>

namespace tess::app {

ExportCursor::ExportCursor(const InternalData& data, const std::array<CheckBox, kKinds>& kinds, Yield yield,
                           Status status)
    : data_(data), kinds_(kinds), yield_(std::move(yield)), status_(std::move(status)) {}

// Enters a section only if its kind is checked and has records, otherwise moves on. item_ starts
// at 0 because each step increments before it reads, so numbering begins at 1.
void ExportCursor::Begin(int kind, bool holdsRecords, Stage first, Stage otherwise) {
  if (kinds_[static_cast<std::size_t>(kind)].checked() && holdsRecords) {
    written_ = true;
    item_ = 0;
    stage_ = first;
  } else {
    stage_ = otherwise;
  }
}

// n is a reference because yield_ may let the count change. The text looks like "Export
// Wpt[3/12]".
void ExportCursor::Announce(std::string_view what, std::int32_t i, const std::int32_t& n) {
  yield_();
  // The count as it stands after the yield, as a loop over the records reads it.
  std::string status = "Export ";
  status += what;
  status += '[';
  status += std::to_string(i);
  status += '/';
  status += std::to_string(n);
  status += ']';
  status_(status);
}

bool ExportCursor::NextItem(std::int32_t slots, std::string_view status, std::string_view tag, Stage points,
                            Stage after, ExportRecord& record) {
  // The second test keeps item_ inside the tables: slots includes the unused-by-this-walk entry 0,
  // so the last index is slots - 1.
  if (++item_ > items_ || item_ >= slots) {
    stage_ = after;
    return false;
  }
  Announce(status, item_, items_);
  point_ = 0;
  stage_ = points;
  record = {tag, item_, 0};
  return true;
}

bool ExportCursor::NextPoint(const std::int32_t& points, std::string_view tag, Stage items, ExportRecord& record) {
  // An item without points goes straight back to the next header, since 1 > 0.
  if (++point_ > points) {
    stage_ = items;
    return false;
  }
  record = {tag, item_, point_};
  return true;
}

// Loops until a stage yields a record or Done is reached. One route with two points gives RTH 1/0,
// RTP 1/1 and RTP 1/2. After the end, further calls keep returning false and leave record
// untouched.
bool ExportCursor::Next(ExportRecord& record) {
  for (;;) {
    switch (stage_) {
      case Stage::Start:
        Begin(0, data_.WaypointCount > 0, Stage::Waypoints, Stage::BeforeRoutes);
        break;
      case Stage::Waypoints:
        if (++item_ > data_.WaypointCount) {
          stage_ = Stage::BeforeRoutes;
          break;
        }
        Announce("Wpt", item_, data_.WaypointCount);
        record = {"WPT", item_, 0};
        return true;
      case Stage::BeforeRoutes:
        // Copied once for the whole section, unlike WaypointCount, which is read again at each
        // step.
        items_ = data_.RouteIndex.RouteCount;
        Begin(1, items_ > 0, Stage::Routes, Stage::BeforeSegments);
        break;
      case Stage::Routes:
        if (NextItem(kRouteSlots, "Rte", "RTH", Stage::RoutePoints, Stage::BeforeSegments, record)) return true;
        break;
      case Stage::RoutePoints:
        if (NextPoint(data_.RouteIndex.PointCount[static_cast<std::size_t>(item_)], "RTP", Stage::Routes, record))
          return true;
        break;
      case Stage::BeforeSegments:
        items_ = data_.TrackIndex.SegmentCount;
        Begin(2, items_ > 0, Stage::Segments, Stage::Done);
        break;
      case Stage::Segments:
        if (NextItem(kTrackHeaderSlots, "Trk", "TRH", Stage::SegmentPoints, Stage::Done, record)) return true;
        break;
      case Stage::SegmentPoints:
        if (NextPoint(data_.TrackIndex.SegmentPoints[static_cast<std::size_t>(item_)], "TRP", Stage::Segments, record))
          return true;
        break;
      case Stage::Done:
        return false;
    }
  }
}

}  // namespace tess::app
