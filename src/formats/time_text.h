// Garmin times (seconds since 1989-12-31 00:00:00 UTC) as local date and time
// texts, shifted by the UTC offset of the window in whole hours. The dates
// themselves come from the calendar (text/calendar.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/calendar.h"

namespace tess::formats {

// Garmin seconds at or above this are the receivers' "no time" markers.
inline constexpr double kNoTimeMarker = 4294967290.0;
// The marker a point that has no time is stored with.
inline constexpr double kNoTime = 4294967295.0;

using text::DateTime;

// Writes value (0 or more) as digits into out[at, at + digits): the dates of a
// track log go digit by digit, tens of thousands of them.
void PutDigits(std::string& out, std::size_t at, int value, int digits);

// The local date and time of Garmin seconds v (rounded to whole seconds) at
// utcOffset hours. Values at or above 4294967290 (the receivers' "no time"
// markers) and values that are not finite count as 0.
DateTime GarminToLocal(double v, int utcOffset);
// The same for the times of a track one after another, the date of the last day kept in last.
DateTime GarminToLocal(double v, int utcOffset, text::LastDay& last);

// "yyyy/mm/dd hh:nn:ss" of the numeric prefix of `seconds`.
std::string TimeToText(std::string_view seconds, int utcOffset);
// The same of the seconds themselves, appended to out.
void AppendTimeText(std::string& out, double seconds, int utcOffset);

// The Garmin seconds, rounded to the nearest whole second, of a local date and
// time text in plain decimal. Accepted: "yyyy/mm/dd", "yyyy-mm-dd", each alone
// or followed by "hh:nn", "hh:nn:ss" or "hh:nn:ss.fff". The empty string when the
// text is not such a date (kNotATime).
std::string TextToTime(std::string_view text, int utcOffset);
inline const std::string kNotATime;
// The seconds TextToTime writes, as a number; nullopt where it gives kNotATime.
std::optional<std::int64_t> TextToSeconds(std::string_view text, int utcOffset);
// TextToSeconds of MonthDayYearToIso(date) + " " + time, worked out without
// that text, where date is such a date and time a time of day that opens and
// ends with a digit; nullopt otherwise (the text may still read as a time).
std::optional<std::int64_t> DateAndTimeToSeconds(std::string_view date, std::string_view time, int utcOffset);

// The UTC date and time of Garmin seconds v, rounded to whole seconds, as
// XML Schema writes it: "yyyy-mm-ddThh:nn:ssZ".
std::string GarminToUtcText(double v);

// The Garmin seconds, rounded to the nearest whole second, of an XML Schema
// date and time: "yyyy-mm-ddThh:nn:ss", optionally with a fraction, followed by
// "Z", an offset "+hh:mm" / "-hh:mm" (also "+hhmm", "+hh") or nothing (UTC).
// nullopt when the text is not such a time or lies outside what a receiver
// can hold (1989-12-31 00:00:00 UTC up to the "no time" markers).
std::optional<double> UtcTextToGarmin(std::string_view text);

// "mm/dd/yyyy" or "m/d/yy" (two-digit years: 00..29 are 2000s, 30..99 1900s),
// also "yyyy/mm/dd" and "yyyy-mm-dd", rewritten as "yyyy/mm/dd"; nullopt otherwise.
std::optional<std::string> MonthDayYearToIso(std::string_view date);

}  // namespace tess::formats
