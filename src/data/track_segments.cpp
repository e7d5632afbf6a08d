#include "data/track_segments.h"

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
      index.SegmentPoints[static_cast<std::size_t>(segment_)] = inSegment_;
      ++segment_;
      inSegment_ = 1;
      index.SegmentStart[static_cast<std::size_t>(segment_)] = points_;
      return Placement::Opened;
    }
  } else if (dropping_) {
    return Placement::Dropped;
  }
  ++points_;
  ++inSegment_;
  return Placement::Joined;
}

void TrackIndexBuilder::Finish(TrackIndex& index) const {
  index.SegmentPoints[static_cast<std::size_t>(segment_)] = inSegment_;
  index.SegmentCount = segment_;
}

}  // namespace tess
