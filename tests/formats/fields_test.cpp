/*
 * Checks how a text line is split into fields, joined from fields and quoted. SplitFields cuts the
 * line and leaves quotes in place; UnquoteField then takes them off one field, and QuoteField goes
 * the other way. Fields count from 1, and the positions just outside the filled range read as
 * empty strings.
 */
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
  // A quote closes a field only when a separator or the end of the line follows, after optional
  // spaces. In ="a"b",x the quote before b is therefore text, and the one before the comma closes.
  // With no closing quote, as in "a,b, the comma splits as usual.
  const SplitCase cases[] = {
      {"comma, a space after the first", "a, b,,c", {"a", "b", "", "c"}},
      {"tabs split the same", "a\t b\t\tc", {"a", "b", "", "c"}},
      {"mixed separators", "WPT\tD,WGS84", {"WPT", "D", "WGS84"}},
      {"empty line is one empty field", "", {""}},
      {"trailing separator gives an empty last field", "TP,D,", {"TP", "D", ""}},
      {"only spaces are trimmed, quotes kept", "  =\"a b\"  ,x", {"=\"a b\"", "x"}},
      {"Japanese text passes through", "WP,東京タワー ,x", {"WP", "東京タワー", "x"}},
      // A field between quotes keeps the separators inside it, as written.
      {"a quoted text column", "WPT\t=\"a,b\tc\"\tx", {"WPT", "=\"a,b\tc\"", "x"}},
      {"a CSV field", "WP,\"a, \"\"b\"\"\" ,x", {"WP", "\"a, \"\"b\"\"\"", "x"}},
      {"a quote that closes nothing is a character", "WP,\"a,b", {"WP", "\"a", "b"}},
      {"quotes inside a field that does not open with one", "a\"b,c\"", {"a\"b", "c\""}},
      {"a stray quote inside a quoted field", "=\"a\"b\",x", {"=\"a\"b\"", "x"}},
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
  // Setting position 40 raises the count to 40, and the positions skipped read as empty.
  f.Set(40, "y");
  EXPECT_EQ(f.Count(), 40);
  EXPECT_EQ(f[39], "");
  EXPECT_EQ(f[40], "y");
}

TEST(Join, TabAndCommaSkipTheSeparatorOnlyForAnEmptyLine) {
  EXPECT_EQ(JoinTab("", "a"), "a");
  // The separator stays even for an empty field, so the columns after it keep their positions.
  EXPECT_EQ(JoinTab("a", ""), "a\t");
  EXPECT_EQ(JoinTab("a", "b"), "a\tb");
  EXPECT_EQ(JoinComma("", "WP"), "WP");
  EXPECT_EQ(JoinComma("WP", "D"), "WP,D");
}

// Both forms are appended after what a line holds, whatever the text: a
// plain field turns separators into spaces, a quoted one doubles every quote.
TEST(Quote, FieldsAppendedToALineKeepWhatCameBefore) {
  struct Case {
    const char* text;
    const char* single;
    const char* quoted;
  };
  // Separators turn into spaces one for one, so two commas and a tab give three spaces. In the
  // quoted form two quotes become four, and the enclosing pair makes six after the equals sign.
  const Case cases[] = {
      {"", "", "=\"\""},
      {"a,b", "a b", "=\"a,b\""},
      {"\tx\t", " x ", "=\"\tx\t\""},
      {",,\t", "   ", "=\",,\t\""},
      {"\"\"", "\"\"", "=\"\"\"\"\"\""},
      {"日本語, 地点", "日本語  地点", "=\"日本語, 地点\""},
  };
  for (const Case& c : cases) {
    // The tab in the prefix must survive, which it would not if the replacement ran over the whole
    // line.
    std::string line = "WPT\t";
    AppendSingleField(line, c.text);
    EXPECT_EQ(line, std::string("WPT\t") + c.single) << c.text;
    EXPECT_EQ(SingleField(c.text), c.single) << c.text;
    line = "WPT\t";
    AppendQuotedField(line, c.text);
    EXPECT_EQ(line, std::string("WPT\t") + c.quoted) << c.text;
  }
}

TEST(Quote, TextColumnsReadBackWhateverTheyHold) {
  EXPECT_EQ(QuoteField("ABC"), "=\"ABC\"");
  EXPECT_EQ(QuoteField(""), "=\"\"");
  EXPECT_EQ(QuoteField("a\"b"), "=\"a\"\"b\"");
  for (const std::string text : {"A=B", "a,b\"c", "\ttab\t", "\"", "=\"x\"", "  spaced  ", "日本語", ""}) {
    // The column after the text shows that no separator inside it shifted the positions.
    const FieldArray f = SplitFields("WPT\t" + QuoteField(text) + "\tnext");
    ASSERT_EQ(f.Count(), 3) << text;
    EXPECT_EQ(UnquoteField(f[2]), text);
    EXPECT_EQ(f[3], "next") << text;
  }
  // Fields that are no quoted text read as earlier versions read them.
  EXPECT_EQ(UnquoteField("plain"), "plain");
  // Text not in the closed form loses its equals signs and quotes wherever they stand, so a=b"c
  // becomes abc.
  EXPECT_EQ(UnquoteField("=\"unclosed"), "unclosed");
  EXPECT_EQ(UnquoteField("a=b\"c"), "abc");
  // Texts that earlier versions wrote with a quote inside keep it.
  EXPECT_EQ(UnquoteField("=\"a\"b\""), "a\"b");
}

}  // namespace
}  // namespace tess::formats
