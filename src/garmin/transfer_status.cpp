/*
 * Builds the short texts shown while a transfer runs. Estimate turns the records done and the time
 * elapsed into seconds left, and both progress texts pass that value through Remaining. StatusText
 * keeps a single saved caption, so "PUSH" must come before the texts that are to extend it.
 */
#include "garmin/transfer_status.h"

#include <cmath>

#include "text/chars.h"

namespace tess::garmin {

void StatusText::operator()(std::string_view text) {
  if (text::EqualsNoCase(text, "PUSH")) {
    saved_ = line_.Caption();
  } else if (text::EqualsNoCase(text, "POP")) {
    line_.SetCaption(saved_);
  } else {
    // Built from saved_, not from the caption on show, so successive texts replace one another
    // instead of piling up.
    line_.SetCaption(saved_ + " " + std::string(text));
  }
}

std::string RemainingText(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int32_t minutes = seconds / 60;
  const std::int32_t rest = seconds % 60;
  std::string m = std::to_string(minutes);
  if (m.size() < 2) m.insert(0, 2 - m.size(), '0');
  std::string s = std::to_string(rest);
  if (s.size() < 2) s.insert(0, 1, '0');
  return m + ":" + s;
}

std::optional<std::int32_t> Estimate(std::int32_t done, std::int32_t total, double elapsedSeconds) {
  if (done <= 0) return std::nullopt;
  // Done 10 of 40 after 5.5 s: 30 * 5.5 / 10 = 16.5, returned as 16.
  const double left = static_cast<double>(total - done) * elapsedSeconds / done;
  // Written as a negation so that NaN also ends here, as does done at or past total.
  if (!(left > 0)) return 0;
  // Converting a double beyond the int32 range is undefined, so the value is capped before the
  // cast.
  if (left > 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(std::floor(left));
}

namespace {
std::string Remaining(std::optional<std::int32_t> remaining) {
  return " Remaining " + (remaining ? RemainingText(*remaining) : std::string("--:--"));
}
}  // namespace

std::string ProgressText(std::int32_t done, std::int32_t total, std::optional<std::int32_t> remaining) {
  return "[" + std::to_string(done) + "/" + std::to_string(total) + "]" + Remaining(remaining);
}

std::string ItemProgressText(std::int32_t item, std::int32_t items, std::int32_t point, std::int32_t points,
                             std::optional<std::int32_t> remaining) {
  return "[" + std::to_string(item) + "/" + std::to_string(items) + "," + std::to_string(point) + "/" +
         std::to_string(points) + "]" + Remaining(remaining);
}

}  // namespace tess::garmin
