/*
 * Checks how transfer progress becomes text: seconds left are estimated from the work done so far,
 * formatted, joined to the counts and shown after a label's own caption.
 */
#include "garmin/transfer_status.h"

#include <gtest/gtest.h>

namespace tess::garmin {
namespace {

class Label : public StatusLine {
 public:
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& c) override { caption = c; }
  std::string caption;
};

// Minutes never roll over into hours, so 7400 seconds reads 123:20, and a negative time shows as
// zero.
TEST(RemainingText, MinutesWithAtLeastTwoDigits) {
  // Legend: seconds, text.
  const std::pair<std::int32_t, const char*> rows[] = {
      {5, "00:05"}, {100, "01:40"}, {123 * 60 + 20, "123:20"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {-3, "00:00"}};
  for (const auto& [seconds, text] : rows) EXPECT_EQ(RemainingText(seconds), text) << seconds;
}

TEST(Estimate, NoEstimateWhileNothingIsDone) {
  EXPECT_FALSE(Estimate(0, 100, 3.0).has_value());
  // Ten records in 5 seconds is half a second each, so the 90 left need 45.
  EXPECT_EQ(Estimate(10, 100, 5.0), 45);
  EXPECT_EQ(Estimate(3, 10, 1.0), 2);  // 7 / 3 = 2.33 rounded down
  EXPECT_EQ(Estimate(100, 100, 5.0), 0);
}

TEST(ProgressText, ForRecordsAndForItems) {
  EXPECT_EQ(ProgressText(10, 100, Estimate(10, 100, 5.0)), "[10/100] Remaining 00:45");
  // With nothing done the estimate is empty and prints as dashes, not as zero time.
  EXPECT_EQ(ProgressText(0, 25, Estimate(0, 25, 1.0)), "[0/25] Remaining --:--");
  EXPECT_EQ(ItemProgressText(2, 3, 4, 7, 61), "[2/3,4/7] Remaining 01:01");
}

TEST(StatusText, PushSavesPopRestoresOtherTextsFollowTheSavedCaption) {
  Label label;
  label.caption = "DownLoading : Waypoint";
  StatusText status(label);
  status("push");
  status(ProgressText(10, 100, Estimate(10, 100, 5.0)));
  EXPECT_EQ(label.caption, "DownLoading : Waypoint [10/100] Remaining 00:45");
  // Replaces the progress text instead of adding to it, since the base is the caption saved by the
  // push.
  status("anything");
  EXPECT_EQ(label.caption, "DownLoading : Waypoint anything");
  status("Pop");
  EXPECT_EQ(label.caption, "DownLoading : Waypoint");
}

}  // namespace
}  // namespace tess::garmin
