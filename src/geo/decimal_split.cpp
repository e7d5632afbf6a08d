#include "geo/decimal_split.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

#include "text/number_text.h"
#include "text/numeric.h"
#include "text/powers_of_ten.h"

namespace tess::geo {
namespace {

__extension__ using Wide = unsigned __int128;

// Fraction digits that 64 and 128 bits hold with room for both scales (up to 100 * 100).
constexpr std::size_t kMaxNarrowDigits = 15;
constexpr std::size_t kMaxFractionDigits = 30;

using text::kExactPowers;
using text::kMaxExactWhole;

// Writes the decimal digits of v (nothing for 0) at out; returns the end.
char* Digits(char* out, Wide v) {
  constexpr std::uint64_t kTen19 = 10000000000000000000u;
  if (v == 0) return out;
  if (v >> 64 == 0) return std::to_chars(out, out + 20, static_cast<std::uint64_t>(v)).ptr;
  out = std::to_chars(out, out + 20, static_cast<std::uint64_t>(v / kTen19)).ptr;  // v < 10^38
  auto low = static_cast<std::uint64_t>(v % kTen19);
  for (int i = 18; i >= 0; --i, low /= 10) out[i] = static_cast<char>('0' + low % 10);
  return out + 19;
}

// Digits (most significant first) times a small factor.
std::string Multiply(const std::string& digits, int factor) {
  std::string out(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int v = (digits[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  while (carry > 0) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return out;
}

// 10^n - digits, as n digits (digits is not all zeros).
std::string Complement(const std::string& digits) {
  std::string out(digits.size(), '0');
  int borrow = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    int v = (i + 1 == digits.size() ? 10 : 9) - (digits[i] - '0') - borrow;
    borrow = 0;
    if (v < 0) v += 10, borrow = 1;
    out[i] = static_cast<char>('0' + v);
  }
  return out;
}

double ToDouble(const std::string& digits) {
  if (digits.empty()) return 0;
  double v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return v;
}

// The fraction digits of |x| (value 0.digits), from its shortest decimal form.
std::string FractionDigits(double x) {
  std::array<char, 64> buf;
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific);
  const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  const std::size_t e = text.find('e');
  std::array<char, 24> mantissa;  // at most 17 digits
  std::size_t count = 0;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') mantissa[count++] = text[i];
  }
  const std::string_view power = text.substr(e + 1);
  int exponent = 0;
  std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(), exponent);
  // mantissa[0] is the digit of 10^exponent; fraction digits start at index exponent + 1.
  const int first = exponent + 1;
  if (first >= static_cast<int>(count)) return {};
  if (first >= 0) return std::string(mantissa.data() + first, mantissa.data() + count);
  std::string out(static_cast<std::size_t>(-first), '0');
  out.append(mantissa.data(), count);
  return out;
}

// The split on digit strings, for fractions too long for Wide (far below
// 1e-30) and scales beyond 100.
void SplitLongFraction(std::string frac, double x, int minuteScale, int secondScale, DegreeParts& parts) {
  if (x < 0) frac = Complement(frac);  // x - floor(x) = 1 - 0.frac
  const std::size_t n = frac.size();

  // f = 0.frac * minuteScale: whole minutes are the digits above the n fraction digits.
  const std::string scaled = Multiply(frac, minuteScale);
  const std::size_t whole = scaled.size() - n;
  parts.m = ToDouble(scaled.substr(0, whole));
  // s = 0.rest * secondScale, placed as digits with n decimals and read once.
  const std::string seconds = Multiply(scaled.substr(whole), secondScale);
  const std::string sText = seconds.substr(0, seconds.size() - n) + "." + seconds.substr(seconds.size() - n);
  parts.s = ToDouble(sText.front() == '.' ? "0" + sText : sText);
}

// The exact split of the fraction f / 10^n (f of n digits, one = 10^n) on an
// integer of Int: m = int(f * minuteScale) and s = (f * minuteScale - m) *
// secondScale, rounded once when read.
template <typename Int>
void SplitFractionOf(Int f, Int one, std::size_t n, bool negative, int minuteScale, int secondScale,
                     DegreeParts& parts) {
  if (negative) f = one - f;  // x - floor(x) = 1 - 0.frac

  // f * minuteScale / 10^n: the whole minutes, and the rest with n digits.
  const Int scaled = f * static_cast<unsigned>(minuteScale);
  parts.m = static_cast<double>(static_cast<std::uint64_t>(scaled / one));  // below minuteScale
  const Int seconds = (scaled % one) * static_cast<unsigned>(secondScale);
  // s = seconds / 10^n. Both are exact doubles when small enough, and then one
  // division rounds as reading the decimal text would; otherwise the text is read.
  if (seconds <= kMaxExactWhole && n < kExactPowers.size()) {
    parts.s = static_cast<double>(seconds) / kExactPowers[n];
    return;
  }
  std::array<char, 64> text;
  char* end = Digits(text.data(), seconds / one);
  if (end == text.data()) *end++ = '0';
  *end++ = '.';
  char* const point = end;
  end = Digits(point, seconds % one);
  // Zeros that lead the n decimals.
  const auto written = static_cast<std::size_t>(end - point);
  if (written < n) {
    std::copy_backward(point, end, point + n);
    std::fill(point, point + (n - written), '0');
    end = point + n;
  }
  std::from_chars(text.data(), end, parts.s);
}

// The same split of 0.frac, its digits given as text.
template <typename Int>
void SplitFraction(std::string_view frac, bool negative, int minuteScale, int secondScale, DegreeParts& parts) {
  Int one = 1;
  Int f = 0;  // 0.frac as an n-digit integer
  for (const char c : frac) {
    f = f * 10 + static_cast<unsigned>(c - '0');
    one *= 10;
  }
  SplitFractionOf<Int>(f, one, frac.size(), negative, minuteScale, secondScale, parts);
}

constexpr std::size_t kShortestDigits = 15;  // a decimal of this many digits is its value's shortest form

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits after the point of a plain decimal text as the numeric prefix
// reads it (blanks, a sign, digits, a point, digits), trailing zeros dropped;
// nullopt when it has an exponent, no digits or more than 15 significant ones.
std::optional<std::string_view> PlainFraction(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t whole = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t wholeEnd = i;
  std::size_t fraction = i, fractionEnd = i;
  if (i < text.size() && text[i] == '.') {
    fraction = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fractionEnd = i;
  }
  if (wholeEnd == whole && fractionEnd == fraction) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) return std::nullopt;  // may be an exponent
  while (fractionEnd > fraction && text[fractionEnd - 1] == '0') --fractionEnd;
  // Significant digits: from the first non-zero digit to the last kept one.
  std::size_t first = whole;
  while (first < wholeEnd && text[first] == '0') ++first;
  std::size_t count = 0;
  if (first < wholeEnd) {
    count = (wholeEnd - first) + (fractionEnd - fraction);
  } else {
    std::size_t lead = fraction;
    while (lead < fractionEnd && text[lead] == '0') ++lead;
    count = fractionEnd - lead;
  }
  if (count > kShortestDigits) return std::nullopt;
  return text.substr(fraction, fractionEnd - fraction);
}

