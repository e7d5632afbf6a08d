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

// mm/dd/yyyy and hh:nn:ss appended to out, digit by digit where the values
// fit their fields.
void AppendDate(std::string& out, const DateTime& t) {
  if (!TwoDigits(t.month) || !TwoDigits(t.day) || t.year < 0 || t.year > 9999) {
    out += Two(t.month) + "/" + Two(t.day) + "/" + text::DigitPattern(t.year, "0000");
    return;
  }
  const std::size_t at = out.size();
  out += "00/00/0000";
  PutDigits(out, at, t.month, 2);
  PutDigits(out, at + 3, t.day, 2);
  PutDigits(out, at + 6, t.year, 4);
}
void AppendTime(std::string& out, const DateTime& t) {
  if (!TwoDigits(t.hour) || !TwoDigits(t.minute) || !TwoDigits(t.second)) {
    out += Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
    return;
  }
  const std::size_t at = out.size();
  out += "00:00:00";
  PutDigits(out, at, t.hour, 2);
  PutDigits(out, at + 3, t.minute, 2);
  PutDigits(out, at + 6, t.second, 2);
}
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
  const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
  return "CRTD " + Two(now.hour) + ":" + Two(now.minute) + " " + Two(now.day) + "-" + kMonths[month - 1] + "-" +
         Two(now.year % 100);
}

std::string FormatWptPlusRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                std::int32_t index2, std::string_view notation, std::string_view datum,
                                const DateTime& now) {
  std::string line;
  WptPlusLineWriter(context, now).Append(line, tag, index1, index2, notation, datum);
  return line;
}

WptPlusLineWriter::WptPlusLineWriter(const WriteContext& context, const DateTime& now)
    : context_(context), date_(DateText(now)), time_(TimeText(now)), stamp_(CreationStamp(now)) {}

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
  if (place_.cmnt.empty()) {
    out += stamp_;
  } else {
    text::AppendCsvQuoted(out, text::TrimView(place_.cmnt));
  }
}

void WptPlusLineWriter::Append(std::string& out, std::string_view tag, std::int32_t index1, std::int32_t index2,
                               std::string_view notation, std::string_view datum) {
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
    const DateTime local = GarminToLocal(text::GeneralValue(point_.time), context_.utcOffset, day_);
    out += "TP";
    AppendComma(out, column);
    // The numbers as their texts read back.
    AppendCoordinates(out, ',', text::GeneralValue(point_.lat), text::GeneralValue(point_.lon), form);
    out += ',';
    AppendDate(out, local);
    out += ',';
    AppendTime(out, local);
    AppendComma(out, point_.new_trk ? "1" : "0");
  }
}

}  // namespace tess::formats
