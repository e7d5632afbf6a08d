// The line writers carry a record's numbers as numbers up to the texts of
// their columns, with the rounding the texts in between imposed. Here each
// number path is held to the text path it stands for, bit for bit and byte
// for byte: the texts of the general number form, read back by the numeric
// prefix and written again in the column's form. The input is taken as the
// bits of doubles and as a text whose numeric prefix is a value; a table of
// edge values (zeros, non-finite values, signs, halves, seconds that round to
// sixty, the ends of the plain decimal form) is checked with every input.
#include <cmath>
#include <utility>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "formats/coordinate_text.h"
#include "formats/time_text.h"
#include "geo/datum.h"
#include "geo/decimal_split.h"
#include "geo/degree_text.h"
#include "text/number_text.h"
#include "text/numeric.h"

using namespace tess;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Require(bool ok) {
  if (!ok) std::abort();
}

// --- The text path, as the writers took it before -----------------------------

std::string SecondsText(double s, std::string_view notation) {
  if (notation == "DMS") return text::DigitPattern(s * 100, "0000");
  if (notation == "MPS") return text::DigitPattern(s, "00.0");
  return text::DigitPattern(s * 1000, "00000");
}

double SecondsValue(const std::string& written, std::string_view notation) {
  const double v = text::NumericPrefix(written);
  if (notation == "DMS") return v / 100;
  if (notation == "PAO") return v / 1000;
  return v;
}

geo::DegreeParts CarryRoundedSixty(geo::DegreeParts v, double writtenSeconds) {
  if (v.s >= 60 || writtenSeconds < 60) return v;
  v.s = 0;
  v.m += 1;
  if (v.m == 60) {
    v.m = 0;
    v.d += 1;
  }
  return v;
}

std::string TextDegrees(const geo::DegreeParts& v, std::string_view to) {
  if (to != "D" && to != "DMS" && to != "MPS" && to != "PAO") return {};
  if (to == "D") return text::GeneralNumber(v.d + v.m / 60 + v.s / 3600);
  std::string seconds = SecondsText(v.s, to);
  const geo::DegreeParts carried = CarryRoundedSixty(v, SecondsValue(seconds, to));
  if (carried.s != v.s) seconds = SecondsText(carried.s, to);
  std::string out = text::GeneralNumber(carried.d);
  out += to == "DMS" ? '.' : '/';
  out += text::DigitPattern(carried.m, "00");
  if (to != "DMS") out += '/';
  out += seconds;
  return out;
}

// WGS84 degree texts -> the coordinate texts of a line, through the general
// number text of each converted coordinate.
formats::CoordinateTexts TextCoordinates(std::string_view lat, std::string_view lon, std::string_view notation,
                                         std::string_view datum) {
  const geo::Position p = geo::ConvertDatum({text::NumericPrefix(lat), text::NumericPrefix(lon), 0}, "WGS84", datum);
  return {TextDegrees(geo::SplitDecimalText(text::GeneralNumber(p.lat), 60, 60, false), notation),
          TextDegrees(geo::SplitDecimalText(text::GeneralNumber(p.lon), 60, 60, false), notation)};
}

// --- The checks ---------------------------------------------------------------

constexpr std::string_view kNotations[] = {"D", "DM", "DMS", "MPS", "PAO", "dms"};
constexpr std::string_view kDatums[] = {"WGS84", "Tokyo", "TOKYO", "NAD27"};