// The split once the whole degrees and the fraction digits are known.
DegreeParts SplitDigits(double x, std::string_view frac, int minuteScale, int secondScale) {
  DegreeParts parts;
  parts.d = std::floor(x);  // exact: every double of 2^52 or more is whole already
  if (std::all_of(frac.begin(), frac.end(), [](char c) { return c == '0'; })) return parts;
  const std::size_t n = frac.size();
  if (n > kMaxFractionDigits || minuteScale < 1 || minuteScale > 100 || secondScale < 1 || secondScale > 100) {
    SplitLongFraction(std::string(frac), x, minuteScale, secondScale, parts);
    return parts;
  }
  if (n <= kMaxNarrowDigits) {
    SplitFraction<std::uint64_t>(frac, x < 0, minuteScale, secondScale, parts);
  } else {
    SplitFraction<Wide>(frac, x < 0, minuteScale, secondScale, parts);
  }
  return parts;
}

}  // namespace

DegreeParts SplitDecimal(double x, int minuteScale, int secondScale) {
  if (!std::isfinite(x)) {
    DegreeParts parts;
    parts.d = x;
    return parts;
  }
  return SplitDigits(x, FractionDigits(x), minuteScale, secondScale);
}

DegreeParts SplitGeneralNumber(double value, int minuteScale, int secondScale) {
  const text::GeneralDecimal g = text::GeneralDecimalOf(value);
  const auto n = static_cast<std::size_t>(g.decimals);
  if (!g.plain || minuteScale < 1 || minuteScale > 100 || secondScale < 1 || secondScale > 100)
    return SplitDecimalText(text::GeneralNumberText(value), minuteScale, secondScale, false);
  // What SplitDigits does with the text's fraction digits, on their integer.
  DegreeParts parts;
  parts.d = std::floor(g.value);
  if (g.fraction == 0) return parts;
  if (n <= kMaxNarrowDigits) {
    SplitFractionOf<std::uint64_t>(g.fraction, text::kPow10[n], n, g.value < 0, minuteScale, secondScale, parts);
  } else {
    Wide one = 1;
    for (std::size_t i = 0; i < n; ++i) one *= 10;
    SplitFractionOf<Wide>(g.fraction, one, n, g.value < 0, minuteScale, secondScale, parts);
  }
  return parts;
}

DegreeParts SplitDecimalText(std::string_view text, int minuteScale, int secondScale, bool packed) {
  const double x = text::NumericPrefix(text);
  const bool negative = packed && x < 0;
  const double magnitude = negative ? -x : x;
  DegreeParts parts;
  if (!std::isfinite(x)) {
    parts = SplitDecimal(magnitude, minuteScale, secondScale);
  } else if (const std::optional<std::string_view> frac = PlainFraction(text)) {
    parts = SplitDigits(magnitude, *frac, minuteScale, secondScale);
  } else {
    parts = SplitDecimal(magnitude, minuteScale, secondScale);
  }
  if (negative) parts.d = -parts.d;
  return parts;
}

}  // namespace tess::geo
