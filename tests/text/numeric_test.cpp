#include "text/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tess::text {
namespace {

TEST(NumericPrefix, Table) {
  // legend: text -> value of its numeric prefix
  struct Case { const char* text; double want; } cases[] = {
      {"", 0},
      {"abc", 0},
      {"12", 12},
      {"  12", 12},            // leading blanks skipped
      {"\t-3.5", -3.5},
      {"+7", 7},
      {"-", 0},                // a sign without digits
      {".", 0},
      {".5", 0.5},
      {"5.", 5},
      {"1.25xyz", 1.25},       // stops at the first other character
      {"1,5", 1},
      {"1 000", 1},            // an inner blank ends the number
      {"1E3", 1000},
      {"2.5e-2", 0.025},
      {"1E+25", 1e25},
      {"1E", 1},               // an exponent needs digits
      {"1E+", 1},
      {"1e-x", 1},
      {"-0.0001", -0.0001},
      {"135.123456789012", 135.123456789012},
      {"0x10", 0},
      {"１２", 0},             // full-width digits are not digits
      {"1e-400", 0},           // underflow
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NumericPrefix(c.text), c.want) << '"' << c.text << '"';
  EXPECT_EQ(NumericPrefix("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(NumericPrefix("-1e400"), -std::numeric_limits<double>::infinity());

  // Beyond the range of a double, the size of the number decides, not the
  // exponent's sign: legend: text -> 0 (too small) or +/-infinity (too large)
  const double inf = std::numeric_limits<double>::infinity();
  const std::string zeros(400, '0');
  struct Far { std::string text; double want; } far[] = {
      {"0." + zeros + "1", 0},                 // tiny without an exponent
      {"-0." + zeros + "1", 0},
      {"1" + zeros, inf},                      // huge without an exponent
      {"1" + zeros + "E-50", inf},             // huge with a negative exponent
      {"0." + zeros + "1E+50", 0},             // tiny with a positive exponent
      {"1E+99999999999999999999", inf},        // an exponent beyond every integer type
      {"-1E-99999999999999999999", 0},
  };
  for (const Far& c : far) EXPECT_EQ(NumericPrefix(c.text), c.want) << c.text.substr(0, 12) << "... (" << c.text.size() << ")";
}

TEST(NumericPrefix, CorrectlyRounded) {
  // legend: text -> the double nearest to it, to the last bit
  struct Case { const char* text; double want; } cases[] = {
      {"0.1", 0.1},
      {"0.30000000000000004", 0.30000000000000004},  // one unit above 0.3
      {"-35.401234", -35.401234},
      {"1234567890.123456789", 1234567890.123456789},  // 19 digits
      {"9007199254740993", 9007199254740992.0},       // beyond 2^53: the tie goes to even
      {"12345678901234567890", 12345678901234567890.0},
      {"0.0000000000000000000000123", 1.23e-23},      // more decimals than exact powers of ten
  };
  for (const Case& c : cases) EXPECT_EQ(NumericPrefix(c.text), c.want) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(NumericPrefix("-0")));
}

TEST(RoundHalfEven, Table) {
  // legend: value -> rounded, halves to the even neighbour
  struct Case { double value, want; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
      {-0.4, 0}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.want) << c.value;
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(IntegerConversion, InRangeAndOut) {
  EXPECT_EQ(ToInt8(127.4), 127);
  EXPECT_EQ(ToInt8(127.5), std::nullopt);   // rounds to 128
  EXPECT_EQ(ToInt8(-128.5), -128);          // even: -128
  EXPECT_EQ(ToInt8(-129), std::nullopt);
  EXPECT_EQ(ToUInt8(255.5), std::nullopt);  // even: 256
  EXPECT_EQ(ToUInt8(254.5), 254);
  EXPECT_EQ(ToUInt8(-0.5), 0);              // even: 0
  EXPECT_EQ(ToUInt8(-0.6), std::nullopt);
  EXPECT_EQ(ToInt16(32767), 32767);
  EXPECT_EQ(ToInt16(32767.5), std::nullopt);
  EXPECT_EQ(ToInt16(-32768), -32768);
  EXPECT_EQ(ToUInt16(65535.4), 65535);
  EXPECT_EQ(ToUInt16(65536), std::nullopt);
  EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
  EXPECT_EQ(ToInt32(2147483648.0), std::nullopt);
  EXPECT_EQ(ToInt32(-2147483648.5), -2147483648);  // even
  EXPECT_EQ(ToUInt32(4294967295.0), 4294967295u);
  EXPECT_EQ(ToUInt32(4294967295.5), std::nullopt);
  EXPECT_EQ(ToInt32(std::nan("")), std::nullopt);
  EXPECT_EQ(ToInt32(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
}

TEST(WholeNumber, OnlyATextThatIsANumber) {
  // Legend: text, number (nullopt: not a number).
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"35.5", 35.5},  {" -139.25 ", -139.25}, {"+12", 12},     {".5", 0.5},        {"1E+25", 1e25},
      {"", {}},        {"  ", {}},             {"12abc", {}},   {"abc", {}},        {"inf", {}},
      {"nan", {}},     {"0x1A", {}},           {"1e999", {}},   {"--1", {}},        {"1,5", {}},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(WholeNumber(text), number) << text;
}

}  // namespace
}  // namespace tess::text
