/*
 * Converts between counts of seconds and calendar dates; the Garmin functions shift the count by
 * the epoch offset and go through the same code, with no time zone or leap second applied.
 */
#include "text/calendar.h"

namespace tess::text {

// This is 7304 days of 86400 seconds, from 1970-01-01 to 1989-12-31.
static_assert(kGarminEpochSeconds == 631065600);

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12, as it indexes the table; IsValidDate checks it before calling.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool IsValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

DateTime DateTimeFromSeconds(std::int64_t seconds) {
  LastDay none;
  return DateTimeFromSeconds(seconds, none);
}

DateTime DateTimeFromSeconds(std::int64_t seconds, LastDay& last) {
  // Floor division, so that a time before the epoch falls on the day before.
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t rest = seconds % kSecondsPerDay;
  // For -1, the division gives day 0 and rest -1, which becomes day -1 and rest 86399, or
  // 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  // A caller that keeps one LastDay over many times of the same day pays for the date conversion
  // once.
  if (days != last.days) {
    last.days = days;
    last.date = CivilFromDays(days);
  }
  const CivilDate& date = last.date;
  DateTime t;
  t.year = static_cast<int>(date.year);
  t.month = date.month;
  t.day = date.day;
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::int64_t SecondsFromDateTime(const DateTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + std::int64_t{t.hour} * 3600 +
         std::int64_t{t.minute} * 60 + t.second;
}

DateTime GarminToDateTime(std::int64_t garminSeconds) {
  return DateTimeFromSeconds(garminSeconds + kGarminEpochSeconds);
}

DateTime GarminToDateTime(std::int64_t garminSeconds, LastDay& last) {
  return DateTimeFromSeconds(garminSeconds + kGarminEpochSeconds, last);
}

std::int64_t DateTimeToGarmin(const DateTime& t) { return SecondsFromDateTime(t) - kGarminEpochSeconds; }

}  // namespace tess::text
