/*
 * Checks the conversion of degree texts from one notation to another and the splitting of decimals
 * into degrees, minutes and seconds. A table drives single conversions, loops go through the whole
 * minutes, and a short table feeds packed kanji texts back into the converter. The last test
 * compares two ways of splitting, one from the digits of a text and one from its value, on
 * generated texts.
 */
#include "geo/degree_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "geo/decimal_split.h"
#include "text/numeric.h"

namespace {

using tess::geo::ConvertDegreeText;
using tess::geo::DmsFromKanji;

// One text, its notation, the target notation and the text due. The same angle is "35.67" in D,
// "35.401200" in DMS, where 40 minutes and 12.00 seconds are packed behind the point, "35/40/12.0"
// in MPS and "35/40/12000" in PAO. Below zero the degrees round down and the minutes count up from
// there: -35.5 becomes "-36.300000", as -36 + 30/60 is -35.5.
struct Case {
  const char* legend;
  const char* value;
  const char* from;
  const char* to;
  const char* expected;
};

// Every row converts one text; the legend says what the row shows.
const Case kCases[] = {
    {"D to DMS", "35.67", "D", "DMS", "35.401200"},
    {"D to DMS, 0.7 of a degree is exactly 42 minutes", "139.7", "D", "DMS", "139.420000"},
    {"D to DMS, half a degree", "0.5", "D", "DMS", "0.300000"},
    {"DMS to D, 15 significant digits", "35.401234", "DMS", "D", "35.6700944444444"},
    {"DMS to D, 40 minutes exactly", "35.4", "DMS", "D", "35.6666666666667"},
    {"DMS to DMS keeps the value", "35.4", "DMS", "DMS", "35.400000"},
    {"DMS to MPS, tenths of seconds", "35.401234", "DMS", "MPS", "35/40/12.3"},
    {"DMS to MPS, 40 minutes exactly", "35.4", "DMS", "MPS", "35/40/00.0"},
    {"DMS to PAO, thousandths of seconds", "35.401234", "DMS", "PAO", "35/40/12340"},
    {"MPS to DMS", "35/40/12.34", "MPS", "DMS", "35.401234"},
    {"MPS to DMS, seconds missing", "35/40", "MPS", "DMS", "35.400000"},
    {"MPS to DMS, minutes and seconds missing", "35", "MPS", "DMS", "35.000000"},
    {"MPS to D", "35/40/12.34", "MPS", "D", "35.6700944444444"},
    {"PAO to D equals MPS to D", "35/40/12340", "PAO", "D", "35.6700944444444"},
    {"MPS, text after a third slash is ignored", "35/40/12.34/99", "MPS", "DMS", "35.401234"},
    {"DM to DMS, 40.12 minutes are 40' 7.2\"", "35.4012", "DM", "DMS", "35.400720"},
    {"no digits read as 0, DMS", "abc", "D", "DMS", "0.000000"},
    {"empty text reads as 0, D", "", "DMS", "D", "0"},
    {"negative: the whole part rounds down", "-35.5", "D", "DMS", "-36.300000"},
    // Negative texts read as their whole degrees plus the minutes and seconds
    // after them, in every notation, as they were written.
    {"negative DMS reads back where it was written", "-36.300000", "DMS", "D", "-35.5"},
    {"negative DMS keeps its text", "-36.300000", "DMS", "DMS", "-36.300000"},
    {"negative DMS to MPS", "-34.083564", "DMS", "MPS", "-34/08/35.6"},
    {"negative MPS to DMS", "-34/08/35.64", "MPS", "DMS", "-34.083564"},
    {"negative PAO to D", "-36/30/00000", "PAO", "D", "-35.5"},
    {"negative DM reads back too", "-36.30", "DM", "D", "-35.5"},
    {"below one degree south", "-0.5", "D", "DMS", "-1.300000"},
    {"and back", "-1.300000", "DMS", "D", "-0.5"},
    {"a whole negative degree", "-36", "D", "DMS", "-36.000000"},
    {"western seconds rounding up carry towards zero", "-157.0000001", "D", "DMS", "-157.000000"},
    {"unknown source notation reads as 0", "35.4", "XYZ", "DMS", "0.000000"},
    {"notation names are case-sensitive", "35.4", "dms", "D", "0"},
    {"DM is not written", "35.4", "DMS", "DM", ""},
    {"unknown target notation", "35.4", "DMS", "XYZ", ""},
    {"seconds rounding up to 60 carry into the minutes", "35.4059996", "DMS", "DMS", "35.410000"},
    {"the same in MPS", "35.4059996", "DMS", "MPS", "35/41/00.0"},
    {"the same in PAO", "35.40599996", "DMS", "PAO", "35/41/00000"},
    {"and on into the degrees", "35.5959996", "DMS", "DMS", "36.000000"},
    {"a whole minute just below its value in D", "35.6833333333333", "D", "MPS", "35/41/00.0"},
    {"seconds of 60 in the input are kept", "35/40/60", "MPS", "MPS", "35/40/60.0"},
    {"minutes above 59 add up in D", "35/90/0", "MPS", "D", "36.5"},
    {"leading blanks skipped", "  35.4", "DMS", "DMS", "35.400000"},
    {"D to MPS, exact decimal split of 0.1 degree", "0.1", "D", "MPS", "0/06/00.0"},
    {"DMS, 59 minutes and 59 seconds", "35.5959", "DMS", "MPS", "35/59/59.0"},
    {"D to PAO, 1/3600 of a degree", "0.000277777777777778", "D", "PAO", "0/00/01000"},
    {"exponent in a D text", "3.54e1", "D", "DMS", "35.240000"},
};

class DegreeTextTest : public testing::TestWithParam<Case> {};

// The second check compares doubles exactly, so DegreeValue must carry the same rounding to 15
// significant digits as the D text: "35.401234" in DMS has to give 35.6700944444444 and not the
// unrounded quotient. For an unknown source notation both sides are 0.
TEST_P(DegreeTextTest, Converts) {
  const Case& c = GetParam();
  EXPECT_EQ(ConvertDegreeText(c.value, c.from, c.to), c.expected) << c.legend;
  // The value of a text is what its "D" text reads back as, in every notation.
  EXPECT_EQ(tess::geo::DegreeValue(c.value, c.from),
            tess::text::NumericPrefix(ConvertDegreeText(c.value, c.from, "D")))
      << c.legend;
}

// Makes a separate test of each row, so one failing row does not keep the others from running.
// Without this line the table would not be used.
INSTANTIATE_TEST_SUITE_P(Table, DegreeTextTest, testing::ValuesIn(kCases));

// Decimal splits must hold for every value written with two decimals of
// minutes: n hundredths of a degree as "DMS" is n minutes and no seconds.
TEST(DegreeTextSplit, EveryWholeMinuteSplitsExactly) {
  for (int deg : {0, 35, 139, 179}) {
    for (int m = 0; m < 60; ++m) {
      // The zero in front matters: "35.05" is 5 minutes, while "35.5" would be read as 50.
      const std::string dms = std::to_string(deg) + "." + (m < 10 ? "0" : "") + std::to_string(m);
      const std::string expected = dms + "0000";
      // Plain arithmetic on doubles would miss some minutes: 0.29 * 100 gives 28.999999999999996,
      // which cut to a whole number is 28.
      EXPECT_EQ(ConvertDegreeText(dms, "DMS", "DMS"), expected);
    }
  }
}

// Every whole minute written as decimal degrees in the general form reads back
// as that minute with no seconds.
TEST(DegreeTextSplit, WholeMinutesInDecimalDegrees) {
  for (int m = 0; m < 60; ++m) {
    const std::string d = ConvertDegreeText("35/" + std::to_string(m) + "/0", "MPS", "D");
    // The D text can lie just below its minute: 41 minutes become "35.6833333333333", short by
    // about 1.2e-10 seconds. Rounding to tenths must then carry into "35/41/00.0" and not leave 40
    // minutes and 60.0 seconds.
    const std::string mps = ConvertDegreeText(d, "D", "MPS");
    EXPECT_EQ(mps, "35/" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "/00.0") << d;
  }
}

struct KanjiCase {
  const char* legend;
  const char* text;
  const char* packed;
  const char* asMps;
};

// The degree sign becomes the point and the signs for minutes and seconds drop out, so the first
// row packs into a DMS text. In the last row the characters in front stay, so no number starts the
// text and it converts to 0.
const KanjiCase kKanji[] = {
    {"two-digit minutes and seconds", "35度40分12.34秒", "35.401234", "35/40/12.3"},
    {"single-digit seconds are not padded", "139度45分3.5秒", "139.4535", "139/45/35.0"},
    {"the point of the input is dropped", "35.5度", "355.", "355/00/00.0"},
    {"other characters are kept", "北緯 35度", "北緯 35.", "0/00/00.0"},
};

TEST(DmsFromKanji, Packs) {
  for (const KanjiCase& c : kKanji) {
    const std::string packed = DmsFromKanji(c.text);
    EXPECT_EQ(packed, c.packed) << c.legend;
    EXPECT_EQ(ConvertDegreeText(packed, "DMS", "MPS"), c.asMps) << c.legend;
  }
}

}  // namespace

