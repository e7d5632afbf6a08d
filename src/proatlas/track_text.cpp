#include "proatlas/track_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "geo/datum.h"
#include "geo/degree_text.h"
#include "text/calendar.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::proatlas {
namespace {

using namespace std::chrono;

// A piece of one to five digits and nothing else, as its number: what its
// numeric prefix is, read without the general reader.
std::optional<long> PlainDigits(std::string_view piece) {
  if (piece.empty() || piece.size() > 5) return std::nullopt;
  long v = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Pieces of text split at sep, each read as its numeric prefix, kept within a
// range where calendar arithmetic stays defined.
std::array<long, 3> NumberParts(std::string_view text, char sep) {
  std::array<long, 3> parts{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < parts.size() && begin <= text.size(); ++i) {
    // The pieces are short: a plain walk beats the general search.
    std::size_t end = begin;
    while (end < text.size() && text[end] != sep) ++end;
    const std::string_view piece = text.substr(begin, end - begin);
    if (const std::optional<long> plain = PlainDigits(piece)) {
      parts[i] = *plain;
    } else {
      const double v = text::NumericPrefix(piece);
      parts[i] = std::isfinite(v) ? static_cast<long>(std::clamp(v, -1.0e5, 1.0e5)) : 0;
    }
    if (end == text.size()) break;
    begin = end + 1;
  }
  return parts;
}

// n must be 0 to 9; callers divide or take the remainder first.
template <typename Int>
char Digit(Int n) {
  return static_cast<char>('0' + n);
}

// The day number of a "month/day/year" text. Months past December or before
// January move the year; days past their range count on from the first of
// the month.
std::int64_t DayOfDate(std::string_view date) {
  const std::array<long, 3> d = NumberParts(date, '/');
  const long y = std::clamp(d[2], 1L, 9999L);
  const long monthsFromJanuary = d[0] - 1;
  const long years = monthsFromJanuary >= 0 ? monthsFromJanuary / 12 : (monthsFromJanuary - 11) / 12;
  const auto month = static_cast<int>(monthsFromJanuary - years * 12 + 1);
  return text::DaysFromCivil(y + years, month, 1) + d[1] - 1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of two digits at i.
long TwoDigits(std::string_view text, std::size_t i) { return (text[i] - '0') * 10L + (text[i + 1] - '0'); }

// The seconds of an "hh:mm:ss" text, past their range as they add up.
std::int64_t SecondsOfTime(std::string_view time) {
  // Two digits in each piece, as every track point is written: read in place.
  if (time.size() == 8 && time[2] == ':' && time[5] == ':' && IsDigit(time[0]) && IsDigit(time[1]) &&
      IsDigit(time[3]) && IsDigit(time[4]) && IsDigit(time[6]) && IsDigit(time[7])) {
    return std::int64_t{TwoDigits(time, 0)} * 3600 + std::int64_t{TwoDigits(time, 3)} * 60 + TwoDigits(time, 6);
  }
  const std::array<long, 3> t = NumberParts(time, ':');
  return std::int64_t{t[0]} * 3600 + std::int64_t{t[1]} * 60 + t[2];
}

// "mm/dd/yyyy" of a date.
std::string DateText(const text::DateTime& c) {
  const int y = c.year;
  if (y >= 0 && y <= 9999) {
    return {Digit(c.month / 10), Digit(c.month % 10), '/', Digit(c.day / 10),    Digit(c.day % 10), '/',
            Digit(y / 1000),     Digit(y / 100 % 10), Digit(y / 10 % 10),        Digit(y % 10)};
  }
  char date[32];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", c.month, c.day, y);
  return date;
}

// "hh:mm:ss" of a time within a day: hours 0-23, minutes and seconds 0-59.
void SetTimeText(std::string& out, int hour, int minute, int second) {
  out = {Digit(hour / 10),   Digit(hour % 10),   ':', Digit(minute / 10), Digit(minute % 10), ':',
         Digit(second / 10), Digit(second % 10)};
}

}  // namespace

local_seconds ReadMonthDayYear(std::string_view date, std::string_view time) {
  return local_seconds{seconds{DayOfDate(date) * text::kSecondsPerDay + SecondsOfTime(time)}};
}

DateAndTime FormatMonthDayYear(local_seconds when) {
  const text::DateTime c = text::DateTimeFromSeconds(when.time_since_epoch().count());
  DateAndTime out;
  out.date = DateText(c);
  SetTimeText(out.time, c.hour, c.minute, c.second);
  return out;
}

local_seconds TrackTimes::Read(std::string_view date, std::string_view time) {
  if (!read_ || date != readDate_) {
    readDay_ = DayOfDate(date);
    readDate_.assign(date);
    read_ = true;
  }
  return local_seconds{seconds{readDay_ * text::kSecondsPerDay + SecondsOfTime(time)}};
}

void TrackTimes::Format(local_seconds when, DateAndTime& out) {
  const std::int64_t before = formatDay_.days;
  const text::DateTime c = text::DateTimeFromSeconds(when.time_since_epoch().count(), formatDay_);
  if (formatDay_.days != before) formatDate_ = DateText(c);
  out.date = formatDate_;
  SetTimeText(out.time, c.hour, c.minute, c.second);
}

// The carry reaches the date: 12/31/2023 20:00:00 moved by 9 gives 01/01/2024 05:00:00.
DateAndTime ShiftDateTime(std::string_view date, std::string_view time, long shift) {
  return FormatMonthDayYear(ReadMonthDayYear(date, time) + hours{shift});
}

TrackFix FixOf(const TrackPointText& point) {
  return {ReadMonthDayYear(point.date, point.time), geo::DegreeValue(point.lat, point.notation),
          geo::DegreeValue(point.lon, point.notation)};
}

LegStats LegBetween(const TrackFix& from, const TrackFix& to) {
  LegStats leg;
  leg.hours = static_cast<double>((to.when - from.when).count()) / 3600.0;
  leg.km = geo::GreatCircleKm(from.lat, from.lon, to.lat, to.lon);
  return leg;
}

LegStats TrackLegStats(const TrackPointText& from, const TrackPointText& to) {
  return LegBetween(FixOf(from), FixOf(to));
}

void AppendElapsedText(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "00:00:00";
    return;
  }
  if (x < 0) {
    out += '-';
    x = -x;
  }
  // Whole seconds, truncated; the small allowance keeps 5 minutes from reading
  // as 4:59 after the division by 3600.
  const double total = std::floor(x * 3600.0 + 1e-6);
  const double h = std::floor(total / 3600.0);
  const double rest = total - h * 3600.0;
  const double m = std::floor(rest / 60.0);
  const double s = rest - m * 60.0;
  text::AppendDigitPattern(out, h, "00");
  out += ':';
  text::AppendDigitPattern(out, m, "00");
  out += ':';
  text::AppendDigitPattern(out, s, "00");
}

std::string ElapsedText(double x) {
  std::string out;
  AppendElapsedText(out, x);
  return out;
}

void AppendKmText(std::string& out, double km) {
  const std::size_t from = out.size();
  text::AppendDigitPattern(out, km, "0.000");
  const std::size_t point = out.find('.', from);
  if (point == std::string::npos) return;
  while (out.size() > point + 1 && out.back() == '0') out.pop_back();
  // No digit before the point below 1: "0.5" -> ".5", "-0.5" -> "-.5".
  const std::size_t digits = from + (out[from] == '-' ? 1 : 0);
  if (point == digits + 1 && out[digits] == '0') out.erase(digits, 1);
  if (std::string_view(out).substr(from) == "-.") out.erase(from, 1);
}

std::string KmText(double km) {
  std::string out;
  AppendKmText(out, km);
  return out;
}

void AppendRateText(std::string& out, double rate) {
  const std::size_t from = out.size();
  text::AppendDigitPattern(out, rate, "0");
  const std::string_view written = std::string_view(out).substr(from);
  if (written == "0" || written == "-0") out.resize(from);
}

std::string RateText(double rate) {
  std::string out;
  AppendRateText(out, rate);
  return out;
}

}  // namespace tess::proatlas
