// The calendar: whole seconds and days counted from an epoch, turned into a
// date and time of day and back. Proleptic Gregorian, year 0 included, no time
// zone: a count taken as local time gives local parts. Every date in the
// program is worked out here, never by the system's time functions.
#pragma once

#include <cstdint>
#include <limits>

namespace tess::text {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// A calendar date and time of day, no time zone attached.
struct DateTime {
  int year = 1989, month = 12, day = 31;
  int hour = 0, minute = 0, second = 0;
};

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1, day = 1;
};

// Days since 1970-01-01 of year y, month m (1..12), day d. A day past the end
// of the month counts on into the next (d is added as a number of days).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a count of days since 1970-01-01 (negative counts before it).
constexpr CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilDate out;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = yoe + era * 400 + (out.month <= 2 ? 1 : 0);
  return out;
}

bool IsLeapYear(std::int64_t y);
// Days in month m (1..12) of year y.
int DaysInMonth(std::int64_t y, int m);
// A date the texts may name: year 1..9999, month 1..12, a day of that month.
bool IsValidDate(int y, int m, int d);

// The date and time of a count of seconds since 1970-01-01 00:00:00, and back.
// Years must fit an int (any count within about ±67 billion years does).
DateTime DateTimeFromSeconds(std::int64_t seconds);
std::int64_t SecondsFromDateTime(const DateTime& t);
// The last day such a date was worked out for, kept by a caller that converts
// many counts in a row, most on the day of the one before (the points of a
// track): the date is worked out again only when the day changes.
struct LastDay {
  std::int64_t days = std::numeric_limits<std::int64_t>::min();
  CivilDate date;
};
DateTime DateTimeFromSeconds(std::int64_t seconds, LastDay& last);

// Garmin times count seconds from 1989-12-31 00:00:00 UTC.
inline constexpr std::int64_t kGarminEpochDays = DaysFromCivil(1989, 12, 31);
inline constexpr std::int64_t kGarminEpochSeconds = kGarminEpochDays * kSecondsPerDay;

// The date and time of Garmin seconds (negative ones before the epoch), and back.
DateTime GarminToDateTime(std::int64_t garminSeconds);
DateTime GarminToDateTime(std::int64_t garminSeconds, LastDay& last);
std::int64_t DateTimeToGarmin(const DateTime& t);

}  // namespace tess::text
