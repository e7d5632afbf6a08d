// Dates, times and the number texts of track statistics in MPS labels.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "proatlas/crtd.h"
#include "text/calendar.h"

namespace tess::proatlas {

// A local date and time read from "month/day/year" and "hh:mm:ss" texts; each
// part is the numeric prefix of its piece, missing pieces read as 0. Days and
// months out of range roll over as calendar arithmetic does.
std::chrono::local_seconds ReadMonthDayYear(std::string_view date, std::string_view time);

// "mm/dd/yyyy" and "hh:mm:ss" (24-hour clock) of a local date and time.
DateAndTime FormatMonthDayYear(std::chrono::local_seconds when);

// ReadMonthDayYear and FormatMonthDayYear for the points of tracks, one after
// another: the points of a track mostly share their date, so the day of the
// last date read and the text of the last day written are kept.
class TrackTimes {
 public:
  std::chrono::local_seconds Read(std::string_view date, std::string_view time);
  // Into out, whose texts keep their room.
  void Format(std::chrono::local_seconds when, DateAndTime& out);

 private:
  bool read_ = false;
  std::string readDate_;
  std::int64_t readDay_ = 0;
  text::LastDay formatDay_;  // the day formatDate_ is the text of
  std::string formatDate_;
};

// The date and time moved by hours.
DateAndTime ShiftDateTime(std::string_view date, std::string_view time, long hours);

// One track point as the WPT+ text holds it; distances read the coordinates in
// their notation.
struct TrackPointText {
  std::string lat;
  std::string lon;
  std::string date;  // mm/dd/yyyy
  std::string time;  // hh:mm:ss
  std::string notation = "DMS";
};

struct LegStats {
  double hours = 0;
  double km = 0;
};

// Elapsed hours and great-circle kilometres from one point to the next.
LegStats TrackLegStats(const TrackPointText& from, const TrackPointText& to);

// What the leg statistics take from a point: its time and its position in
// decimal degrees, as the "D" texts of its coordinates read back. Long tracks
// work out each point's once, not once per leg.
struct TrackFix {
  std::chrono::local_seconds when{};
  double lat = 0;
  double lon = 0;
};

TrackFix FixOf(const TrackPointText& point);
LegStats LegBetween(const TrackFix& from, const TrackFix& to);

// hh:mm:ss of x hours, hours at least two digits, every part truncated (1.5 -> "01:30:00").
std::string ElapsedText(double hours);
// At most three decimals, no zero before the point, the point always written
// (12.3456 -> "12.346", 12 -> "12.", 0.5 -> ".5", 0 -> ".").
std::string KmText(double km);
// Rounded to a whole number; empty when that is 0 (7.6 -> "8").
std::string RateText(double rate);
// The same three appended to out, for a label built a piece at a time.
void AppendElapsedText(std::string& out, double hours);
void AppendKmText(std::string& out, double km);
void AppendRateText(std::string& out, double rate);

}  // namespace tess::proatlas
