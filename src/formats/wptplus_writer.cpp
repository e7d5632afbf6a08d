/*
 * Turns stored waypoints, route headers, route points and track points into comma-separated WPT+
 * text lines. Append picks a branch by tag, has the record converted into a member buffer or a
 * local, then writes the fields straight onto the caller's string. Waypoints and route points
 * share one layout, so both go through place_ and AppendPoint, with date, time and creation stamp
 * taken from texts made once in the constructor. Track points carry their own time instead,
 * converted to local time.
 */
#include "formats/wptplus_writer.h"

#include "formats/coordinate_text.h"
#include "formats/fields.h"
#include "formats/record_text.h"
#include "text/chars.h"
#include "text/quoted_field.h"
#include "text/number_text.h"

namespace tess::formats {

namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Two(int value) { return text::DigitPattern(value, "00"); }

bool TwoDigits(int value) { return value >= 0 && value <= 99; }

// Three numbers appended to out as "aa" sep "bb" sep and the last in
// lastPattern ("00" or "0000"), digit by digit where they fit their fields.
void AppendThree(std::string& out, int a, int b, int c, char sep, std::string_view lastPattern) {
  // The pattern length sets the range of c: "0000" takes 0 to 9999, any other pattern 0 to 99.
  const int lastLimit = lastPattern.size() == 4 ? 10000 : 100;
  // A value too wide or negative would not fit the fixed offsets used below, so such a triple is
  // built piece by piece instead.
  if (!TwoDigits(a) || !TwoDigits(b) || c < 0 || c >= lastLimit) {
    out += Two(a);
    out += sep;
    out += Two(b);
    out += sep;
    text::AppendDigitPattern(out, c, lastPattern);
    return;
  }
  // out may already hold the start of a line, so the offsets count from here. For 7, 4, 2031 the
  // template "00/00/0000" has its fields at 0, 3 and 6 and becomes "07/04/2031".
  const std::size_t at = out.size();
  out += "00";
  out += sep;
  out += "00";
  out += sep;
  out += lastPattern;
  PutDigits(out, at, a, 2);
  PutDigits(out, at + 3, b, 2);
  PutDigits(out, at + 6, c, static_cast<int>(lastPattern.size()));
}

// mm/dd/yyyy and hh:nn:ss appended to out.
void AppendDate(std::string& out, const DateTime& t) { AppendThree(out, t.month, t.day, t.year, '/', "0000"); }
void AppendTime(std::string& out, const DateTime& t) { AppendThree(out, t.hour, t.minute, t.second, ':', "00"); }

std::string DateText(const DateTime& t) {
  std::string out;
  AppendDate(out, t);
  return out;
}
std::string TimeText(const DateTime& t) {
  std::string out;
  AppendTime(out, t);
  return out;
}

}  // namespace

std::string WptPlusDatumLine(std::string_view datum) {
  if (text::EqualsNoCase(datum, kTokyoDatum)) return "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664";
  if (text::EqualsNoCase(datum, kWgs84Datum)) return "Datum,WGS84,WGS84,0,0,0,0,0";
  return {};
}

std::string CreationStamp(const DateTime& now) {
  // A month outside 1 to 12 falls back to JAN, which keeps the index into kMonths in bounds.
  const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
  // 4 July 2031 at 09:05 gives "CRTD 09:05 04-JUL-31".
  return "CRTD " + Two(now.hour) + ":" + Two(now.minute) + " " + Two(now.day) + "-" + kMonths[month - 1] + "-" +
         Two(now.year % 100);
}

std::string FormatWptPlusRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                std::int32_t index2, std::string_view notation, std::string_view datum,
                                const DateTime& now) {
  std::string line;
  // A writer made for one line formats the date, time and stamp anew, so callers with many lines
  // do better to keep one WptPlusLineWriter.
  WptPlusLineWriter(context, now).Append(line, tag, index1, index2, notation, datum);
  return line;
}

// Only a reference to the context is kept, so the context must outlive the writer.
WptPlusLineWriter::WptPlusLineWriter(const WriteContext& context, const DateTime& now)
    : context_(context), date_(DateText(now)), time_(TimeText(now)), stamp_(CreationStamp(now)) {}

// Reads place_, which the caller must have filled for this record first.
void WptPlusLineWriter::AppendPoint(std::string& out, std::string_view tag, std::string_view column,
                                    const CoordinateForm& form) {
  // The tag opens the line, so every field after it follows a comma.
  out += tag;
  AppendComma(out, column);
  out += ',';
  text::AppendCsvQuoted(out, text::TrimView(place_.ident));
  // The numbers as their general number texts read back.
  AppendCoordinates(out, ',', text::GeneralValue(place_.lat), text::GeneralValue(place_.lon), form);
  AppendComma(out, date_);
  AppendComma(out, time_);
  out += ',';
  // Emptiness is tested before trimming, so a comment of blanks alone does not get the stamp. The
  // stamp holds no comma or quote and goes in unquoted.
  if (place_.cmnt.empty()) {
    out += stamp_;
  } else {
    text::AppendCsvQuoted(out, text::TrimView(place_.cmnt));
  }
}

void WptPlusLineWriter::Append(std::string& out, std::string_view tag, std::int32_t index1, std::int32_t index2,
                               std::string_view notation, std::string_view datum) {
  // The coordinate form is derived from the replaced name, so the notation column and the
  // coordinates agree. Unlike the tags, "MPS" is matched in upper case only.
  const std::string_view column = notation == "MPS" ? std::string_view("DMS") : notation;
  const CoordinateForm form = CoordinateFormOf(column, datum);
  // Tags compare without regard to letter case.
  if (text::EqualsNoCase(tag, "WPT")) {
    WaypointPlaceToNumbers(context_.data, context_.selection, index1, place_);
    AppendPoint(out, "WP", column, form);
  } else if (text::EqualsNoCase(tag, "RTP")) {
    RoutePointPlaceToNumbers(context_.data, context_.selection, index1, index2, place_);
    AppendPoint(out, "RP", column, form);
  } else if (text::EqualsNoCase(tag, "RTH")) {
    const RouteHeaderText h = RouteHeaderToText(context_.data, context_.selection, index1);
    out += "RN,";
    AppendSingleField(out, h.nmbr);
    out += ',';
    text::AppendCsvQuoted(out, text::TrimView(h.cmnt));
  } else if (text::EqualsNoCase(tag, "TRP")) {
    TrackPointToNumbers(context_.data, context_.selection, index1, index2, point_);
    // day_ carries over from one track point to the next, for points that fall on the same date.
    const DateTime local = GarminToLocal(text::GeneralValue(point_.time), context_.utcOffset, day_);
    out += "TP";
    AppendComma(out, column);
    // The numbers as their texts read back.
    AppendCoordinates(out, ',', text::GeneralValue(point_.lat), text::GeneralValue(point_.lon), form);
    out += ',';
    AppendDate(out, local);
    out += ',';
    AppendTime(out, local);
    // This is field 7, which the reader takes as the start of a segment when it is "1". As a TRH
    // tag appends nothing, this flag alone marks segments in the output.
    AppendComma(out, point_.new_trk ? "1" : "0");
  }
}

}  // namespace tess::formats
