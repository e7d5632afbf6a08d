// Number texts: the general form and fixed digit patterns.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tess::text {

// General form of a double: the shortest text of at most 15 significant digits,
// "." as point, exponent form where the classic general form uses it
// ("1E+25", "1E-05"; "0.0001" stays plain): exponent form when the decimal
// exponent is below -4 or at least the digit count, as the classic general
// format does. Zero (also -0) is "0"; "Infinity", "-Infinity", "NaN" otherwise.
std::string GeneralNumber(double value);

// A number text held in place, for one that is only read and passed on: it
// needs no allocation, however long.
class NumberText {
 public:
  static constexpr std::size_t kRoom = 64;
  std::string_view View() const { return {chars_.data(), size_}; }
  operator std::string_view() const { return View(); }  // NOLINT: used where a view is read

 private:
  friend class NumberTextWriter;
  std::array<char, kRoom> chars_;
  std::size_t size_ = 0;
};

// GeneralNumber(value) held in place.
NumberText GeneralNumberText(double value);

// The number GeneralNumber(value) reads back as (NumericPrefix of it), worked
// out without writing the text: value rounded to 15 significant digits; 0
// for zero, infinities and NaN.
double GeneralValue(double value);

// The same for a single-precision value, at most 7 significant digits.
std::string GeneralSingle(float value);

// The general form of a double written without an exponent, as XML Schema
// decimals must be: the same digits, the point moved ("1E-05" is "0.00001").
std::string PlainDecimal(double value);

// A digit pattern such as "00", "0000", "00.0" or "00000": at least as many
// integer digits as the pattern has before its point, exactly as many decimals
// as it has after it, halves rounded away from zero. The rounding works on the
// 15-digit decimal form of the value, so 1.005 with "0.00" gives "1.01". A
// value that rounds to zero has no minus sign.
std::string DigitPattern(double value, std::string_view pattern);

// The same three forms by the general formatter alone, without the integer
// arithmetic that serves common values faster. They give the same texts; the
// fuzz target of the number forms holds the two paths to it.
std::string GeneralNumberReference(double value);
std::string GeneralSingleReference(float value);
std::string DigitPatternReference(double value, std::string_view pattern);

}  // namespace tess::text
