#include "formats/time_text.h"

#include <cmath>
#include <cstdint>

#include "text/calendar.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

namespace {

std::string Pad(int value, const char* pattern) { return text::DigitPattern(value, pattern); }

// A run of 1 .. maxDigits decimal digits at pos; advances pos.
std::optional<int> ReadDigits(std::string_view s, std::size_t& pos, std::size_t maxDigits) {
  // Digits past maxDigits are left at pos for the caller to refuse. The callers ask for at most
  // four, so value cannot overflow.
  std::size_t start = pos;
  int value = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return value;
}

// Moves pos only on a match, so a failed call can also serve as the test for an optional part.
bool ReadChar(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

struct ParsedTime {
  DateTime local;
  double fraction = 0;  // of a second
};

// hh:nn[:ss[.fff]] at pos of s, into t; false when s holds no such time there.
bool ParseTimeOfDay(std::string_view s, std::size_t& pos, ParsedTime& t) {
  auto h = ReadDigits(s, pos, 2);
  if (!h || !ReadChar(s, pos, ':')) return false;
  auto n = ReadDigits(s, pos, 2);
  if (!n || *h > 23 || *n > 59) return false;
  int sec = 0;
  if (ReadChar(s, pos, ':')) {
    auto sv = ReadDigits(s, pos, 2);
    if (!sv || *sv > 59) return false;
    sec = *sv;
    if (ReadChar(s, pos, '.')) {
      double scale = 0.1;
      const std::size_t start = pos;
      while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        t.fraction += (s[pos] - '0') * scale;
        scale /= 10;
        ++pos;
      }
      if (pos == start) return false;
    }
  }
  t.local.hour = *h;
  t.local.minute = *n;
  t.local.second = sec;
  return true;
}

// yyyy/mm/dd or yyyy-mm-dd, optionally followed by blanks and hh:nn[:ss[.fff]].
std::optional<ParsedTime> ParseDateTime(std::string_view text) {
  const std::string_view s = text::TrimView(text);
  ParsedTime t;
  std::size_t pos = 0;
  auto y = ReadDigits(s, pos, 4);
  if (!y || pos != 4 || pos >= s.size()) return std::nullopt;
  const char sep = s[pos];
  if (sep != '/' && sep != '-') return std::nullopt;
  ++pos;
  auto m = ReadDigits(s, pos, 2);
  if (!m || !ReadChar(s, pos, sep)) return std::nullopt;
  auto d = ReadDigits(s, pos, 2);
  if (!d || !text::IsValidDate(*y, *m, *d)) return std::nullopt;
  t.local = DateTime{*y, *m, *d, 0, 0, 0};
  if (pos == s.size()) return t;
  if (s[pos] != ' ' && s[pos] != '\t' && s[pos] != 'T') return std::nullopt;
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == 'T')) ++pos;
  if (!ParseTimeOfDay(s, pos, t) || pos != s.size()) return std::nullopt;
  return t;
}

// The seconds of a parsed local time at utcOffset hours.
std::int64_t LocalSeconds(const ParsedTime& t, int utcOffset) {
  const std::int64_t whole = text::DateTimeToGarmin(t.local) - std::int64_t{utcOffset} * 3600;
  return whole + static_cast<std::int64_t>(std::floor(t.fraction + 0.5));
}

// The date MonthDayYearToIso rewrites, as the year, month and day of day;
// false when date is none.
bool ReadMonthDayYear(std::string_view date, DateTime& day) {
  const std::string_view s = text::TrimView(date);
  std::size_t pos = 0;
  auto a = ReadDigits(s, pos, 4);
  if (!a || pos >= s.size()) return false;
  const std::size_t firstLength = pos;
  const char sep = s[pos++];
  if (sep != '/' && sep != '-') return false;
  auto b = ReadDigits(s, pos, 2);
  if (!b || !ReadChar(s, pos, sep)) return false;
  const std::size_t thirdStart = pos;
  auto c = ReadDigits(s, pos, 4);
  if (!c || pos != s.size()) return false;
  int y = 0, m = 0, d = 0;
  if (firstLength == 4) {
    y = *a, m = *b, d = *c;  // already year first
  } else if (firstLength <= 2 && sep == '/') {
    m = *a, d = *b, y = *c;
    if (pos - thirdStart <= 2) y += y < 30 ? 2000 : 1900;
  } else {
    return false;
  }
  if (!text::IsValidDate(y, m, d)) return false;
  day = DateTime{y, m, d, 0, 0, 0};
  return true;
}

}  // namespace

void PutDigits(std::string& out, std::size_t at, int value, int digits) {
  for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
}

namespace {

// The digits of a date and time put into a pattern that has room for them
// where both time forms do: year at 0, month 5, day 8, hour 11, minute 14, second 17.
void PutDateTimeDigits(std::string& out, std::size_t at, const DateTime& t) {
  PutDigits(out, at, t.year, 4);
  PutDigits(out, at + 5, t.month, 2);
  PutDigits(out, at + 8, t.day, 2);
  PutDigits(out, at + 11, t.hour, 2);
  PutDigits(out, at + 14, t.minute, 2);
  PutDigits(out, at + 17, t.second, 2);
}

}  // namespace

