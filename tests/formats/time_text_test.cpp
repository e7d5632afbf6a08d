/*
 * Checks the conversions between seconds counted from 1989/12/31 00:00:00 UTC and the date texts
 * written for them. One pair of functions works on slashed texts at an offset in hours, another on
 * XML Schema times in UTC, and round trips join the two directions of each pair. Month-first dates
 * and the split into calendar parts are checked on their own. The tests share no state, so their
 * order does not matter.
 */
#include "formats/time_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tess::formats {
namespace {

// The markers begin between two neighbouring counts: 4294967289 is still written as a time in
// 2126, while 4294967290 gives the same text as 0. In the leap day row 320716800 / 86400 is 3712
// whole days, which lands on 2000/02/29.
TEST(TimeToText, WritesLocalTimeAtTheOffset) {
  struct Case {
    const char* legend;
    // A text and not a number, so that rows can hold "86399.4xyz", whose leading number counts
    // with its fraction dropped, and "abc", which has none.
    const char* seconds;
    int offset;
    const char* text;
  } cases[] = {
      {"epoch at +9", "0", 9, "1989/12/31 09:00:00"},
      {"no-time marker counts as 0", "4294967295", 9, "1989/12/31 09:00:00"},
      {"lowest no-time marker", "4294967290", 9, "1989/12/31 09:00:00"},
      {"just below the markers", "4294967289", 0, "2126/02/06 06:28:09"},
      {"epoch at UTC", "0", 0, "1989/12/31 00:00:00"},
      {"negative offset goes back a day", "0", -5, "1989/12/30 19:00:00"},
      {"a leap day", "320716800", 0, "2000/02/29 00:00:00"},
      {"numeric prefix of the text", "86399.4xyz", 0, "1989/12/31 23:59:59"},
      {"no number is 0", "abc", 9, "1989/12/31 09:00:00"},
      {"before the epoch", "-1", 0, "1989/12/30 23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeToText(c.seconds, c.offset), c.text) << c.legend;
}

// The offset is taken off again: 09:01 at +9 is 00:01 UTC, hence 60. For 1990/1/1 1:00:00 at 0,
// one day and one hour make 86400 + 3600 = 90000. The second before the epoch gives "-1", so a
// minus sign is no sign of failure.
TEST(TextToTime, ReadsTheWrittenFormAndItsVariants) {
  struct Case {
    const char* legend;
    const char* text;
    int offset;
    const char* seconds;
  } cases[] = {
      {"epoch at +9", "1989/12/31 09:00:00", 9, "0"},
      {"hyphenated date", "1989-12-31 09:00:00", 9, "0"},
      {"missing seconds", "1989/12/31 09:01", 9, "60"},
      {"date alone is midnight", "1990/01/01", 0, "86400"},
      {"one-digit month, day, hour", "1990/1/1 1:00:00", 0, "90000"},
      {"a fraction rounds to the nearest second", "1989/12/31 00:00:09.89", 0, "10"},
      {"a fraction below a half", "1989/12/31 00:00:09.4", 0, "9"},
      {"blanks around", "  2001/12/31 23:59:59 ", 0, "378777599"},
      {"before the epoch", "1989/12/30 23:59:59", 0, "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToTime(c.text, c.offset), c.seconds) << c.legend;
}

// A part out of range refuses the whole text and is not carried over: second 60 does not become
// the next minute.
TEST(TextToTime, RefusesTextsThatAreNoDate) {
  const char* cases[] = {
      "",                     // empty
      "abc",                  // no digits
      "12:00:00",             // a time alone
      "2001/13/01 00:00:00",  // month 13
      "2001/02/29 00:00:00",  // no leap year
      "2001/12/31 24:00:00",  // hour 24
      "2001/12/31 23:60",     // minute 60
      "2001/12/31 23:59:60",  // second 60
      "2001/12-31",           // mixed separators
      "12/31/2001",           // month first is for WPT+ dates only
      "2001/12/31 23:59:59x", // trailing text
      "2001/12/31 23:59:59.", // a point without digits
  };
  for (const char* text : cases) EXPECT_EQ(TextToTime(text, 9), kNotATime) << text;
}

TEST(TimeText, RoundTripsEverySecondOfADayAndFarDates) {
  // 4294967289 is the largest count that can come back; one more is a no-time marker, written like
  // 0 and so read back as "0".
  for (double v : {0.0, 1.0, 59.0, 3599.0, 86399.0, 1e8, 4294967289.0, 631152000.0}) {
    // At -12 the count 0 is written as 1989/12/30 12:00:00, so local dates before the epoch are
    // covered too.
    for (int offset : {-12, 0, 9, 14}) {
      // The cast is needed because std::to_string of a double gives "59.000000", while TextToTime
      // gives "59". The type must also hold 4294967289, too large for a signed 32-bit integer.
      const std::string s = std::to_string(static_cast<long long>(v));
      EXPECT_EQ(TextToTime(TimeToText(s, offset), offset), s) << s << " at " << offset;
    }
  }
}

TEST(MonthDayYearToIso, RewritesWptPlusDates) {
  EXPECT_EQ(MonthDayYearToIso("12/31/2001"), "2001/12/31");
  EXPECT_EQ(MonthDayYearToIso("8/3/2005"), "2005/08/03");
  // Two-digit years are given a century: 05 becomes 2005, but 99 in the next check becomes 1999.
  EXPECT_EQ(MonthDayYearToIso("08/23/05"), "2005/08/23");
  EXPECT_EQ(MonthDayYearToIso("08/23/99"), "1999/08/23");
  EXPECT_EQ(MonthDayYearToIso("2005/08/23"), "2005/08/23");
  EXPECT_EQ(MonthDayYearToIso("2005-08-23"), "2005/08/23");
  EXPECT_EQ(MonthDayYearToIso("7/18/0002"), "0002/07/18");  // a year of four digits written keeps them
  // 13 is refused as a month; the date is not tried again with the day first.
  EXPECT_EQ(MonthDayYearToIso("13/01/2005"), std::nullopt);
  EXPECT_EQ(MonthDayYearToIso("02/30/2005"), std::nullopt);
  EXPECT_EQ(MonthDayYearToIso(""), std::nullopt);
  EXPECT_EQ(MonthDayYearToIso("23.08.2005"), std::nullopt);
}

TEST(GarminToLocal, GivesTheCalendarParts) {
  // 378777600 is 4384 days of 86400 seconds, so one less is the last second of 2001.
  const DateTime t = GarminToLocal(378777599, 0);
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
}

// The zone offset is subtracted: 09:00 at +09:00 and 19:00 the day before at -0500 are both the
// epoch. One second outside 0 to 4294967289 is refused at either end, whereas TextToTime still
// gives "-1" before the epoch.
TEST(UtcTimeText, XmlSchemaTimesBothWays) {
  struct Case {
    const char* legend;
    const char* text;
    // Empty means refused, which keeps a failure apart from 0, the valid count of the epoch.
    std::optional<double> seconds;
  } cases[] = {
      {"the epoch", "1989-12-31T00:00:00Z", 0},
      {"no zone is UTC", "1989-12-31T00:00:01", 1},
      {"an offset east", "1989-12-31T09:00:00+09:00", 0},
      {"an offset west without colon", "1989-12-30T19:00:00-0500", 0},
      {"hours only", "1989-12-31T09:00:00+09", 0},
      {"a fraction rounds", "2024-01-01T00:00:00.6Z", 1073001601},
      {"blanks around", "  2024-01-01T00:00:00Z  ", 1073001600},
      {"before the epoch", "1989-12-30T23:59:59Z", std::nullopt},
      {"at the no-time markers", "2126-02-06T06:28:10Z", std::nullopt},
      {"just below them", "2126-02-06T06:28:09Z", 4294967289.0},
      {"a date alone", "2024-01-01", std::nullopt},
      {"a space for the T", "2024-01-01 00:00:00Z", std::nullopt},
      {"a bad zone", "2024-01-01T00:00:00+9", std::nullopt},
      {"a bad day", "2023-02-29T00:00:00Z", std::nullopt},
      {"no time at all", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UtcTextToGarmin(c.text), c.seconds) << c.legend;
  EXPECT_EQ(GarminToUtcText(0), "1989-12-31T00:00:00Z");
  EXPECT_EQ(GarminToUtcText(1073001600), "2024-01-01T00:00:00Z");
  EXPECT_EQ(UtcTextToGarmin(GarminToUtcText(4294967289.0)), 4294967289.0);
}

}  // namespace
}  // namespace tess::formats
