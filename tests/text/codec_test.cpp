#include "text/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tess::text {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Cp932, EncodeTable) {
  // legend: UTF-8 text -> CP932 bytes
  struct Case { const char* text; Bytes want; } cases[] = {
      {"", {}},
      {"ABC", {0x41, 0x42, 0x43}},
      {"\\~", {0x5C, 0x7E}},                  // backslash and tilde stay themselves
      {"あ", {0x82, 0xA0}},
      {"東京", {0x93, 0x8C, 0x8B, 0x9E}},
      {"ｱｲ", {0xB1, 0xB2}},                   // half-width katakana: one byte each
      {"～", {0x81, 0x60}},                   // full-width tilde
      {"〜", {0x81, 0x60}},                   // wave dash, as Japanese texts from other systems write it
      {"①", {0x87, 0x40}},                   // NEC special character
      {"ⅰ", {0xFA, 0x40}},                   // IBM extension
      {"−", {0x81, 0x7C}},                   // minus sign, as JIS maps it
      {"—", {0x81, 0x5C}},                   // em dash
      {"¢£¬", {0x81, 0x91, 0x81, 0x92, 0x81, 0xCA}},
      {"¥", {0x5C}},                          // the yen sign is the 0x5C of Japanese fonts
      {"é", {'?'}},                           // not in CP932
      {"a😀b", {'a', '?', 'b'}},             // one "?" per character, even outside the BMP
      {"\xFF" "a", {'?', 'a'}},              // broken UTF-8
      {"ソ\\", {0x83, 0x5C, 0x5C}},          // a trail byte 0x5C, then a real backslash
      {"A　B", {0x41, 0x81, 0x40, 0x42}},      // ASCII on both sides of a double-byte character
      {"〜あ〜éé", {0x81, 0x60, 0x82, 0xA0, 0x81, 0x60, '?', '?'}},  // a character met again: the same bytes
      {"\xE3\x81" "a", {'?'}},             // a three-byte lead cut short swallows what it claims
  };
  // Twice over, so that characters met before are encoded as the first time.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) EXPECT_EQ(ToCp932(c.text), c.want) << c.text;
  }
  EXPECT_EQ(ToCp932(std::string_view("a\0b", 3)), (Bytes{'a', 0x00, 'b'}));
  EXPECT_EQ(ToCp932String("ｶﾞ"), "\xB6\xDE");
}

