/*
 * Builds the message for an import's skipped records by walking a fixed table that pairs reasons
 * with their texts, so table order is line order.
 */
#include "app/skip_message.h"

#include <iterator>
#include <string_view>

#include "app/messages.h"

namespace tess::app {
namespace {

struct ReasonText {
  formats::SkipReason reason;
  std::string_view text;
};

constexpr ReasonText kReasons[] = {
    {formats::SkipReason::Capacity, kSkippedCapacity},
    {formats::SkipReason::BadTime, kSkippedBadTime},
    {formats::SkipReason::OutOfRange, kSkippedOutOfRange},
    {formats::SkipReason::NoHeader, kSkippedNoHeader},
    {formats::SkipReason::TooManyFields, kSkippedTooManyFields},
    {formats::SkipReason::LineTooLong, kSkippedLineTooLong},
};
// Stops the build when the number of reasons changes without a matching row, which would leave a
// reason without a line.
static_assert(std::size(kReasons) == formats::kSkipReasons);

}  // namespace

std::string SkippedRecordsMessage(const formats::ImportSkips& skipped) {
  if (skipped.Total() == 0) return "";
  std::string message(kSkippedHeading);
  message += std::to_string(skipped.Total());
  message += kSkippedHeadingEnd;
  for (const ReasonText& r : kReasons) {
    const long n = skipped.Of(r.reason);
    if (n == 0) continue;
    // The break precedes each line, so the message never ends in one.
    message += '\n';
    message += r.text;
    message += "：";
    message += std::to_string(n);
    message += kSkippedCount;
  }
  return message;
}

}  // namespace tess::app
