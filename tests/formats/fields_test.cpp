#include "formats/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tess::formats {
namespace {

struct SplitCase {
  const char* legend;
  std::string line;
  std::vector<std::string> fields;  // positions 1..n
};

TEST(SplitFields, SplitsOnCommaAndTabAndTrimsSpaces) {
  const SplitCase cases[] = {
      {"comma, a space after the first", "a, b,,c", {"a", "b", "", "c"}},
      {"tabs split the same", "a\t b\t\tc", {"a", "b", "", "c"}},
      {"mixed separators", "WPT\tD,WGS84", {"WPT", "D", "WGS84"}},
      {"empty line is one empty field", "", {""}},
      {"trailing separator gives an empty last field", "TP,D,", {"TP", "D", ""}},
      {"only spaces are trimmed, quotes kept", "  =\"a b\"  ,x", {"=\"a b\"", "x"}},
      {"Japanese text passes through", "WP,東京タワー ,x", {"WP", "東京タワー", "x"}},
  };
  for (const auto& c : cases) {
    const FieldArray f = SplitFields(c.line);
    ASSERT_EQ(f.Count(), static_cast<int>(c.fields.size())) << c.legend;
    for (std::size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(f[static_cast<int>(i + 1)], c.fields[i]) << c.legend;
    EXPECT_EQ(f[0], "") << c.legend;
    EXPECT_EQ(f[f.Count() + 1], "") << c.legend;
    EXPECT_FALSE(f.TooMany()) << c.legend;
  }
}

TEST(SplitFields, MarksLinesOfMoreThan256Fields) {
  std::string line256(255, ',');  // 256 fields
  EXPECT_FALSE(SplitFields(line256).TooMany());
  EXPECT_EQ(SplitFields(line256).Count(), 256);
  EXPECT_TRUE(SplitFields(line256 + ",").TooMany());
}

TEST(FieldArray, SetOutsideTheRangeIsIgnored) {
  FieldArray f;
  f.Set(0, "x");
  f.Set(257, "x");
  EXPECT_EQ(f.Count(), 0);
  f.Set(40, "y");
  EXPECT_EQ(f.Count(), 40);
  EXPECT_EQ(f[39], "");
  EXPECT_EQ(f[40], "y");
}

TEST(Join, TabAndCommaSkipTheSeparatorOnlyForAnEmptyLine) {
  EXPECT_EQ(JoinTab("", "a"), "a");
  EXPECT_EQ(JoinTab("a", ""), "a\t");
  EXPECT_EQ(JoinTab("a", "b"), "a\tb");
  EXPECT_EQ(JoinComma("", "WP"), "WP");
  EXPECT_EQ(JoinComma("WP", "D"), "WP,D");
}

TEST(Quote, WritesEqualsAndQuotesAndReadingDropsThemEverywhere) {
  EXPECT_EQ(QuoteField("ABC"), "=\"ABC\"");
  EXPECT_EQ(QuoteField(""), "=\"\"");
  EXPECT_EQ(UnquoteField("=\"A=B\""), "AB");
  EXPECT_EQ(UnquoteField("plain"), "plain");
  EXPECT_EQ(UnquoteField(QuoteField("日本語")), "日本語");
}

}  // namespace
}  // namespace tess::formats
