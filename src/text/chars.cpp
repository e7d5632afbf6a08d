/*
 * Measures, cuts, pads and changes the case of UTF-8 text by looking at single bytes, without
 * decoding code points. A character starts at a byte that is not a continuation byte (10xxxxxx),
 * so counting characters means counting such bytes. The cutting functions turn a character index
 * into a byte offset by walking from the front, so their cost grows with the text.
 */
#include "text/chars.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tess::text {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character index n (text.size() when there are fewer).
std::size_t OffsetOfChar(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  // The index is tested before the step, so n = 0 gives offset 0; in "éa" (C3 A9 61) n = 1 steps
  // over two bytes and gives 2.
  for (std::size_t count = 0; i < text.size(); ++count) {
    if (count == n) return i;
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return text.size();
}

}  // namespace

bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Runs of ASCII, the bulk of most texts, eight bytes at a time.
    while (i + 8 <= s.size()) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, s.data() + i, 8);
      if ((eight & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const auto c = static_cast<unsigned char>(s[i]);
    // 9 marks a byte that cannot start a character: a stray continuation byte, or F8 and above.
    const std::size_t follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
    // i + follow is the last byte needed: E3 81 at the end (i = 0, follow = 2, size 2) fails here,
    // before the loop below could read past the text.
    if (follow == 9 || (follow > 0 && i + follow >= s.size())) return false;
    for (std::size_t k = 1; k <= follow; ++k)
      if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return false;
    i += follow + 1;
  }
  return true;
}

std::size_t CharCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return !IsContinuation(static_cast<unsigned char>(c));
  }));
}

std::string LeftChars(std::string_view text, std::size_t n) {
  return std::string(text.substr(0, OffsetOfChar(text, n)));
}

std::string RightChars(std::string_view text, std::size_t n) {
  const std::size_t count = CharCount(text);
  // Testing n first keeps count - n from wrapping below zero; of five characters, n = 2 cuts at
  // character 3.
  return n >= count ? std::string(text) : std::string(text.substr(OffsetOfChar(text, count - n)));
}

std::string MidChars(std::string_view text, std::size_t start, std::size_t n) {
  const std::size_t from = OffsetOfChar(text, start);
  // A start past the end gives from == text.size(), for which substr returns an empty view instead
  // of throwing.
  std::string_view rest = text.substr(from);
  return n == std::string::npos ? std::string(rest) : std::string(rest.substr(0, OffsetOfChar(rest, n)));
}

std::string FixedWidth(std::string_view text, std::size_t n) {
  std::string out;
  AppendFixedWidth(out, text, n);
  return out;
}

void AppendFixedWidth(std::string& out, std::string_view text, std::size_t n) {
  // One walk finds where the n-th character ends or how many there are.
  std::size_t i = 0;
  std::size_t count = 0;
  for (; i < text.size() && count < n; ++count) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  // Padded to n characters as CharCount counts them: a continuation byte
  // that opens the text was walked as a character but is none.
  const std::size_t chars = i > 0 && IsContinuation(static_cast<unsigned char>(text[0])) ? count - 1 : count;
  // chars never exceeds n, so the subtraction cannot wrap; "aé" at n = 4 walks i = 3 bytes, counts
  // 2 and gets two spaces.
  out.reserve(out.size() + i + (n - chars));
  out.append(text.substr(0, i));
  out.append(n - chars, ' ');
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimLeft(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  // For a text of spaces only, substr(npos) would throw, hence the test.
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  UpperCaseInPlace(out);
  return out;
}

void UpperCaseInPlace(std::string& text) {
  for (char& c : text) {
    // Bytes of multi-byte characters lie outside a-z, so they pass unchanged and the length stays
    // the same.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool IsAnyNoCase(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (EqualsNoCase(word, w)) return true;
  return false;
}

}  // namespace tess::text