TEST(Cp932, DecodeTable) {
  // legend: CP932 bytes -> UTF-8 text
  struct Case { Bytes bytes; const char* want; } cases[] = {
      {{}, ""},
      {{0x41, 0x42}, "AB"},
      {{0x5C}, "\\"},
      {{0x7E}, "~"},
      {{0x82, 0xA0}, "あ"},
      {{0x93, 0x8C, 0x8B, 0x9E}, "東京"},
      {{0xB1, 0xB2}, "ｱｲ"},
      {{0x81, 0x60}, "～"},
      {{0x80}, "\U000F0080"},                     // bytes with no character: their stand-in
      {{0xA0, 0x41}, "\U000F00A0A"},
      {{0xFD, 0xFE, 0xFF}, "\U000F00FD\U000F00FE\U000F00FF"},
      {{0x82}, "\U000F0082"},                     // a lead byte at the end
      {{0x41, 0x85, 0x40, 0x42}, "A\U000F8540B"}, // an unassigned pair is one unknown character
      {{0x82, 0x0A, 0x43}, "\U000F0082\nC"},      // a lead byte before a byte that is no trail stands alone
      {{0x83, 0x5C, 0x5C}, "ソ\\"},          // a trail byte in the ASCII range is no backslash
      {{0x41, 0x81, 0x40, 0x42}, "A　B"},      // ASCII on both sides of a double-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(FromCp932(c.bytes), c.want);
  EXPECT_EQ(FromCp932(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp932, BytesThatDoNotDecodeGoBackOutUnchanged) {
  // Legend: bytes that are no Shift_JIS text, and where they stand.
  struct Case { const char* what; Bytes bytes; } cases[] = {
      {"0x80", {0x41, 0x80, 0x42}},
      {"0xA0", {0xA0}},
      {"0xFD to 0xFF", {0xFD, 0xFE, 0xFF, 0x41}},
      {"an unassigned pair", {0x85, 0x40, 0xEB, 0x40}},
      {"a lead byte and a control byte", {0x82, 0x0A}},
      {"a lone lead byte at the end", {0x82, 0xA0, 0x82}},
      {"among Japanese", {0x93, 0x8C, 0x80, 0x8B, 0x9E}},
  };
  for (const Case& c : cases) EXPECT_EQ(ToCp932(FromCp932(c.bytes)), c.bytes) << c.what;
  // Every single byte and every lead/trail pair, decodable or not.
  for (unsigned lead = 0; lead < 256; ++lead) {
    EXPECT_EQ(ToCp932(FromCp932(Bytes{static_cast<std::uint8_t>(lead)})), Bytes{static_cast<std::uint8_t>(lead)}) << lead;
    if (!IsCp932LeadByte(static_cast<std::uint8_t>(lead))) continue;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const Bytes pair = {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
      const Bytes back = ToCp932(FromCp932(pair));
      // A few CP932 characters have two codes (NEC and IBM extensions); they
      // come back as the code CP932 prefers, still one double-byte character.
      if (back != pair) {
        EXPECT_EQ(back.size(), 2u) << lead << " " << trail;
      }
    }
  }
  // A stand-in for bytes that do decode is no stand-in: it cannot be held.
  std::string fake;
  AppendRawCp932(fake, 0x41);
  EXPECT_EQ(ToCp932String(fake), "?");
  fake.clear();
  AppendRawCp932(fake, 0x82A0);
  EXPECT_EQ(ToCp932String(fake), "?");
}

TEST(Cp932, WholeCharacterPrefix) {
  // legend: bytes, limit -> longest prefix within limit that splits no double-byte character
  struct Case { Bytes bytes; std::size_t limit, want; } cases[] = {
      {{0x41, 0x82, 0xA0, 0x42}, 4, 4},
      {{0x41, 0x82, 0xA0, 0x42}, 2, 1},  // the cut would split "あ"
      {{0x41, 0x82, 0xA0, 0x42}, 3, 3},
      {{0x41, 0x82}, 9, 2},              // a lead byte without its trail byte stands for itself
      {{0x41, 0x82, 0xA0}, 2, 1},
      {{0xB1, 0xB2}, 1, 1},              // half-width katakana are single bytes
      {{}, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeCp932Prefix(c.bytes, c.limit), c.want) << c.limit;
  static_assert(IsCp932LeadByte(0x81) && IsCp932LeadByte(0x9F) && IsCp932LeadByte(0xE0) && IsCp932LeadByte(0xFC));
  static_assert(!IsCp932LeadByte(0x80) && !IsCp932LeadByte(0xA0) && !IsCp932LeadByte(0xDF) && !IsCp932LeadByte(0xFD));
}

TEST(Cp932, RoundTripOfJapanese) {
  const std::string text = "ﾃｽﾄ 富士山頂 ～ＧＰＳ① ㈱ 髙 ﾊﾞｯﾃﾘｰ \\100";
  EXPECT_EQ(FromCp932(ToCp932(text)), text);
}

TEST(Cp932, LongMixedText) {
  // Runs of Japanese longer than one conversion buffer, between runs of ASCII.
  std::string text;
  std::size_t bytes = 0;
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < 700; ++k) text += "あ";
    text += "ソ\\line " + std::to_string(i) + "\r\n";
    bytes += 700 * 2 + 2 + 1 + 5 + std::to_string(i).size() + 2;
  }
  const Bytes encoded = ToCp932(text);
  EXPECT_EQ(encoded.size(), bytes);
  EXPECT_EQ(FromCp932(encoded), text);
}

TEST(Cp932, LongRunWithPairsThatDoNotDecode) {
  // Unassigned pairs (85 40) and a stray 0x80 inside a run of Japanese far
  // longer than the decoder's batch: each is one stand-in, in its place.
  Bytes bytes;
  std::string want;
  for (int i = 0; i < 900; ++i) {
    if (i % 97 == 5) {
      bytes.insert(bytes.end(), {0x85, 0x40});
      AppendRawCp932(want, 0x8540);
    } else if (i % 131 == 7) {
      bytes.push_back(0x80);
      AppendRawCp932(want, 0x80);
    } else {
      bytes.insert(bytes.end(), {0x82, 0xA0});
      want += "あ";
    }
  }
  EXPECT_EQ(FromCp932(bytes), want);
  EXPECT_EQ(ToCp932(want), bytes);
}

}  // namespace
}  // namespace tess::text
