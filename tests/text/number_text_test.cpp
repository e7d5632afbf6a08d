#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "text/numeric.h"

namespace tess::text {
namespace {

TEST(GeneralNumber, Table) {
  // legend: double -> general form (at most 15 significant digits)
  struct Case { double value; const char* want; } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-12.5, "-12.5"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {35.6580555555556, "35.6580555555556"},
      {139.745, "139.745"},
      {1e25, "1E+25"},
      {1e15, "1E+15"},
      {999999999999999, "999999999999999"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000012345, "-1.2345E-05"},
      {1.5e-300, "1.5E-300"},
      {4294967295.0, "4294967295"},
      {123456.7, "123456.7"},
      {123456789012345.5, "123456789012346"},  // a tie in the 16th digit goes to even
      {123456789012344.5, "123456789012344"},
      {999999999999999.5, "1E+15"},             // rounds up to the next power of ten
      {1.5e-8, "1.5E-08"},
      {0.000123456789012345678, "0.000123456789012346"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.want) << c.want;
}

TEST(GeneralSingle, Table) {
  // legend: single -> general form (at most 7 significant digits)
  struct Case { float value; const char* want; } cases[] = {
      {0.0f, "0"},
      {1.0e25f, "1E+25"},
      {123.456f, "123.456"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.1f, "0.1"},
      {-35.5f, "-35.5"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {3.14159265f, "3.141593"},
      {9999999.0f, "9999999"},
      {16777216.0f, "1.677722E+07"},
      {5e27f, "5E+27"},                // the float nearest is 4.99999972E+27
      {0.000123456789f, "0.0001234568"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralSingle(c.value), c.want) << c.want;
}

// The C library's %G with the same digits, which the general forms follow.
std::string CGeneral(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*G", digits, value);
  return text;
}

TEST(GeneralNumber, MatchesTheCLibraryAcrossMagnitudes) {
  // Random values from 1e-9 to 1e29, which the fast digit path covers and
  // leaves around its ends, with their neighbours one unit apart.
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 200000; ++i) {
    double v = mantissa(random) * std::pow(10.0, static_cast<int>(random() % 39) - 9);
    if (i % 3 == 1) v = std::nextafter(v, 0.0);
    if (i % 5 == 2) v = -v;
    ASSERT_EQ(GeneralNumber(v), CGeneral(v, 15)) << v;
    const auto single = static_cast<float>(v);
    ASSERT_EQ(GeneralSingle(single), CGeneral(single, 7)) << single;
  }
}

// GeneralValue is the number the general form reads back as, bit for bit,
// without the text: whole numbers, the plain and the exponent forms around
// their limits, the ends of the fast digit path, and what reads as 0.
TEST(GeneralValue, IsTheGeneralFormReadBack) {
  const auto readBack = [](double v) { return NumericPrefix(GeneralNumber(v)); };
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const double v : {0.0, -0.0, 1.0, -35.0, 0.1, 0.3 - 0.1, 35.6833333333333333, 139.76, 1e-5, 1.5e-5, 9.99999999999999e-5,
                         1e-8, 1e-9, 123456789012345.6, 1e15 - 0.5, 1e15, 1e16 + 2, 1e22, 1e23, 1e300, 5e-324,
                         -2.2250738585072014e-308, 1e25, std::nextafter(1e-8, 0.0), HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    EXPECT_TRUE(same(GeneralValue(v), readBack(v))) << v;
  }
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 200000; ++i) {
    double v = mantissa(random) * std::pow(10.0, static_cast<int>(random() % 44) - 12);
    if (i % 3 == 1) v = std::nextafter(v, 0.0);
    if (i % 5 == 2) v = -v;
    ASSERT_TRUE(same(GeneralValue(v), readBack(v))) << v;
  }
}

TEST(DigitPattern, Table) {
  // legend: value, pattern -> text, halves away from zero
  struct Case { double value; const char* pattern; const char* want; } cases[] = {
      {5, "00", "05"},
      {12, "00", "12"},
      {123, "00", "123"},         // more digits than the pattern are kept
      {2.5, "00", "03"},
      {3.5, "00", "04"},
      {-2.5, "00", "-03"},
      {0.49, "00", "00"},
      {7, "0000", "0007"},
      {2026, "0000", "2026"},
      {5.25, "00.0", "05.3"},
      {5.24, "00.0", "05.2"},
      {59.96, "00.0", "60.0"},    // carry into the integer digits
      {-0.04, "00.0", "00.0"},    // no negative zero
      {-0.05, "00.0", "-00.1"},
      {1.005, "0.00", "1.01"},    // decimal half, not binary
      {2.675, "0.00", "2.68"},
      {12345, "00000", "12345"},
      {42, "00000", "00042"},
      {99999.5, "00000", "100000"},
      {0.0004, "0.000", "0.000"},
      {0.0005, "0.000", "0.001"},
      {1e20, "00", "100000000000000000000"},
      {0, "00.0", "00.0"},
      {123456789012345.5, "0", "123456789012346"},  // the 15-digit form rounds ties to even
      {123456789012344.5, "0", "123456789012344"},
      {999999999999999.5, "0", "1000000000000000"},
      {1.5e-8, "0.000000000", "0.000000015"},
      {0.05, ".0", ".1"},
      {-0.05, ".0", "-.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitPattern(c.value, c.pattern), c.want) << c.value << " " << c.pattern;
  }
}

TEST(PlainDecimal, NoExponentEver) {
  // Legend: value, text.
  const std::pair<double, const char*> cases[] = {
      {35.658581, "35.658581"}, {-157.8374, "-157.8374"}, {0, "0"},          {1e-5, "0.00001"},
      {-1.25e-7, "-0.000000125"}, {1.5e16, "15000000000000000"}, {1.23456e20, "123456000000000000000"},
      {12.5, "12.5"},
  };
  for (const auto& [value, out] : cases) EXPECT_EQ(PlainDecimal(value), out) << value;
}

}  // namespace
}  // namespace tess::text
