/*
 * Checks conversion between second or day counts and calendar dates, in both directions. Fixed
 * tables pin the edges: leap-year rules, the limits of 32-bit times, year 0 and the first and last
 * valid dates. A sweep over whole days then compares the day arithmetic with std::chrono. Two zero
 * points are in play: Garmin times count from 1989-12-31, the plain second and day counts from
 * 1970-01-01.
 */
#include "text/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tess::text {
namespace {

// Returns a std::string so that EXPECT_EQ against a literal compares characters, not pointers.
std::string Text(const DateTime& t) {
  char out[64];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return out;
}

TEST(GarminCalendar, EdgeDates) {
  // The counts are 64-bit because the rows for years 1 and 9999 lie far outside 32 bits.
  struct Case { std::int64_t seconds; const char* when; const char* legend; } cases[] = {
      {0, "1989-12-31 00:00:00", "the epoch"},
      {-1, "1989-12-30 23:59:59", "a second before it"},
      {-631065600, "1970-01-01 00:00:00", "the Unix epoch"},
      {-2834956800, "1900-03-01 00:00:00", "1900 has no leap day"},
      {5097600, "1990-02-28 00:00:00", "an ordinary February"},
      {5184000, "1990-03-01 00:00:00", "an ordinary February ends on the 28th"},
      {320716800, "2000-02-29 00:00:00", "2000 has one (divisible by 400)"},
      {1078099200, "2024-02-29 00:00:00", "2024 has one"},
      {1516418047, "2038-01-19 03:14:07", "the last second a signed 32-bit Unix time holds"},
      {1516418048, "2038-01-19 03:14:08", "the first one past it"},
      {3476476800, "2100-03-01 00:00:00", "2100 has no leap day"},
      {4294967289, "2126-02-06 06:28:09", "the largest time a receiver holds"},
      {4294967295, "2126-02-06 06:28:15", "the largest 32-bit value, the no-time marker"},
      {-62766662400, "0001-01-01 00:00:00", "the first day of year 1"},
      {252771235199, "9999-12-31 23:59:59", "the last second of year 9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(GarminToDateTime(c.seconds)), c.when) << c.legend;
    // The way back must give the same count, so an error in either direction shows even where the
    // text matches.
    EXPECT_EQ(DateTimeToGarmin(GarminToDateTime(c.seconds)), c.seconds) << c.legend;
  }
  EXPECT_EQ(kGarminEpochSeconds, 631065600);
}

TEST(Calendar, YearZeroAndBefore) {
  // The proleptic calendar counts a year 0 (a leap year) and negative years.
  EXPECT_EQ(Text(DateTimeFromSeconds(DaysFromCivil(0, 2, 29) * kSecondsPerDay)), "0000-02-29 00:00:00");
  // One second before a midnight must fall on the previous day, so negative counts have to round
  // down, not toward zero. The sign takes one of the four places of %04d, hence "-001".
  EXPECT_EQ(Text(DateTimeFromSeconds(DaysFromCivil(0, 1, 1) * kSecondsPerDay - 1)), "-001-12-31 23:59:59");
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(1970, 1, 32), DaysFromCivil(1970, 2, 1)) << "days past the month count on";
  EXPECT_EQ(SecondsFromDateTime({1970, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(SecondsFromDateTime({1969, 12, 31, 23, 59, 59}), -1);
}

TEST(Calendar, ValidDates) {
  // Validity is narrower than the conversions: year 0 converts above but is refused here, as is
  // 10000.
  struct Case { int y, m, d; bool valid; } cases[] = {
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2100, 2, 29, false}, {2024, 2, 29, true},
      {2023, 2, 29, false}, {2023, 2, 28, true},  {2023, 4, 31, false}, {2023, 12, 31, true},
      {1, 1, 1, true},      {0, 1, 1, false},     {9999, 12, 31, true}, {10000, 1, 1, false},
      {2023, 0, 1, false},  {2023, 13, 1, false}, {2023, 1, 0, false},  {2023, 1, 32, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidDate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Calendar, AgreesWithTheStandardLibrary) {
  // Every day from year -400 to 2800, against std::chrono's calendar.
  using namespace std::chrono;
  for (std::int64_t z = DaysFromCivil(-400, 1, 1); z <= DaysFromCivil(2800, 12, 31); ++z) {
    const year_month_day ymd{sys_days{days{z}}};
    const CivilDate c = CivilFromDays(z);
    // ASSERT ends the test at the first wrong day; EXPECT could report over a million.
    ASSERT_EQ(c.year, static_cast<int>(ymd.year())) << z;
    ASSERT_EQ(c.month, static_cast<int>(static_cast<unsigned>(ymd.month()))) << z;
    ASSERT_EQ(c.day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << z;
    ASSERT_EQ(DaysFromCivil(c.year, c.month, c.day), z);
  }
}

}  // namespace
}  // namespace tess::text
