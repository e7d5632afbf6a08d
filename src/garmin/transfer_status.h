// What a transfer shows while it runs: the status line with its one saved
// caption, the remaining-time text and the progress texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess::garmin {

// The window's status line (its StatusBar label), as the transfers see it.
class StatusLine {
 public:
  virtual ~StatusLine() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
};

// StatusText over a status line: "PUSH" (any case) saves the current
// caption, "POP" puts the saved caption back, any other text shows the saved
// caption, one space and the text.
class StatusText {
 public:
  explicit StatusText(StatusLine& line) : line_(line) {}
  void operator()(std::string_view text);

 private:
  StatusLine& line_;
  std::string saved_;
};

// Whole minutes with at least two digits, ":", seconds with two digits:
// 5 -> "00:05", 100 -> "01:40", 7400 -> "123:20". Negative counts as 0.
std::string RemainingText(std::int32_t seconds);

// floor((total - done) x elapsed / done) seconds, or nothing while no record
// is done yet (there is nothing to estimate from).
std::optional<std::int32_t> Estimate(std::int32_t done, std::int32_t total, double elapsedSeconds);

// "[done/total] Remaining mm:ss"; "--:--" stands for a missing estimate.
std::string ProgressText(std::int32_t done, std::int32_t total, std::optional<std::int32_t> remaining);
// "[item/items,point/points] Remaining mm:ss" for the route and track uploads.
std::string ItemProgressText(std::int32_t item, std::int32_t items, std::int32_t point, std::int32_t points,
                             std::optional<std::int32_t> remaining);

}  // namespace tess::garmin