void CheckValue(double v) {
  // The general form taken apart: its value and the digits after its point.
  const std::string general = text::GeneralNumber(v);
  const text::GeneralDecimal g = text::GeneralDecimalOf(v);
  Require(SameBits(g.value, text::NumericPrefix(general)));
  if (g.plain) {
    const std::size_t point = general.find('.');
    const std::string digits = point == std::string::npos ? "" : general.substr(point + 1);
    Require(general.find('E') == std::string::npos);
    Require(digits.size() == static_cast<std::size_t>(g.decimals));
    Require(digits.empty() ? g.fraction == 0 : std::stoull(digits) == g.fraction);
  }
  for (const auto& [minutes, seconds] : {std::pair{60, 60}, std::pair{100, 60}, std::pair{100, 100}}) {
    const geo::DegreeParts a = geo::SplitGeneralNumber(v, minutes, seconds);
    const geo::DegreeParts b = geo::SplitDecimalText(general, minutes, seconds, false);
    Require(SameBits(a.d, b.d) && SameBits(a.m, b.m) && SameBits(a.s, b.s));
  }
  // A coordinate written in one go from the digits of its general form, in
  // every notation, against its split written out.
  const geo::DegreeParts coordinate = geo::SplitDecimalText(general, 60, 60, false);
  for (std::string_view notation : kNotations) {
    std::string line = "x";
    geo::AppendGeneralDegreeText(line, v, geo::WrittenNotationOf(notation));
    Require(line == "x" + TextDegrees(coordinate, notation));
  }
  // The forms appended after what a text already holds.
  std::string out = "x";
  text::AppendGeneralNumber(out, v);
  Require(out == "x" + general);
  out = "x";
  text::AppendGeneralSingle(out, static_cast<float>(v));
  Require(out == "x" + text::GeneralSingle(static_cast<float>(v)));
  for (std::string_view pattern : {"00", "0000", "00.0", "00000"}) {
    out = "x";
    text::AppendDigitPattern(out, v, pattern);
    Require(out == "x" + text::DigitPattern(v, pattern));
  }
  // A track point's time, also with the date of the last day kept from the
  // times before (of this value and of every one checked before it).
  static text::LastDay lastDay;
  for (const int offset : {9, 0, -12}) {
    out = "x";
    formats::AppendTimeText(out, text::GeneralValue(v), offset);
    Require(out == "x" + formats::TimeToText(general, offset));
    for (const double t : {v, v + 1, v + 86400, v - 1}) {
      const text::DateTime alone = formats::GarminToLocal(text::GeneralValue(t), offset);
      const text::DateTime kept = formats::GarminToLocal(text::GeneralValue(t), offset, lastDay);
      Require(alone.year == kept.year && alone.month == kept.month && alone.day == kept.day &&
              alone.hour == kept.hour && alone.minute == kept.minute && alone.second == kept.second);
    }
  }
}

void CheckPosition(double lat, double lon) {
  const std::string latText = text::GeneralNumber(lat);
  const std::string lonText = text::GeneralNumber(lon);
  formats::CoordinateTexts kept{"left", "over"};
  for (std::string_view datum : kDatums) {
    for (std::string_view notation : kNotations) {
      const formats::CoordinateTexts expected = TextCoordinates(latText, lonText, notation, datum);
      formats::WriteCoordinates(text::GeneralValue(lat), text::GeneralValue(lon), notation, datum, kept);
      Require(kept.lat == expected.lat && kept.lon == expected.lon);
      // The pair appended to a line, its form named once.
      std::string line = "x";
      formats::AppendCoordinates(line, ',', text::GeneralValue(lat), text::GeneralValue(lon),
                                 formats::CoordinateFormOf(notation, datum));
      Require(line == "x," + expected.lat + "," + expected.lon);
    }
  }
  // The leg distance between two points, from their values and from their texts.
  const double km = geo::GreatCircleKm(text::GeneralValue(lat), text::GeneralValue(lon), text::GeneralValue(lon),
                                       text::GeneralValue(lat));
  Require(SameBits(km, geo::GreatCircleKm(latText, lonText, lonText, latText)));
}

// Any text as the coordinates of a waypoint's texts.
void CheckTexts(std::string_view lat, std::string_view lon) {
  for (std::string_view datum : {std::string_view("WGS84"), std::string_view("Tokyo")}) {
    for (std::string_view notation : kNotations) {
      const formats::CoordinateTexts expected = TextCoordinates(lat, lon, notation, datum);
      const formats::CoordinateTexts written = formats::WriteCoordinates(lat, lon, notation, datum);
      Require(written.lat == expected.lat && written.lon == expected.lon);
    }
  }
}

