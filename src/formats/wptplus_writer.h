// The writer of WPT+ lines: comma-separated, few fields, a datum line first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/coordinate_text.h"
#include "formats/record_text.h"
#include "formats/standard_writer.h"
#include "formats/time_text.h"

namespace tess::formats {

// The datum line for "Tokyo" or "WGS84" (names without regard to case); "" for others.
std::string WptPlusDatumLine(std::string_view datum);

// "CRTD hh:nn dd-MMM-yy" of now, with English upper-case month abbreviations
// (JAN .. DEC) whatever the system's locale, so the stamp reads back everywhere.
std::string CreationStamp(const DateTime& now);

// One line without line end for "WPT" (a WP line), "RTH" (RN), "RTP" (RP) and
// "TRP" (TP), tags in any letter case; "" for "TRH" and any other tag. The indexes are those of
// FormatStandardRecord. Notation "MPS" is written as "DMS". `now` is the local
// date and time written into WP and RP lines and their creation stamps.
std::string FormatWptPlusRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                std::int32_t index2, std::string_view notation, std::string_view datum,
                                const DateTime& now);

// The writer of many such lines, as StandardLineWriter is for the standard
// format; `now` is written into every WP and RP line.
class WptPlusLineWriter {
 public:
  WptPlusLineWriter(const WriteContext& context, const DateTime& now);
  // Appends FormatWptPlusRecord(context, tag, ..., now) to out.
  void Append(std::string& out, std::string_view tag, std::int32_t index1, std::int32_t index2,
              std::string_view notation, std::string_view datum);

 private:
  // A WP or RP line from the place in place_.
  void AppendPoint(std::string& out, std::string_view tag, std::string_view column, const CoordinateForm& form);

  const WriteContext& context_;
  std::string date_, time_, stamp_;  // of now: the date, the time of day and the creation stamp
  WaypointPlace place_;  // of a waypoint or a route point
  TrackPointNumbers point_;
  text::LastDay day_;  // of the last track point's date
};

}  // namespace tess::formats
