// Exact splitting of a number into a whole part and sixtieths (or
// hundredths), done on its decimal digits so that a text such as 35.4 splits
// into exactly 40 minutes and no binary rounding moves a minute or second
// across a boundary.
#pragma once

#include <string_view>

namespace tess::geo {

struct DegreeParts {
  double d = 0;  // whole degrees (rounded down, also below zero)
  double m = 0;  // whole minutes
  double s = 0;  // seconds with their decimals
};

// x is read as the shortest decimal that reads back to it, which is the text
// it came from whenever that text had at most 15 significant digits.
// The fraction f = x - d is split as m = int(f * minuteScale) and
// s = (f * minuteScale - m) * secondScale, exactly, then rounded once.
DegreeParts SplitDecimal(double x, int minuteScale, int secondScale);

// SplitDecimal of the numeric prefix of text (which may be negative too): the
// same parts, taken from the text's own digits where it is a plain decimal of
// at most 15 significant digits (then its digits are the shortest decimal of
// its value), without writing the value out again. With packed, a negative
// value is split as its magnitude and the degrees take the sign.
DegreeParts SplitDecimalText(std::string_view text, int minuteScale, int secondScale, bool packed);

// SplitDecimalText(GeneralNumber(value), minuteScale, secondScale, false):
// the same parts from the digits that text would hold, without writing it.
DegreeParts SplitGeneralNumber(double value, int minuteScale, int secondScale);

}  // namespace tess::geo
