#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "text/numeric.h"
#include "text/powers_of_ten.h"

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

// --- Significant digits by integer arithmetic --------------------------------
//
// Most numbers the program writes (coordinates, seconds, distances, heights)
// lie between 1e-8 and 1e15. For them the 15 (or, for single precision, 7)
// significant digits are worked out exactly on the binary value, rounded to
// nearest with ties to even as the formatted output of the C library does,
// which is several times faster than the general formatter. Other values take
// the general formatter.

__extension__ using Wide = unsigned __int128;

constexpr int kMaxScale = 22;  // 2^53 * 10^22 < 2^127
constexpr double kWholeLimit = 1e15;  // whole numbers below it have at most 15 digits

constexpr Wide WidePow10(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

constexpr std::array<Wide, kMaxScale + 1> kWidePow10 = [] {
  std::array<Wide, kMaxScale + 1> p{};
  for (int i = 0; i <= kMaxScale; ++i) p[static_cast<std::size_t>(i)] = WidePow10(i);
  return p;
}();

// 10^-8 .. 10^15 as doubles (the negative ones rounded).
constexpr std::array<double, 24> kPowersFromMinus8 = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1,
                                                      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

constexpr int kMaxExactPower = static_cast<int>(kExactPowers.size()) - 1;

// |value| = digits * 10^(exponent - precision + 1), digits of exactly
// `precision` decimal places (0 for zero, with exponent 0).
struct Decimal {
  std::uint64_t digits = 0;
  int exponent = 0;
};

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// Values whose digits are worked out here: from 1e-8 up to 1e15 for 15
// digits; single precision values up to 1e28 as well (1e25 stands for
// "no value" in the records).
constexpr double kLowest = 1e-8;
double Highest(int precision) { return precision == kSingleDigits ? 1e28 : 1e15; }

std::optional<Decimal> Significant(double magnitude, int precision) {
  if (magnitude == 0) return Decimal{};
  if (!(magnitude >= kLowest && magnitude < Highest(precision))) return std::nullopt;
  const std::uint64_t low = kPow10[static_cast<std::size_t>(precision - 1)];
  const std::uint64_t high = kPow10[static_cast<std::size_t>(precision)];
  // magnitude = m * 2^(e2 - 53) with m of 53 bits: a normal double in this
  // range, taken apart from its bits (as frexp and ldexp would, without the calls).
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int e2 = static_cast<int>(bits >> 52) - 1022;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 53 - e2;  // magnitude = m / 2^shift, shift within -41..80 here
  int e = ((e2 - 1) * 78913) >> 18;  // floor(log10(2^(e2 - 1))), at most one low
  if (e >= -9 && e < 15 && magnitude >= kPowersFromMinus8[static_cast<std::size_t>(e + 9)]) ++e;  // near enough: the loop corrects
  for (int tries = 0; tries < 4; ++tries) {
    const int scale = precision - 1 - e;
    if (scale > kMaxScale || -scale > kMaxScale) return std::nullopt;
    Wide q = 0;
    if (scale >= 0) {  // m * 10^scale / 2^shift, shift > 0 in this range
      const Wide n = Wide{m} * kWidePow10[static_cast<std::size_t>(scale)];
      q = n >> shift;
      const Wide rest = n - (q << shift);
      const Wide half = Wide{1} << (shift - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    } else {  // m * 2^-shift / 10^-scale; both sides stay below 2^104 here
      Wide n = m;
      Wide d = kWidePow10[static_cast<std::size_t>(-scale)];
      if (shift >= 0) {
        d <<= shift;
      } else {
        n <<= -shift;
      }
      q = n / d;
      const Wide twice = (n - q * d) * 2;
      if (twice > d || (twice == d && (q & 1) != 0)) ++q;
    }
    if (q < low) {
      --e;
    } else if (q >= high) {
      ++e;  // the estimate was low, or the value rounds up to the next power of ten
    } else {
      return Decimal{static_cast<std::uint64_t>(q), e};
    }
  }
  return std::nullopt;
}

// Decimal digits are written two at a time from this table.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// Exactly count decimal digits of n (the low ones, zeros in front), written
// so that they end at end, two at a time. The digits go straight to their
// place: a copy read right after such narrow writes would wait on them.
// Returns n without those digits.
std::uint64_t DigitsEndingAt(char* end, std::uint64_t n, std::size_t count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs.data() + (n % 100) * 2, 2);
    n /= 100;
  }
  if (count == 1) {
    end[-1] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return n;
}

// How many decimal digits n has (1 for 0).
std::size_t DigitCount(std::uint64_t n) {
  std::size_t count = 1;
  while (count < kPow10.size() && n >= kPow10[count]) ++count;
  return count;
}

}  // namespace