void CheckParts(const geo::DegreeParts& parts) {
  for (std::string_view notation : kNotations) {
    std::string out = "x";
    geo::AppendDegreeText(out, parts, notation);
    Require(out == "x" + TextDegrees(parts, notation));
    Require(geo::WriteDegreeText(parts, notation) == TextDegrees(parts, notation));
  }
}

void CheckEdges() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kEdges[] = {0,
                               -0.0,
                               kNaN,
                               kInf,
                               -kInf,
                               35.6833333333333,
                               -35.5,
                               -139.999999999999,
                               34.594788,
                               135.000957,
                               0.0001,
                               0.00009999999999999,
                               -0.0001234,
                               1e-5,
                               1e-9,
                               5e-324,
                               123456789012345.6,
                               999999999999999.9,
                               1e15,
                               1e15 + 0.5,
                               4503599627370497.0,
                               1e300,
                               -1e300,
                               0.125,
                               2.5,
                               59.995,
                               59.9949999999999,
                               179.999999999999,
                               -179.9999999999999,
                               90,
                               -90,
                               1E+25,
                               4294967295.0,
                               1072915200.5,
                               // Units of a second on a half, beside one, and rounding up to 60 seconds.
                               35.0000125,
                               -35.0000125,
                               35.00000125,
                               -139.00000125,
                               35.000012500001,
                               35.0000124999999,
                               0.0000125,
                               35.99999999,
                               -35.00000001,
                               35.999999861111,
                               123456789.123456,
                               -0.000000013888889};
  for (const double v : kEdges) {
    CheckValue(v);
    for (const double w : {35.0, -135.25, 0.0, kNaN}) CheckPosition(v, w);
  }
  // Seconds at the carry into the next minute and degree, in every written precision.
  for (const double s : {59.995, 59.994999999, 59.95, 59.9995, 59.99999, 60.0, 0.0, -0.0, kNaN, 12.345, 0.005, 0.125,
                         1.2345, 0.0005, 12.3450000000001, 99999.995, 9999.9995})
    for (const double m : {0.0, 58.0, 59.0, 99.0, 100.0, 12.5})
      for (const double d : {35.0, -36.0, 0.0, -0.0, 999999999999999.0, 1e15, -999999999999999.0, 35.5})
        CheckParts({d, m, s});
}

double DoubleAt(const std::uint8_t* data, std::size_t size, std::size_t i) {
  double v = 0;
  if (size >= (i + 1) * sizeof v) std::memcpy(&v, data + i * sizeof v, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool edges = (CheckEdges(), true);
  (void)edges;
  const double a = DoubleAt(data, size, 0);
  const double b = DoubleAt(data, size, 1);
  const double c = DoubleAt(data, size, 2);
  CheckValue(a);
  CheckPosition(a, b);
  CheckParts({a, b, c});
  // The decimal values files carry: the text's numeric prefix, also as one
  // coordinate of a pair whose other half is the text up to its first comma.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const double read = text::NumericPrefix(input);
  CheckValue(read);
  CheckPosition(read, -read);
  const std::size_t comma = input.find(',');
  CheckTexts(input.substr(0, comma), comma == std::string_view::npos ? input : input.substr(comma + 1));
  // Seconds on and beside a half of the last unit written.
  const double half = (std::floor(std::fabs(std::fmod(read, 60000))) + 0.5) / 1000;
  for (const double s : {half, std::nextafter(half, 0.0), std::nextafter(half, 100.0), half * 10})
    CheckParts({std::floor(read), 59, s});
  // Parts as a split gives them: whole degrees, whole minutes, seconds below 60.
  CheckParts({std::floor(read), std::floor(std::fabs(std::fmod(read * 7, 60))), std::fabs(std::fmod(read, 60))});
  return 0;
}
