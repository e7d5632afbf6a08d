#include "text/chars.h"

#include <gtest/gtest.h>

namespace tess::text {
namespace {

TEST(Chars, CountsCodePoints) {
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(CharCount("abc"), 3u);
  EXPECT_EQ(CharCount("東京タワー"), 5u);
  EXPECT_EQ(CharCount("ｱｲ"), 2u);  // half-width katakana
}

TEST(Chars, CutAndPad) {
  // legend: text, n -> LeftChars, RightChars, FixedWidth
  struct Case { const char* text; std::size_t n; const char* left; const char* right; const char* fixed; } cases[] = {
      {"abcdef", 3, "abc", "def", "abc"},
      {"ab", 4, "ab", "ab", "ab  "},
      {"東京都庁舎", 2, "東京", "庁舎", "東京"},
      {"富士", 4, "富士", "富士", "富士  "},
      {"", 2, "", "", "  "},
      {"abc", 0, "", "", ""},
      // Stray continuation bytes first: walked as one character, counted as none.
      {"\x80\x80" "a", 4, "\x80\x80" "a", "\x80\x80" "a", "\x80\x80" "a   "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeftChars(c.text, c.n), c.left) << c.text;
    EXPECT_EQ(RightChars(c.text, c.n), c.right) << c.text;
    EXPECT_EQ(FixedWidth(c.text, c.n), c.fixed) << c.text;
  }
  EXPECT_EQ(MidChars("日本語テキスト", 3, 2), "テキ");
  EXPECT_EQ(MidChars("日本語テキスト", 3), "テキスト");
  EXPECT_EQ(MidChars("abc", 5, 2), "");
}

TEST(Chars, TrimUpperCompare) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(TrimLeft("  a  "), "a  ");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("　全角　"), "　全角　");  // only ASCII spaces are trimmed
  EXPECT_EQ(TrimView(" a\t "), "a\t");     // a view into the text, spaces only
  EXPECT_EQ(TrimView("   "), "");
  EXPECT_EQ(UpperCase("eTrex 東京 ｱ"), "ETREX 東京 ｱ");
  EXPECT_TRUE(EqualsNoCase("http", "HTTP"));
  EXPECT_TRUE(EqualsNoCase(".Tsl", ".TSL"));
  EXPECT_FALSE(EqualsNoCase("mps", "mpx"));
  // A shared prefix is not enough; the lengths must match too.
  EXPECT_FALSE(EqualsNoCase("a", "ab"));
}

TEST(Chars, IsUtf8) {
  // Legend: bytes, whether they are UTF-8; long ASCII runs around the others.
  const std::string run(13, 'a');
  // 0xE9 opens a three-byte sequence, but an "a" follows instead of a continuation byte.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {run + "東京" + run, true},
      {run + "\xF0\x9F\x97\xBA", true},
      {run + "\x93\x8C" + run, false},  // Shift_JIS
      {run + "Caf\xE9" + run, false},    // ISO-8859-1
      {run + "\xE6\x9D", false},        // cut short
      {"\xE6\x9D\xB1" + run + run, true},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(IsUtf8(bytes), utf8) << bytes;
}

}  // namespace
}  // namespace tess::text
