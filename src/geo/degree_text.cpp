#include "geo/degree_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "geo/decimal_split.h"
#include "text/number_text.h"
#include "text/numeric.h"
#include "text/powers_of_ten.h"

namespace tess::geo {
namespace {

// "MPS" and "PAO": the numeric prefixes of the texts between the first three "/".
DegreeParts ReadSlashed(std::string_view value, double secondsDivisor) {
  std::array<double, 3> part{};
  for (std::size_t i = 0; i < part.size(); ++i) {
    const std::size_t slash = value.find('/');
    part[i] = text::NumericPrefix(value.substr(0, slash));
    if (slash == std::string_view::npos) break;
    value.remove_prefix(slash + 1);
  }
  return DegreeParts{part[0], part[1], part[2] / secondsDivisor};
}

// "DM" and "DMS": the whole degrees as written, sign included, and the digits
// after the point as minutes and seconds counted up from them. That is how a
// negative value is written (-35.5 as -36.300000, 36 degrees south and 30
// minutes back north), as the "MPS" and "PAO" texts -36/30/00.0 read too; a
// split of the value rounded down (-37 and 70 minutes) would move every
// southern or western point.
DegreeParts Read(std::string_view value, std::string_view notation) {
  if (notation == "D") return SplitDecimalText(value, 60, 60, false);
  if (notation == "DM") return SplitDecimalText(value, 100, 60, true);
  if (notation == "DMS") return SplitDecimalText(value, 100, 100, true);
  if (notation == "MPS") return ReadSlashed(value, 1);
  if (notation == "PAO") return ReadSlashed(value, 1000);
  return {};
}

// Seconds that only reach 60 by rounding to the written precision carry into
// the minutes (and whole minutes into the degrees), so that a whole minute
// held as a rounded decimal, such as 35.6833333333333, is written 41' 00",
// not 40' 60". Sixties in the input itself are left as they are.
DegreeParts CarryRoundedSixty(DegreeParts v, double writtenSeconds) {
  if (v.s >= 60 || writtenSeconds < 60) return v;
  v.s = 0;
  v.m += 1;
  if (v.m == 60) {
    v.m = 0;
    v.d += 1;
  }
  return v;
}

// The seconds as the notation writes them: hundredths, tenths or thousandths.
void AppendSeconds(std::string& out, double s, WrittenNotation notation) {
  if (notation == WrittenNotation::DMS) return text::AppendDigitPattern(out, s * 100, "0000");
  if (notation == WrittenNotation::MPS) return text::AppendDigitPattern(out, s, "00.0");
  text::AppendDigitPattern(out, s * 1000, "00000");
}

// DigitPattern(y, "0000") (or any pattern of zeros alone) as a number, for
// 0 <= y < 10^6, and nothing where it needs the decimal digits of y: the
// pattern rounds y's 15-digit decimal form half away from zero, and that form
// lies within 10^-9 of y here, so away from a half the fraction of y itself
// decides alike.
std::optional<double> RoundedUnits(double y) {
  if (!(y >= 0 && y < 1e6)) return std::nullopt;
  const double whole = std::floor(y);
  const double fraction = y - whole;  // exact
  if (std::fabs(fraction - 0.5) < 1e-9) return std::nullopt;
  return fraction > 0.5 ? whole + 1 : whole;
}

// Whole units below 10^7 with at least `width` digits, as the patterns of zeros write them.
void AppendUnits(std::string& out, double units, std::size_t width) {
  std::array<char, 8> digits{};
  auto n = static_cast<std::uint32_t>(units);
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (; count < width; ++count) digits[count] = '0';
  while (count > 0) out += digits[--count];
}

// DigitPattern(m, "00"), digit by digit for the whole minutes of a split.
void AppendMinutes(std::string& out, double m) {
  if (m >= 0 && m < 100 && std::trunc(m) == m) return AppendUnits(out, m, 2);
  text::AppendDigitPattern(out, m, "00");
}

// The whole degrees, the minutes and the units of a second as the writing
// below gives them ("d.mmssss" or "d/mm/sssss"), put together in place and
// appended at once, for the usual parts: degrees whole and below 10^15 in
// magnitude (written as their digits, -0 as "0"), minutes whole in 0..99 and
// units whole below 10^7. False, with nothing written, for any other parts.
bool PutWholeUnits(std::string& out, double d, double m, double units, bool dms) {
  if (!(std::fabs(d) < 1e15 && std::trunc(d) == d && m >= 0 && m < 100 && std::trunc(m) == m && units >= 0 &&
        units < 1e7 && std::trunc(units) == units))
    return false;
  std::array<char, 40> buf;
  char* const end = buf.data() + buf.size();
  char* at = end;
  // Written from the last digit back: the units with their width, the minutes, the degrees.
  auto n = static_cast<std::uint32_t>(units);
  for (std::size_t count = 0; count < (dms ? 4u : 5u) || n != 0; ++count, n /= 10) *--at = static_cast<char>('0' + n % 10);
  if (!dms) *--at = '/';
  const auto minutes = static_cast<std::uint32_t>(m);
  *--at = static_cast<char>('0' + minutes % 10);
  *--at = static_cast<char>('0' + minutes / 10);
  *--at = dms ? '.' : '/';
  auto whole = static_cast<std::uint64_t>(std::fabs(d));
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (d < 0) *--at = '-';
  out.append(at, static_cast<std::size_t>(end - at));
  return true;
}

// The DMS or PAO text of a general decimal as AppendGeneralDegreeText writes
// it, on whole numbers alone: the fraction f of n digits (counted up from the
// whole degrees below a negative value) gives the minutes int(f * 60) and the
// units of a second round(rest * 60 * scale), exactly. False, with nothing
// written, where that takes more than 64 bits or the units lie within 10^-8 of
// a half: there the seconds as a double decide, as the general path has them.
bool PutDecimalUnits(std::string& out, const text::GeneralDecimal& g, bool dms) {
  if (!g.plain || g.decimals > 15) return false;
  double d = std::floor(g.value);
  std::uint64_t m = 0;
  std::uint64_t units = 0;
  if (g.fraction != 0) {
    const std::uint64_t one = text::kPow10[static_cast<std::size_t>(g.decimals)];
    const std::uint64_t f = g.value < 0 ? one - g.fraction : g.fraction;
    const std::uint64_t scaled = f * 60;  // below 6 * 10^16
    m = scaled / one;
    const std::uint64_t seconds = scaled % one * 60;  // the seconds times one
    const std::uint64_t scale = dms ? 100 : 1000;
    if (seconds > std::numeric_limits<std::uint64_t>::max() / scale) return false;
    const std::uint64_t exact = seconds * scale;  // the units times one
    const std::uint64_t twice = exact % one * 2;
    const std::uint64_t offHalf = twice > one ? twice - one : one - twice;  // 2 * one * |fraction - 1/2|
    if (offHalf <= one / 50'000'000) return false;
    units = exact / one + (twice > one ? 1 : 0);
    // Units that reach 60 seconds only by the rounding carry, as CarryRoundedSixty has it.
    if (units >= 60 * scale) {
      units = 0;
      if (++m == 60) {
        m = 0;
        d += 1;
      }
    }
  }
  return PutWholeUnits(out, d, static_cast<double>(m), static_cast<double>(units), dms);
}

double SecondsValue(std::string_view written, WrittenNotation notation) {
  const double v = text::NumericPrefix(written);
  if (notation == WrittenNotation::DMS) return v / 100;
  if (notation == WrittenNotation::PAO) return v / 1000;
  return v;
}

// The parts as one decimal number of degrees.
double Decimal(const DegreeParts& v) { return v.d + v.m / 60 + v.s / 3600; }

}  // namespace

std::string ConvertDegreeText(std::string_view value, std::string_view fromNotation,
                              std::string_view toNotation) {
  return WriteDegreeText(Read(value, fromNotation), toNotation);
}

std::string WriteDegreeText(const DegreeParts& v, std::string_view toNotation) {
  std::string out;
  AppendDegreeText(out, v, toNotation);
  return out;
}

WrittenNotation WrittenNotationOf(std::string_view name) {
  if (name == "D") return WrittenNotation::D;
  if (name == "DMS") return WrittenNotation::DMS;
  if (name == "MPS") return WrittenNotation::MPS;
  if (name == "PAO") return WrittenNotation::PAO;
  return WrittenNotation::None;
}

void AppendDegreeText(std::string& out, const DegreeParts& v, std::string_view toNotation) {
  AppendDegreeText(out, v, WrittenNotationOf(toNotation));
}

void AppendDegreeText(std::string& out, const DegreeParts& v, WrittenNotation to) {
  if (to == WrittenNotation::None) return;
  if (to == WrittenNotation::D) return text::AppendGeneralNumber(out, Decimal(v));
  const bool dms = to == WrittenNotation::DMS;
  // Hundredths and thousandths of a second are whole units: worked out as a
  // number where that is exact, they are known before anything is written.
  const double scale = dms ? 100 : 1000;
  if (const std::optional<double> units = to == WrittenNotation::MPS ? std::nullopt : RoundedUnits(v.s * scale)) {
    const DegreeParts carried = CarryRoundedSixty(v, *units / scale);
    const double written = carried.s != v.s ? 0 : *units;
    if (PutWholeUnits(out, carried.d, carried.m, written, dms)) return;
    text::AppendGeneralNumber(out, carried.d);
    out += dms ? '.' : '/';
    AppendMinutes(out, carried.m);
    if (!dms) out += '/';
    AppendUnits(out, written, dms ? 4 : 5);
    return;
  }
  // The seconds as written decide whether they carry, so they go first and
  // are moved behind the degrees and minutes once those are written.
  const std::size_t start = out.size();
  AppendSeconds(out, v.s, to);
  const DegreeParts carried = CarryRoundedSixty(v, SecondsValue(std::string_view(out).substr(start), to));
  if (carried.s != v.s) {
    out.resize(start);
    AppendSeconds(out, carried.s, to);
  }
  const std::size_t secondsEnd = out.size();
  text::AppendGeneralNumber(out, carried.d);
  out += dms ? '.' : '/';
  AppendMinutes(out, carried.m);
  if (!dms) out += '/';
  const auto at = [&](std::size_t i) { return out.begin() + static_cast<std::ptrdiff_t>(i); };
  std::rotate(at(start), at(secondsEnd), out.end());
}

void AppendGeneralDegreeText(std::string& out, double value, WrittenNotation to) {
  if ((to == WrittenNotation::DMS || to == WrittenNotation::PAO) &&
      PutDecimalUnits(out, text::GeneralDecimalOf(value), to == WrittenNotation::DMS))
    return;
  AppendDegreeText(out, SplitGeneralNumber(value, 60, 60), to);
}

double DegreeValue(std::string_view value, std::string_view fromNotation) {
  return text::GeneralValue(Decimal(Read(value, fromNotation)));
}

std::string DmsFromKanji(std::string_view text) {
  static constexpr std::string_view kDegree = "度";
  static constexpr std::string_view kMinute = "分";
  static constexpr std::string_view kSecond = "秒";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    if (text.starts_with(kDegree)) {
      out += '.';
      text.remove_prefix(kDegree.size());
    } else if (text.starts_with(kMinute)) {
      text.remove_prefix(kMinute.size());
    } else if (text.starts_with(kSecond)) {
      text.remove_prefix(kSecond.size());
    } else {
      if (text.front() != '.') out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace tess::geo
