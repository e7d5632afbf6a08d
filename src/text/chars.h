// Character-counted operations on UTF-8 program text. A character is one
// Unicode code point, which is what every count of the program means.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tess::text {

std::size_t CharCount(std::string_view text);

// The first n characters (all of them when there are fewer).
std::string LeftChars(std::string_view text, std::size_t n);
// The last n characters.
std::string RightChars(std::string_view text, std::size_t n);
// n characters from character index start (0-based).
std::string MidChars(std::string_view text, std::size_t start, std::size_t n = std::string::npos);

// Exactly n characters: cut when longer, padded with spaces on the right when shorter.
std::string FixedWidth(std::string_view text, std::size_t n);
// The same appended to out.
void AppendFixedWidth(std::string& out, std::string_view text, std::size_t n);

// True when text is well-formed UTF-8 throughout (plain ASCII included).
bool IsUtf8(std::string_view text);

// Spaces removed at both ends / at the right / at the left.
std::string Trim(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
// The same as Trim, as a view into text. Inline: every field of every line
// passes through it, and it is shorter than a call.
inline std::string_view TrimView(std::string_view text) {
  // Fields are short: a plain walk from each end beats the general searches.
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return text.substr(begin, end - begin);
}

// Letters a-z become A-Z; every other character is kept.
std::string UpperCase(std::string_view text);
// The same in place, for a text made in a room that is kept.
void UpperCaseInPlace(std::string& text);

// Comparison without regard to letter case (ASCII letters). Inline, so that
// the common answer, texts of different lengths, costs no call.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
// Whether word is one of words, without regard to letter case.
bool IsAnyNoCase(std::string_view word, std::initializer_list<std::string_view> words);

}  // namespace tess::text
