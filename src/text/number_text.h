// Number texts: the general form and fixed digit patterns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// GeneralNumber(value) taken apart without writing it, for a writer that
// works on the digits of the text: the value the text reads back as
// (GeneralValue) and, where the text is a plain decimal, the digits after its
// point as one whole number of `decimals` digits, trailing zeros dropped (0 and
// 0 for a text without a point). plain is false for a text with an exponent or
// one not worked out here (infinities, NaN, rare values): read the text then.
struct GeneralDecimal {
  double value = 0;
  bool plain = false;
  std::uint64_t fraction = 0;
  int decimals = 0;
};
GeneralDecimal GeneralDecimalOf(double value);

// The same for a single-precision value, at most 7 significant digits.
std::string GeneralSingle(float value);

// The forms appended to out, for a writer that keeps the room of its texts:
// out += GeneralNumber(value), GeneralSingle(value), DigitPattern(value, pattern).
void AppendGeneralNumber(std::string& out, double value);
void AppendGeneralSingle(std::string& out, float value);
void AppendDigitPattern(std::string& out, double value, std::string_view pattern);
// out += std::to_string(value).
void AppendInteger(std::string& out, std::int64_t value);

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
