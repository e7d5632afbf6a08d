// Dates and times of track points are read on their digits where each piece
// is plain digits; the reading written out here takes every piece through its
// numeric prefix, as the conversion did before. Both must give the same time
// for any text, and so must the reading of track points one after another,
// which keeps the last date, with its written form.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <string_view>

#include "proatlas/track_text.h"
#include "text/calendar.h"
#include "text/numeric.h"

using namespace tess;

namespace {

std::array<long, 3> PrefixParts(std::string_view text, char sep) {
  std::array<long, 3> parts{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < parts.size() && begin <= text.size(); ++i) {
    const std::size_t end = std::min(text.find(sep, begin), text.size());
    const double v = text::NumericPrefix(text.substr(begin, end - begin));
    parts[i] = std::isfinite(v) ? static_cast<long>(std::clamp(v, -1.0e5, 1.0e5)) : 0;
    if (end == text.size()) break;
    begin = end + 1;
  }
  return parts;
}

std::int64_t PrefixSeconds(std::string_view date, std::string_view time) {
  const std::array<long, 3> d = PrefixParts(date, '/');
  const std::array<long, 3> t = PrefixParts(time, ':');
  const long y = std::clamp(d[2], 1L, 9999L);
  const long monthsFromJanuary = d[0] - 1;
  const long years = monthsFromJanuary >= 0 ? monthsFromJanuary / 12 : (monthsFromJanuary - 11) / 12;
  const auto month = static_cast<int>(monthsFromJanuary - years * 12 + 1);
  const std::int64_t day = text::DaysFromCivil(y + years, month, 1) + d[1] - 1;
  return day * text::kSecondsPerDay + std::int64_t{t[0]} * 3600 + std::int64_t{t[1]} * 60 + t[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  // The first byte says where the date ends and the time begins.
  const std::size_t cut = size == 0 ? 0 : std::min<std::size_t>(data[0], size - 1);
  const std::string_view date = all.substr(size == 0 ? 0 : 1, cut);
  const std::string_view time = all.substr(std::min(size, cut + 1));
  if (proatlas::ReadMonthDayYear(date, time).time_since_epoch().count() != PrefixSeconds(date, time)) std::abort();

  // The same date again, another date, and the first again; each time written
  // out as it is and a few hours and days on either side.
  proatlas::TrackTimes times;
  const std::string_view dates[][2] = {{date, time}, {date, date}, {time, time}, {date, time}};
  for (const auto& [d, t] : dates) {
    const auto when = times.Read(d, t);
    if (when.time_since_epoch().count() != PrefixSeconds(d, t)) std::abort();
    for (const long hours : {0L, 1L, -1L, 23L, -25L, 24L * 400}) {
      const auto shifted = when + std::chrono::hours{hours};
      proatlas::DateAndTime written;
      times.Format(shifted, written);
      const proatlas::DateAndTime expected = proatlas::FormatMonthDayYear(shifted);
      if (written.date != expected.date || written.time != expected.time) std::abort();
    }
  }
  return 0;
}