// A short text built in place, so that results of the usual length need no
// allocation beyond the one of the string returned.
class NumberTextWriter {
 public:
  static constexpr std::size_t kRoom = NumberText::kRoom;
  void Put(char c) { buf_[size_++] = c; }
  void Zeros(std::size_t n) {
    std::fill_n(buf_.data() + size_, n, '0');
    size_ += n;
  }
  // The decimal digits of n, at least width of them (width + 20 must fit).
  void Digits(std::uint64_t n, std::size_t width) {
    const std::size_t count = std::max(DigitCount(n), width);
    size_ += count;
    DigitsEndingAt(buf_.data() + size_, n, count);
  }
  // The count digits of n with a point after the first `whole` of them
  // (0 < whole < count).
  void DigitsWithPoint(std::uint64_t n, std::size_t count, std::size_t whole) {
    char* const first = buf_.data() + size_;
    const std::uint64_t wholePart = DigitsEndingAt(first + count + 1, n, count - whole);
    first[whole] = '.';
    DigitsEndingAt(first + whole, wholePart, whole);
    size_ += count + 1;
  }
  void AppendTo(std::string& out) const { out.append(buf_.data(), size_); }
  NumberText Held() const {
    NumberText t;
    std::copy(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(size_), t.chars_.begin());
    t.size_ = size_;
    return t;
  }

 private:
  std::array<char, kRoom> buf_;
  std::size_t size_ = 0;
};

