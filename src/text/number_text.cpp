#include "text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tess::text {

namespace {

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// %G with the given precision, trailing zeros dropped, in the C locale's form:
// exponent form when the decimal exponent is below -4 or at least the precision.
template <typename Float>
std::string General(Float value, int precision) {
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  if (value == 0) return "0";  // also for -0
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, precision);
  std::string out(buf.data(), r.ptr);
  for (char& c : out) {
    if (c == 'e') c = 'E';
  }
  return out;
}

}  // namespace

std::string GeneralNumber(double value) { return General(value, 15); }

std::string GeneralSingle(float value) { return General(value, 7); }

std::string DigitPattern(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFinite(value);
  const auto point = pattern.find('.');
  const std::size_t int_digits = point == std::string_view::npos ? pattern.size() : point;
  const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;

  // Round the 15-digit decimal form of the value, not its binary one, so that
  // 1.005 with two decimals gives 1.01 as a person expects.
  const bool negative = value < 0;
  std::array<char, 64> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  const auto e = sci.find('e');
  std::string digits;  // 15 significant digits d1 d2 ... with value = 0.d1d2... x 10^(exponent + 1)
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

  // Place the digits on a fixed grid: position i holds the digit of 10^(exponent - i).
  // Keep the digits down to 10^-decimals, rounding half away from zero on the next one.
  const long keep = static_cast<long>(exponent) + 1 + static_cast<long>(decimals);  // digits kept of `digits`
  std::string kept;
  bool round_up = false;
  if (keep <= 0) {
    round_up = keep == 0 && digits[0] >= '5';
  } else {
    kept = digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), digits.size()));
    if (static_cast<std::size_t>(keep) < digits.size()) {
      round_up = digits[static_cast<std::size_t>(keep)] >= '5';
    } else {
      kept.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    }
  }
  // kept now holds every digit from the leading one down to 10^-decimals (possibly none).
  if (round_up) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  if (kept.size() < decimals + 1) kept.insert(0, decimals + 1 - kept.size(), '0');
  std::string int_part = kept.substr(0, kept.size() - decimals);
  const std::string frac_part = kept.substr(kept.size() - decimals);
  // Leading zeros beyond the pattern's width go; the pattern's own stay.
  const std::size_t width = std::max<std::size_t>(int_digits, 1);
  std::size_t lead = 0;
  while (lead + width < int_part.size() && int_part[lead] == '0') ++lead;
  int_part.erase(0, lead);
  if (int_part.size() < int_digits) int_part.insert(0, int_digits - int_part.size(), '0');
  if (int_digits == 0 && int_part == "0") int_part.clear();  // ".0" patterns: no leading zero

  const bool all_zero = (int_part + frac_part).find_first_not_of('0') == std::string::npos;
  std::string out;
  out.reserve(int_part.size() + frac_part.size() + 2);
  if (negative && !all_zero) out += '-';
  out += int_part;
  if (decimals > 0) {
    out += '.';
    out += frac_part;
  }
  return out;
}

}  // namespace tess::text
