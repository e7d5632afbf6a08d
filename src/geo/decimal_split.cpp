#include "geo/decimal_split.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace tess::geo {
namespace {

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
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  const std::string text(buf, res.ptr);
  const std::size_t e = text.find('e');
  std::string mantissa;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') mantissa += text[i];
  }
  const int exponent = std::stoi(text.substr(e + 1));
  // mantissa[0] is the digit of 10^exponent; fraction digits start at index exponent + 1.
  const int first = exponent + 1;
  if (first >= static_cast<int>(mantissa.size())) return {};
  if (first >= 0) return mantissa.substr(static_cast<std::size_t>(first));
  return std::string(static_cast<std::size_t>(-first), '0') + mantissa;
}

}  // namespace

DegreeParts SplitDecimal(double x, int minuteScale, int secondScale) {
  DegreeParts parts;
  if (!std::isfinite(x)) {
    parts.d = x;
    return parts;
  }
  parts.d = std::floor(x);  // exact: every double of 2^52 or more is whole already
  std::string frac = FractionDigits(x);
  if (frac.find_first_not_of('0') == std::string::npos) return parts;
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
  return parts;
}

}  // namespace tess::geo
