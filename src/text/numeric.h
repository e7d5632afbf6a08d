// Reading numbers from text and converting them to integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tess::text {

// The numeric prefix of a text: leading blanks (spaces, tabs) skipped, then an
// optional sign, digits, an optional "." with digits and an optional exponent
// ("E" or "e", optional sign, digits); reading stops at the first other
// character. A text without digits gives 0. The "." is the point whatever the
// locale. Beyond the range of a double the result is +/-infinity (0 below it).
double NumericPrefix(std::string_view text);

// The number a whole text is (blanks at both ends aside): an optional sign,
// digits with an optional "." and an optional exponent, nothing else; nullopt
// for any other text, for "inf" and "nan", and beyond the range of a double.
std::optional<double> WholeNumber(std::string_view text);

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// Halves-to-even conversions; std::nullopt when the rounded value does not fit
// (or the value is not a number). Never undefined behaviour.
std::optional<std::int8_t> ToInt8(double value);
std::optional<std::uint8_t> ToUInt8(double value);
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::uint16_t> ToUInt16(double value);
std::optional<std::int32_t> ToInt32(double value);
std::optional<std::uint32_t> ToUInt32(double value);

}  // namespace tess::text