DateTime GarminToLocal(double v, int utcOffset) {
  text::LastDay none;
  return GarminToLocal(v, utcOffset, none);
}

DateTime GarminToLocal(double v, int utcOffset, text::LastDay& last) {
  if (!std::isfinite(v) || v >= kNoTimeMarker || v <= -kNoTimeMarker) v = 0;
  return text::GarminToDateTime(static_cast<std::int64_t>(text::RoundHalfEven(v)) + std::int64_t{utcOffset} * 3600,
                                last);
}

std::string TimeToText(std::string_view seconds, int utcOffset) {
  std::string out;
  AppendTimeText(out, text::NumericPrefix(seconds), utcOffset);
  return out;
}

void AppendTimeText(std::string& out, double seconds, int utcOffset) {
  const DateTime t = GarminToLocal(seconds, utcOffset);
  if (t.year < 0 || t.year > 9999) {
    out += Pad(t.year, "0000") + "/" + Pad(t.month, "00") + "/" + Pad(t.day, "00") + " " + Pad(t.hour, "00") + ":" +
           Pad(t.minute, "00") + ":" + Pad(t.second, "00");
    return;
  }
  // The digits the same patterns give, written in place: a track log has
  // tens of thousands of these.
  const std::size_t at = out.size();
  out += "0000/00/00 00:00:00";
  PutDateTimeDigits(out, at, t);
}

std::string TextToTime(std::string_view text, int utcOffset) {
  const std::optional<std::int64_t> seconds = TextToSeconds(text, utcOffset);
  return seconds ? std::to_string(*seconds) : kNotATime;
}

std::optional<std::int64_t> TextToSeconds(std::string_view text, int utcOffset) {
  const auto t = ParseDateTime(text);
  if (!t) return std::nullopt;
  return LocalSeconds(*t, utcOffset);
}

std::optional<std::int64_t> DateAndTimeToSeconds(std::string_view date, std::string_view time, int utcOffset) {
  // A time the parse takes whole opens and ends with a digit: it is all the
  // joined text holds after the blank that follows the date, and nothing of it is trimmed.
  ParsedTime t;
  if (!ReadMonthDayYear(date, t.local)) return std::nullopt;
  std::size_t pos = 0;
  if (!ParseTimeOfDay(time, pos, t) || pos != time.size()) return std::nullopt;
  return LocalSeconds(t, utcOffset);
}

std::string GarminToUtcText(double v) {
  const DateTime t = GarminToLocal(v, 0);
  // Written digit by digit: a track log has tens of thousands of these.
  std::string out = "0000-00-00T00:00:00Z";
  PutDateTimeDigits(out, 0, t);
  return out;
}

std::optional<double> UtcTextToGarmin(std::string_view text) {
  std::string_view s = text::TrimView(text);
  // The zone follows the time of day, which starts after the ten characters of the date.
  std::int64_t offsetMinutes = 0;
  if (s.ends_with('Z') || s.ends_with('z')) {
    s.remove_suffix(1);
  } else if (const std::size_t sign = s.find_last_of("+-"); sign != std::string_view::npos && sign > 10) {
    const std::string_view zone = s.substr(sign + 1);
    std::size_t pos = 0;
    const auto h = ReadDigits(zone, pos, 2);
    if (!h || pos != 2) return std::nullopt;
    int m = 0;
    if (pos < zone.size()) {
      ReadChar(zone, pos, ':');
      const std::size_t start = pos;
      const auto minutes = ReadDigits(zone, pos, 2);
      if (!minutes || pos != start + 2 || pos != zone.size()) return std::nullopt;
      m = *minutes;
    }
    if (*h > 23 || m > 59) return std::nullopt;
    offsetMinutes = (*h * 60 + m) * (s[sign] == '-' ? -1 : 1);
    s = s.substr(0, sign);
  }
  if (s.size() < 11 || s[10] != 'T') return std::nullopt;
  const auto t = ParseDateTime(s);
  if (!t) return std::nullopt;
  const std::int64_t whole = text::DateTimeToGarmin(t->local) - offsetMinutes * 60;
  const double seconds = static_cast<double>(whole) + std::floor(t->fraction + 0.5);
  if (seconds < 0 || seconds >= kNoTimeMarker) return std::nullopt;
  return seconds;
}

std::optional<std::string> MonthDayYearToIso(std::string_view date) {
  DateTime day;
  if (!ReadMonthDayYear(date, day)) return std::nullopt;
  // A valid date's year has at most four digits.
  std::string iso = "0000/00/00";
  PutDigits(iso, 0, day.year, 4);
  PutDigits(iso, 5, day.month, 2);
  PutDigits(iso, 8, day.day, 2);
  return iso;
}

}  // namespace tess::formats
