// Where the segments of a track log open, the TrackIndex they make as its
// points arrive one after another (a download, an upload into the simulated
// receiver, a WPT+ file, a generated log), and the slots each segment takes.
#pragma once

#include <cstdint>

#include "data/internal_data.h"

namespace tess {

// A point opens a segment when its new_trk flag is set, and also when it is
// the first point or the first after a track header, whatever its flag: a log
// that has wrapped, or whose receiver sets no flags, still keeps every point.
class SegmentOpening {
 public:
  void Header() { pending_ = true; }
  // Whether the next point, flagged or not, opens a segment.
  bool Opens(bool flagged) {
    const bool opens = flagged || pending_;
    pending_ = false;
    return opens;
  }

 private:
  bool pending_ = true;
};

// What becomes of a point that opens a segment when all kMaxSegments are taken.
enum class WhenSegmentsFull {
  DropSegment,  // the point and the rest of its segment are left out
  JoinLast,     // the point is added to the last segment
};

enum class Placement { Opened, Joined, Dropped };

// Counts points into segments in slot order, starting at slot 1. Segment 0
// holds points before the first that opens one (none, as the first point
// always opens). The index passed must start as EmptyTrackIndex().
class TrackIndexBuilder {
 public:
  explicit TrackIndexBuilder(WhenSegmentsFull whenFull) : whenFull_(whenFull) {}

  void Header() { opening_.Header(); }
  // Every slot taken: a further point has no room at all.
  bool SlotsFull() const { return points_ >= kMaxTrackPoints; }
  // The slot the next point is stored in if it is kept.
  std::int32_t NextSlot() const { return points_ + 1; }
  // The segment the last kept point belongs to.
  std::int32_t Segment() const { return segment_; }

  // Places the point stored at NextSlot() (the caller checks SlotsFull first).
  Placement Place(TrackIndex& index, bool flagged);
  // The count of the last segment and the number of segments, once the log is whole.
  void Finish(TrackIndex& index) const;

 private:
  WhenSegmentsFull whenFull_;
  SegmentOpening opening_;
  std::int32_t points_ = 0;     // slots taken
  std::int32_t segment_ = 0;    // segments opened
  std::int32_t inSegment_ = 0;  // points of the open segment
  bool dropping_ = false;       // the segment being placed has no room
};

// The segments an index holds besides segment 0: SegmentCount within 0..kMaxSegments.
std::int32_t SegmentsHeld(const TrackIndex& index);

// The first slot after segment t as the index counts it (start + points):
// where a segment added after it begins. Wide, so that a declared count
// beyond every slot cannot overflow.
std::int64_t SlotAfter(const TrackIndex& index, std::int32_t t);

// A segment a file declares with its count of points: segment t
// (1..kMaxSegments) begins at SlotAfter(index, t - 1), and the index holds at
// least t segments. false, and the index as it was, when where the segment
// after it would begin is no longer a slot number.
bool PlaceSegment(TrackIndex& index, std::int32_t t, std::int32_t points);

// Slots first..last (none when last < first).
struct SlotRange {
  std::int32_t first = 1;
  std::int32_t last = 0;
  std::int32_t Count() const { return last >= first ? last - first + 1 : 0; }
};

// The slots segment s (0..kMaxSegments) takes, from its start for as many as
// it counts, within the slots a point may use (1..kMaxTrackPoints).
SlotRange SegmentSlots(const TrackIndex& index, std::int32_t s);

}  // namespace tess
