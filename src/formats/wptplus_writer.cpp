/*
 * Turns one stored waypoint, route header, route point or track point into a comma-separated line,
 * chosen by its standard tag. FormatWptPlusRecord fetches the item's texts through the write
 * context, and waypoints and route points then share PointLine. Nothing is kept between calls, so
 * the caller must give the datum line and the records after it the same datum.
 */
#include "formats/wptplus_writer.h"

#include "formats/coordinate_text.h"
#include "formats/fields.h"
#include "formats/record_text.h"
#include "text/chars.h"
#include "text/quoted_field.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string Two(int value) { return text::DigitPattern(value, "00"); }

// Month first, the order the reader passes to MonthDayYearToIso: 5 March 2024 gives 03/05/2024.
std::string DateText(const DateTime& t) { return Two(t.month) + "/" + Two(t.day) + "/" + text::DigitPattern(t.year, "0000"); }
std::string TimeText(const DateTime& t) { return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second); }

// A WP or RP line from the waypoint texts.
std::string PointLine(std::string_view tag, const WaypointText& w, std::string_view column, std::string_view datum,
                      const DateTime& now) {
  const CoordinateTexts c = WriteCoordinates(w[wpt::lat], w[wpt::lon], column, datum);
  std::string line(tag);
  AppendComma(line, column);
  AppendComma(line, text::CsvQuoted(text::Trim(w[wpt::ident])));
  AppendComma(line, c.lat);
  AppendComma(line, c.lon);
  AppendComma(line, DateText(now));
  AppendComma(line, TimeText(now));
  // The emptiness test comes before trimming, so a comment of blanks alone gets no creation stamp.
  AppendComma(line, w[wpt::cmnt].empty() ? CreationStamp(now) : text::CsvQuoted(text::Trim(w[wpt::cmnt])));
  return line;
}

}  // namespace

std::string WptPlusDatumLine(std::string_view datum) {
  // The reader drops blanks and case from the second field, so "Tokyo mean" matches its TOKYOMEAN.
  if (text::EqualsNoCase(datum, kTokyoDatum)) return "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664";
  if (text::EqualsNoCase(datum, kWgs84Datum)) return "Datum,WGS84,WGS84,0,0,0,0,0";
  return {};
}

std::string CreationStamp(const DateTime& now) {
  // A month outside 1..12 would index past kMonths, so it is written as JAN.
  const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
  return "CRTD " + Two(now.hour) + ":" + Two(now.minute) + " " + Two(now.day) + "-" + kMonths[month - 1] + "-" +
         Two(now.year % 100);
}

std::string FormatWptPlusRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                std::int32_t index2, std::string_view notation, std::string_view datum,
                                const DateTime& now) {
  // This one name both selects the coordinate notation and is written as the line's second field,
  // so the two agree.
  const std::string_view column = notation == "MPS" ? std::string_view("DMS") : notation;
  const std::string upper = text::UpperCase(tag);  // tags compare without regard to letter case
  if (upper == "WPT") {
    return PointLine("WP", WaypointToText(context.data, context.selection, index1), column, datum, now);
  }
  if (upper == "RTP") {
    return PointLine("RP", RoutePointToText(context.data, context.selection, index1, index2).waypoint, column, datum,
                     now);
  }
  if (upper == "RTH") {
    // No point count is written; the reader's pre-scan gets it by counting the RP lines.
    const RouteHeaderText h = RouteHeaderToText(context.data, context.selection, index1);
    std::string line = "RN";
    AppendComma(line, SingleField(h.nmbr));
    AppendComma(line, text::CsvQuoted(text::Trim(h.cmnt)));
    return line;
  }
  if (upper == "TRP") {
    const TrackPointText tp = TrackPointToText(context.data, context.selection, index1, index2);
    const CoordinateTexts c = WriteCoordinates(tp.lat, tp.lon, column, datum);
    // Unlike WP and RP lines, a track point carries its own recorded time, shifted by the
    // context's UTC offset.
    const DateTime local = GarminToLocal(text::NumericPrefix(tp.time), context.utcOffset);
    std::string line = "TP";
    AppendComma(line, column);
    AppendComma(line, c.lat);
    AppendComma(line, c.lon);
    AppendComma(line, DateText(local));
    AppendComma(line, TimeText(local));
    // TRH produces no line, so this flag alone marks where a segment starts.
    AppendComma(line, TextIsTrue(tp.new_trk) ? "1" : "0");
    return line;
  }
  return {};
}

}  // namespace tess::formats
