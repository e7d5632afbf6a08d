/*
 * Checks how a stream of track points is cut into numbered segments, how a segment's slots are
 * read back, and how segments of a declared size are laid out. A TrackIndexBuilder takes headers
 * and points in log order and writes starts and counts into a TrackIndex; Finish is called after
 * the last point and before the index is read. Segments and slots both count from 1.
 */
#include "data/track_segments.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tess {
namespace {

// A log as events: 'H' a track header, '1' a point with new_trk set, '0' one
// without. The index as "count:start+points ..." from segment 1 on.
std::string Segments(std::string_view log) {
  TrackIndex index = EmptyTrackIndex();
  TrackIndexBuilder builder(WhenSegmentsFull::DropSegment);
  for (char e : log) {
    // Header takes no index: it only makes the next point open a segment, which is why HH00 gives
    // one segment and 00H adds none.
    if (e == 'H') builder.Header();
    else builder.Place(index, e == '1');
  }
  builder.Finish(index);
  std::string out = std::to_string(index.SegmentCount) + ":";
  for (int s = 1; s <= index.SegmentCount; ++s)
    out += " " + std::to_string(index.SegmentStart[s]) + "+" + std::to_string(index.SegmentPoints[s]);
  return out;
}

TEST(TrackIndexBuilder, WhereSegmentsOpen) {
  struct Case { const char* log; const char* segments; const char* legend; } cases[] = {
      {"", "0:", "no points, no segment"},
      {"100100", "2: 1+3 4+3", "flags open segments"},
      {"000", "1: 1+3", "the first point opens one without its flag (a wrapped log)"},
      {"H000H00", "2: 1+3 4+2", "a header opens one for the next point"},
      {"H100H100", "2: 1+3 4+3", "a header and a flag open one segment, not two"},
      {"HH00", "1: 1+2", "two headers in a row open one segment"},
      {"00H", "1: 1+2", "a header after the last point opens nothing"},
      {"0111", "4: 1+1 2+1 3+1 4+1", "every flagged point its own segment"},
  };
  for (const auto& c : cases) EXPECT_EQ(Segments(c.log), c.segments) << c.legend;
}

TEST(TrackIndexBuilder, WhenEverySegmentIsTaken) {
  struct Case { WhenSegmentsFull whenFull; std::int32_t lastPoints, slots; } cases[] = {
      {WhenSegmentsFull::DropSegment, 1, kMaxSegments},     // the 1537th segment is left out
      {WhenSegmentsFull::JoinLast, 1 + 2, kMaxSegments + 2},  // its points join segment 1536
  };
  for (const auto& c : cases) {
    TrackIndex index = EmptyTrackIndex();
    TrackIndexBuilder builder(c.whenFull);
    // Each flagged point makes a segment of one point, so segment s sits in slot s and segment
    // 1536 in slot 1536.
    for (int s = 1; s <= kMaxSegments; ++s) EXPECT_EQ(builder.Place(index, true), Placement::Opened);
    const Placement past = builder.Place(index, true);
    EXPECT_EQ(past, c.whenFull == WhenSegmentsFull::DropSegment ? Placement::Dropped : Placement::Joined);
    builder.Place(index, false);  // the rest of that segment goes the same way
    builder.Finish(index);
    EXPECT_EQ(index.SegmentCount, kMaxSegments);
    EXPECT_EQ(index.SegmentPoints[kMaxSegments], c.lastPoints);
    // Dropped points use no slot, so the next one is 1537; two joined points take 1537 and 1538,
    // which leaves 1539.
    EXPECT_EQ(builder.NextSlot(), c.slots + 1);
  }
}

TEST(TrackIndexBuilder, AFullLogTakesNoMorePoints) {
  TrackIndex index = EmptyTrackIndex();
  // With no flag set, every point lands in segment 1, so its count alone shows when the slots ran
  // out.
  TrackIndexBuilder builder(WhenSegmentsFull::DropSegment);
  while (!builder.SlotsFull()) builder.Place(index, false);
  builder.Finish(index);
  EXPECT_EQ(index.SegmentCount, 1);
  EXPECT_EQ(index.SegmentPoints[1], kMaxTrackPoints);
  EXPECT_EQ(builder.NextSlot(), kMaxTrackPoints + 1);
}

TEST(SegmentSlots, StayWithinTheSlotsAPointMayUse) {
  // 29998 + 5 points would run to slot 30002, but 29999 is the last usable one, so two slots
  // remain: 29998 and 29999.
  struct Case { std::int32_t start, points, first, count; const char* legend; } cases[] = {
      {1, 3, 1, 3, "from its start for as many as it counts"},
      {4, 0, 4, 0, "an empty segment"},
      {29998, 5, 29998, 2, "cut at the last slot"},
      {30000, 1, 30000, 0, "a start past the last slot holds none"},
      {5, -2, 5, 0, "a negative count holds none"},
  };
  for (const auto& c : cases) {
    TrackIndex index = EmptyTrackIndex();
    index.SegmentCount = 1;
    index.SegmentStart[1] = c.start;
    index.SegmentPoints[1] = c.points;
    const SlotRange slots = SegmentSlots(index, 1);
    EXPECT_EQ(slots.Count(), c.count) << c.legend;
    if (c.count > 0) {
      EXPECT_EQ(slots.first, c.first) << c.legend;
    }
  }
}

TEST(PlaceSegment, DeclaredSegmentsFollowOneAnother) {
  TrackIndex index = EmptyTrackIndex();
  EXPECT_TRUE(PlaceSegment(index, 1, 3));
  EXPECT_TRUE(PlaceSegment(index, 2, 0));
  EXPECT_TRUE(PlaceSegment(index, 3, 5));
  EXPECT_EQ(index.SegmentCount, 3);
  EXPECT_EQ(index.SegmentStart[3], 4) << "an empty segment takes no slot";
  // Declared anew, segment 1 moves nothing after it and the count stays.
  EXPECT_TRUE(PlaceSegment(index, 1, 10));
  EXPECT_EQ(index.SegmentCount, 3);
  // Segment 2 got its start from the first declaration, 1 + 3 = 4. The new count of 10 does not
  // push it to 11.
  EXPECT_EQ(index.SegmentStart[2], 4);
  // A count whose end is no slot number leaves the index as it was.
  EXPECT_FALSE(PlaceSegment(index, 4, std::numeric_limits<std::int32_t>::max() - 8));
  EXPECT_EQ(index.SegmentCount, 3);
  EXPECT_TRUE(PlaceSegment(index, 4, std::numeric_limits<std::int32_t>::max() - 9));
  EXPECT_EQ(index.SegmentCount, 4);
}

}  // namespace
}  // namespace tess
