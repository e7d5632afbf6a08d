/*
 * Fills a TrackIndex and reads slot ranges back from it. Points arriving one by one go through
 * Place in slot order and then Finish; segments declared with counts go through PlaceSegment, each
 * starting where the one before ends.
 */
#include "data/track_segments.h"

#include <algorithm>
#include <limits>

namespace tess {

Placement TrackIndexBuilder::Place(TrackIndex& index, bool flagged) {
  if (opening_.Opens(flagged)) {
    if (segment_ >= kMaxSegments) {
      if (whenFull_ == WhenSegmentsFull::DropSegment) {
        dropping_ = true;
        return Placement::Dropped;
      }
    } else {
      dropping_ = false;
      ++points_;
      // Closes the segment before: for points that open, join, open, this stores 0 for segment 0,
      // then 2 for segment 1, and segment 2 starts at slot 3.
      index.SegmentPoints[static_cast<std::size_t>(segment_)] = inSegment_;
      ++segment_;
      inSegment_ = 1;
      index.SegmentStart[static_cast<std::size_t>(segment_)] = points_;
      return Placement::Opened;
    }
  } else if (dropping_) {
    return Placement::Dropped;
  }
  // An opening point also gets here under JoinLast once every segment is taken.
  ++points_;
  ++inSegment_;
  return Placement::Joined;
}

void TrackIndexBuilder::Finish(TrackIndex& index) const {
  // Place stores a count only when the next segment opens, so the last one is still missing.
  index.SegmentPoints[static_cast<std::size_t>(segment_)] = inSegment_;
  index.SegmentCount = segment_;
}

std::int32_t SegmentsHeld(const TrackIndex& index) { return std::clamp(index.SegmentCount, 0, kMaxSegments); }

std::int64_t SlotAfter(const TrackIndex& index, std::int32_t t) {
  const auto i = static_cast<std::size_t>(t);
  return std::int64_t{index.SegmentStart[i]} + index.SegmentPoints[i];
}

bool PlaceSegment(TrackIndex& index, std::int32_t t, std::int32_t points) {
  const std::int64_t start = SlotAfter(index, t - 1);
  if (start + points > std::numeric_limits<std::int32_t>::max()) return false;
  const auto i = static_cast<std::size_t>(t);
  if (t > index.SegmentCount) index.SegmentCount = t;
  index.SegmentStart[i] = static_cast<std::int32_t>(start);
  index.SegmentPoints[i] = points;
  return true;
}

SlotRange SegmentSlots(const TrackIndex& index, std::int32_t s) {
  const auto i = static_cast<std::size_t>(s);
  const std::int64_t start = index.SegmentStart[i];
  // A start of 29990 with 50 points ends at 30039, cut to 29999 below; a count of 0 or less puts
  // last before first.
  const std::int64_t end = start + std::max(index.SegmentPoints[i], 0) - 1;
  return {static_cast<std::int32_t>(std::max<std::int64_t>(start, 1)),
          static_cast<std::int32_t>(std::min<std::int64_t>(end, kMaxTrackPoints))};
}

}  // namespace tess