namespace {

using Builder = NumberTextWriter;

// Writes the general form into out; false (out untouched) outside the fast range.
bool FastGeneral(double value, int precision, Builder& out) {
  const double magnitude = std::fabs(value);
  if (magnitude < static_cast<double>(kPow10[static_cast<std::size_t>(precision)]) && std::trunc(magnitude) == magnitude) {  // whole: written as it is
    if (value < 0) out.Put('-');
    out.Digits(static_cast<std::uint64_t>(magnitude), 1);
    return true;
  }
  const std::optional<Decimal> d = Significant(magnitude, precision);
  if (!d || d->digits == 0) return false;
  // `precision` digits, the first never 0; trailing zeros are not written.
  std::uint64_t digits = d->digits;
  auto length = static_cast<std::size_t>(precision);
  while (digits % 10 == 0) {
    digits /= 10;
    --length;
  }
  const int x = d->exponent;  // -8 .. 28
  if (value < 0) out.Put('-');
  if (x < -4 || x >= precision) {
    if (length > 1) {
      out.DigitsWithPoint(digits, length, 1);
    } else {
      out.Digits(digits, 1);
    }
    out.Put('E');
    out.Put(x < 0 ? '-' : '+');
    out.Digits(static_cast<std::uint64_t>(std::abs(x)), 2);
  } else if (x >= 0) {
    const auto whole = static_cast<std::size_t>(x) + 1;
    if (length <= whole) {
      out.Digits(digits, length);
      out.Zeros(whole - length);
    } else {
      out.DigitsWithPoint(digits, length, whole);
    }
  } else {
    out.Put('0');
    out.Put('.');
    out.Zeros(static_cast<std::size_t>(-x - 1));
    out.Digits(digits, length);
  }
  return true;
}

// The digit pattern through Significant; nothing when the value lies outside it.
bool FastDigitPattern(double value, std::size_t int_digits, std::size_t decimals, Builder& out) {
  if (decimals > 18 || int_digits > 20) return false;
  const double magnitude = std::fabs(value);
  std::uint64_t kept = 0;  // the value in units of 10^-decimals
  if (magnitude < kWholeLimit && decimals <= 4 && std::trunc(magnitude) == magnitude) {
    kept = static_cast<std::uint64_t>(magnitude) * kPow10[decimals];  // whole: its own 15 digits
  } else {
    const std::optional<Decimal> d = Significant(magnitude, kDoubleDigits);
    if (!d) return false;
    // Keep the digits down to 10^-decimals, rounding half away from zero on the next one.
    const long keep = static_cast<long>(d->exponent) + 1 + static_cast<long>(decimals);
    if (keep > 19) return false;
    const long drop = kDoubleDigits - keep;  // digits of the 15 that fall away
    if (drop <= 0) {
      kept = d->digits * kPow10[static_cast<std::size_t>(-drop)];
    } else if (drop <= 15) {
      const std::uint64_t unit = kPow10[static_cast<std::size_t>(drop)];
      kept = d->digits / unit + (d->digits % unit >= unit / 2 ? 1 : 0);
    }
  }
  const std::uint64_t scale = kPow10[decimals];
  const std::uint64_t whole = kept / scale;
  if (value < 0 && kept != 0) out.Put('-');
  if (whole != 0 || int_digits > 0) out.Digits(whole, int_digits);  // ".0" patterns: no leading zero
  if (decimals > 0) {
    out.Put('.');
    out.Digits(kept % scale, decimals);
  }
  return true;
}

std::string SlowDigitPattern(double value, std::size_t int_digits, std::size_t decimals) {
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

}  // namespace

std::string GeneralNumber(double value) {
  std::string out;
  AppendGeneralNumber(out, value);
  return out;
}

NumberText GeneralNumberText(double value) {
  Builder out;
  if (std::isfinite(value) && value != 0 && FastGeneral(value, kDoubleDigits, out)) return out.Held();
  // At most 15 digits, a sign, a point and a three-digit exponent: it fits.
  for (const char c : General(value, kDoubleDigits)) out.Put(c);
  return out.Held();
}

namespace {

// What the general form of value (finite, not whole) reads back as, from its
// 15 digits d.
double ReadBack(const std::optional<Decimal>& d, double value) {
  // The text is digits x 10^power. Both are exact doubles here, so one
  // multiplication or division rounds that decimal correctly, as reading it does.
  const int power = d ? d->exponent - (kDoubleDigits - 1) : 0;
  if (!d || d->digits == 0 || power < -kMaxExactPower || power > kMaxExactPower) {
    return NumericPrefix(GeneralNumberText(value));
  }
  const auto digits = static_cast<double>(d->digits);
  const double read = power >= 0 ? digits * kExactPowers[static_cast<std::size_t>(power)]
                                 : digits / kExactPowers[static_cast<std::size_t>(-power)];
  return value < 0 ? -read : read;
}

}  // namespace

double GeneralValue(double value) {
  // "NaN", "Infinity", "-Infinity" and "0" all read as 0.
  if (!std::isfinite(value) || value == 0) return 0;
  const double magnitude = std::fabs(value);
  if (magnitude < kWholeLimit && std::trunc(magnitude) == magnitude) return value;  // written as it is
  return ReadBack(Significant(magnitude, kDoubleDigits), value);
}

GeneralDecimal GeneralDecimalOf(double value) {
  GeneralDecimal g;
  if (value == 0) {  // "0"
    g.plain = true;
    return g;
  }
  if (!std::isfinite(value)) return g;
  const double magnitude = std::fabs(value);
  if (magnitude < kWholeLimit && std::trunc(magnitude) == magnitude) {  // written as it is, no point
    g.value = value;
    g.plain = true;
    return g;
  }
  const std::optional<Decimal> d = Significant(magnitude, kDoubleDigits);
  g.value = ReadBack(d, value);
  // The same choice of form as FastGeneral: a plain decimal for exponents -4 .. 14.
  if (!d || d->digits == 0 || d->exponent < -4 || d->exponent >= kDoubleDigits) return g;
  std::uint64_t digits = d->digits;
  int length = kDoubleDigits;
  while (digits % 10 == 0) {
    digits /= 10;
    --length;
  }
  // The first digit stands at 10^exponent, the last at 10^(exponent - length + 1).
  const int decimals = length - d->exponent - 1;
  g.plain = true;
  if (decimals > 0) {
    g.decimals = decimals;
    g.fraction = digits % kPow10[static_cast<std::size_t>(decimals)];
  }
  return g;
}

std::string GeneralSingle(float value) {
  std::string out;
  AppendGeneralSingle(out, value);
  return out;
}

void AppendGeneralNumber(std::string& out, double value) {
  if (std::isfinite(value) && value != 0) {
    if (Builder b; FastGeneral(value, kDoubleDigits, b)) return b.AppendTo(out);
  }
  out += General(value, kDoubleDigits);
}

void AppendGeneralSingle(std::string& out, float value) {
  if (std::isfinite(value) && value != 0) {
    if (Builder b; FastGeneral(value, kSingleDigits, b)) return b.AppendTo(out);
  }
  out += General(value, kSingleDigits);
}

std::string PlainDecimal(double value) {
  std::string general = GeneralNumber(value);
  const std::size_t e = general.find('E');
  if (e == std::string::npos || !std::isfinite(value)) return general;
  const int exponent = std::stoi(general.substr(e + 1));
  std::string digits = general.substr(0, e);
  const bool negative = digits.starts_with('-');
  if (negative) digits.erase(0, 1);
  const std::size_t point = digits.find('.');
  if (point != std::string::npos) digits.erase(point, 1);
  // digits holds d.ddd without its point: the first digit stands at 10^exponent.
  std::string out;
  if (exponent < 0) {
    out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    out = digits.substr(0, whole);
    if (digits.size() > whole) out += "." + digits.substr(whole);
  }
  return negative ? "-" + out : out;
}

namespace {

struct PatternShape {
  std::size_t int_digits;
  std::size_t decimals;
};

PatternShape ShapeOf(std::string_view pattern) {
  // A plain walk: patterns are a few characters, and a library search costs a call.
  for (std::size_t point = 0; point < pattern.size(); ++point) {
    if (pattern[point] == '.') return {point, pattern.size() - point - 1};
  }
  return {pattern.size(), 0};
}

}  // namespace

std::string DigitPattern(double value, std::string_view pattern) {
  std::string out;
  AppendDigitPattern(out, value, pattern);
  return out;
}

void AppendDigitPattern(std::string& out, double value, std::string_view pattern) {
  if (!std::isfinite(value)) {
    out += NonFinite(value);
    return;
  }
  const PatternShape p = ShapeOf(pattern);
  if (Builder b; FastDigitPattern(value, p.int_digits, p.decimals, b)) return b.AppendTo(out);
  out += SlowDigitPattern(value, p.int_digits, p.decimals);
}

std::string GeneralNumberReference(double value) { return General(value, kDoubleDigits); }
std::string GeneralSingleReference(float value) { return General(value, kSingleDigits); }

std::string DigitPatternReference(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFinite(value);
  const PatternShape p = ShapeOf(pattern);
  return SlowDigitPattern(value, p.int_digits, p.decimals);
}

}  // namespace tess::text
