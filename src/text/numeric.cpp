#include "text/numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "text/powers_of_ten.h"

namespace tess::text {

namespace {

// 19 digits cannot overflow 64 bits.
constexpr std::size_t kMaxExactDigits = 19;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The power of ten of the leading non-zero digit of a number text (digits, an
// optional "." with digits, an optional exponent), so that a value too large
// or too small for a double can be told apart by the sign alone: the
// exponent's sign does not say it ("0.000...01" has none, "1000...0E-50"
// is large).
long long DecimalMagnitude(std::string_view body) {
  constexpr long long kFar = 1000000000;  // far beyond any double; keeps the sums small
  const std::size_t e = body.find_first_of("Ee");
  const std::string_view mantissa = body.substr(0, e);
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t j = e + 1;
    const bool negative = j < body.size() && body[j] == '-';
    if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
    for (; j < body.size(); ++j) exponent = std::min(kFar, exponent * 10 + (body[j] - '0'));
    if (negative) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t lead = mantissa.find_first_of("123456789");
  if (lead == std::string_view::npos) return -kFar;  // zero is never out of range; kept for safety
  const long long place = lead < point ? static_cast<long long>(point - lead) - 1
                                       : -static_cast<long long>(lead - point);
  return place + exponent;
}

template <typename Int>
std::optional<Int> ToInteger(double value) {
  // A whole number in range, as nearly every field holds, needs no rounding.
  constexpr auto kMin = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr auto kMax = static_cast<double>(std::numeric_limits<Int>::max());
  if (value >= kMin && value <= kMax) {
    const auto whole = static_cast<Int>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  const double r = RoundHalfEven(value);
  // NaN fails both comparisons and is refused as well.
  if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    return std::nullopt;
  }
  return static_cast<Int>(r);
}

}  // namespace

double NumericPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The digits are gathered on the way: a short plain decimal is their whole
  // number divided by a power of ten, both exact doubles, so one division
  // rounds it correctly and from_chars is not needed.
  std::uint64_t whole = 0;
  const std::size_t start = i;
  std::size_t end = i;
  for (; end < text.size() && IsDigit(text[end]); ++end) whole = whole * 10 + static_cast<unsigned>(text[end] - '0');
  std::size_t count = end - start;
  bool digits = end > start;
  std::size_t decimals = 0;
  if (end < text.size() && text[end] == '.') {
    std::size_t fraction_end = end + 1;
    for (; fraction_end < text.size() && IsDigit(text[fraction_end]); ++fraction_end) {
      whole = whole * 10 + static_cast<unsigned>(text[fraction_end] - '0');
    }
    decimals = fraction_end - end - 1;
    count += decimals;
    digits = digits || decimals > 0;
    end = fraction_end;
  }
  if (!digits) return 0;
  // An exponent counts only when it has digits: "1E" and "1E+" read as 1.
  bool exponent = false;
  if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
    std::size_t j = end + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponent_end = SkipDigits(text, j);
    if (exponent_end > j) {
      end = exponent_end;
      exponent = true;
    }
  }
  double value = 0;
  if (!exponent && count <= kMaxExactDigits && whole <= kMaxExactWhole && decimals < kExactPowers.size()) {
    value = static_cast<double>(whole) / kExactPowers[decimals];
    return negative ? -value : value;
  }
  // from_chars does not depend on the locale, unlike strtod.
  const char* first = text.data() + start;
  const char* last = text.data() + end;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small zero.
    value = DecimalMagnitude(std::string_view(first, static_cast<std::size_t>(last - first))) < 0
                ? 0.0
                : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

std::optional<double> WholeNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes no plus sign
  // from_chars would also take "inf", "nan" and hexadecimal forms with their own prefix.
  if (text.empty() || (text[0] != '-' && text[0] != '.' && (text[0] < '0' || text[0] > '9'))) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, value);
  if (res.ec != std::errc{} || res.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double down = std::floor(value);
  const double diff = value - down;  // exact for every double
  if (diff > 0.5) return down + 1;
  if (diff < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::optional<std::int8_t> ToInt8(double value) { return ToInteger<std::int8_t>(value); }
std::optional<std::uint8_t> ToUInt8(double value) { return ToInteger<std::uint8_t>(value); }
std::optional<std::int16_t> ToInt16(double value) { return ToInteger<std::int16_t>(value); }
std::optional<std::uint16_t> ToUInt16(double value) { return ToInteger<std::uint16_t>(value); }
std::optional<std::int32_t> ToInt32(double value) { return ToInteger<std::int32_t>(value); }
std::optional<std::uint32_t> ToUInt32(double value) { return ToInteger<std::uint32_t>(value); }

}  // namespace tess::text