namespace tess::geo {
namespace {

// The split of a plain decimal's own digits against the split of its value
// written out again: texts of 1 to 17 digits with leading and trailing zeros,
// signs, blanks, exponents and other characters after the number.
TEST(DegreeTextSplit, TheTextsDigitsSplitAsTheValueDoes) {
  // The fixed seed makes each run of a build try the same texts, so a failure can be repeated.
  std::mt19937_64 random(15);
  const auto digits = [&](std::size_t n) {
    std::string d;
    for (std::size_t i = 0; i < n; ++i) d += static_cast<char>('0' + random() % 10);
    return d;
  };
  // The empty entries are repeated to make plain numbers more frequent. The remainders 10 and 7
  // taken below are the lengths of these two tables and must change with them.
  const char* tails[] = {"", "", "", "0", "000", "E2", "e-3", "x", "/12", " 5"};
  const char* heads[] = {"", "", "-", "+", " ", "0", "00"};
  // Factors that turn a fraction of a degree into minutes and a fraction of a minute into seconds.
  // For .4012 the first pair gives 24 minutes and 4.32 seconds, the second 40 and 7.2, the third
  // 40 and 12; these match the readings of D, DM and DMS in the table above.
  const int scales[][2] = {{60, 60}, {100, 60}, {100, 100}};
  for (int i = 0; i < 100000; ++i) {
    std::string text = heads[random() % 7] + digits(random() % 5);
    // Three texts in four get a point, at times with no digit before it, after it or on either
    // side.
    if (random() % 4 != 0) text += "." + digits(random() % 14);
    text += tails[random() % 10];
    const double x = text::NumericPrefix(text);
    for (const auto& scale : scales) {
      for (const bool packed : {false, true}) {
        // A packed negative is split by its magnitude, and afterwards only d gets the sign back.
        // "-36.30" thus keeps 36 and the 30 written after it; splitting -36.30 itself by rounding
        // down would start from -37.
        DegreeParts want = SplitDecimal(packed && x < 0 ? -x : x, scale[0], scale[1]);
        if (packed && x < 0) want.d = -want.d;
        const DegreeParts got = SplitDecimalText(text, scale[0], scale[1], packed);
        // Comparing bits also tells -0.0 from 0.0, which == does not. The first mismatch ends the
        // test, which otherwise makes 600000 comparisons of splits: 100000 texts, three scales,
        // packed or not.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.d), std::bit_cast<std::uint64_t>(want.d)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.m), std::bit_cast<std::uint64_t>(want.m)) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(got.s), std::bit_cast<std::uint64_t>(want.s)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace tess::geo
