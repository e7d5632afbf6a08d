/*
 * Pins down the byte layout of single protocol fields by encoding values to packets, decoding
 * packets to values and, for positions and text, doing both in turn. Numbers travel low byte
 * first, positions as two 32-bit counts of semicircles, and text as Shift_JIS with a closing 00.
 * The two directions are not mirror images: the text encoder adds a terminator that the text
 * decoder would return as a character, and a longitude of +180 comes back as -180.
 */
#include "garmin/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tess::garmin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lets a test pass a braced byte list where a packet is wanted; the packet's Size becomes the
// number of bytes.
PacketBuffer P(const Bytes& bytes) { return PacketOf(bytes); }

// Words and longwords are taken as doubles and reduced modulo 2^16 or 2^32, so -1 becomes all FF
// bytes and 65536 becomes 0. Fractions depend on the range: 1.9 is inside it and drops to 1, while
// 65537.5 lies above the word range, rounds to the even 65538 and leaves 2 after 65536 is taken
// off. NaN encodes as 0.
TEST(Fields, IntegerEncoders) {
  // legend: encoded field -> bytes on the wire, low byte first
  struct Case { const char* what; PacketBuffer got; Bytes want; } cases[] = {
      {"byte 0", EncodeByte(0), {0x00}},
      {"byte 200", EncodeByte(200), {0xC8}},
      {"int16 -1", EncodeInt16(-1), {0xFF, 0xFF}},
      {"int16 300", EncodeInt16(300), {0x2C, 0x01}},
      {"int16 -32768", EncodeInt16(-32768), {0x00, 0x80}},
      {"int32 -2", EncodeInt32(-2), {0xFE, 0xFF, 0xFF, 0xFF}},
      {"int32 0x12345678", EncodeInt32(0x12345678), {0x78, 0x56, 0x34, 0x12}},
      {"word 65535", EncodeWord(65535), {0xFF, 0xFF}},
      {"word 65536", EncodeWord(65536), {0x00, 0x00}},
      {"word 65537.5 (even: 65538)", EncodeWord(65537.5), {0x02, 0x00}},
      {"word 1.9 (floor)", EncodeWord(1.9), {0x01, 0x00}},
      {"word -1", EncodeWord(-1), {0xFF, 0xFF}},
      {"word 300", EncodeWord(300), {0x2C, 0x01}},
      {"word NaN", EncodeWord(std::nan("")), {0x00, 0x00}},
      {"longword 4294967296", EncodeLongword(4294967296.0), {0x00, 0x00, 0x00, 0x00}},
      {"longword 4294967297", EncodeLongword(4294967297.0), {0x01, 0x00, 0x00, 0x00}},
      {"longword -1", EncodeLongword(-1), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"longword 4294967295", EncodeLongword(4294967295.0), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"longword 1e30", EncodeLongword(1e30), {0x00, 0x00, 0x00, 0x00}},  // 1e30 is a multiple of 2^32
      {"longword 1000000.7", EncodeLongword(1000000.7), {0x40, 0x42, 0x0F, 0x00}},
      {"boolean true", EncodeBoolean(true), {0xFF}},
      {"boolean false", EncodeBoolean(false), {0x00}},
      {"float 1.0", EncodeFloat(1.0f), {0x00, 0x00, 0x80, 0x3F}},
      {"float 1e25", EncodeFloat(1.0e25f), {0x51, 0x59, 0x04, 0x69}},
      {"float -2.5", EncodeFloat(-2.5f), {0x00, 0x00, 0x20, 0xC0}},
  };
  for (const Case& c : cases) EXPECT_EQ(BytesOf(c.got), c.want) << c.what;
}

TEST(Fields, IntegerDecoders) {
  EXPECT_EQ(DecodeByte(P({0xC8})), 200);
  EXPECT_EQ(DecodeInt16(P({0xFF, 0xFF})), -1);
  EXPECT_EQ(DecodeInt16(P({0xFF, 0x7F})), 32767);
  EXPECT_EQ(DecodeInt16(P({0x00, 0x80})), -32768);
  EXPECT_EQ(DecodeInt32(P({0x78, 0x56, 0x34, 0x12})), 0x12345678);
  // The lowest 32-bit value is written as a subtraction because 2147483648 itself does not fit an
  // int.
  EXPECT_EQ(DecodeInt32(P({0x00, 0x00, 0x00, 0x80})), -2147483647 - 1);
  EXPECT_EQ(DecodeWord(P({0xFF, 0xFF})), 65535.0);
  EXPECT_EQ(DecodeWord(P({0x2C, 0x01})), 300.0);
  // Unsigned fields come back as doubles, which hold every 32-bit count exactly, so exact
  // comparison is right here.
  EXPECT_EQ(DecodeLongword(P({0xFF, 0xFF, 0xFF, 0xFF})), 4294967295.0);
  // The last byte weighs most: 4 * 16777216 + 3 * 65536 + 2 * 256 + 1 = 67305985.
  EXPECT_EQ(DecodeLongword(P({0x01, 0x02, 0x03, 0x04})), 67305985.0);
  // 01 counts as true although the encoder writes FF for true, so a test for FF alone would fail
  // here.
  EXPECT_TRUE(DecodeBoolean(P({0x01})));
  EXPECT_TRUE(DecodeBoolean(P({0xFF})));
  EXPECT_FALSE(DecodeBoolean(P({0x00})));
  EXPECT_EQ(DecodeFloat(P({0x51, 0x59, 0x04, 0x69})), 1.0e25f);
  EXPECT_EQ(DecodeFloat(P({0x00, 0x00, 0x20, 0xC0})), -2.5f);
  // Decoders read the bytes and ignore Size.
  PacketBuffer sized = P({0x2C, 0x01});
  sized.Size = 0;
  EXPECT_EQ(DecodeInt16(sized), 300);
}

TEST(Fields, PositionEncoder) {
  // One semicircle is 180 / 2^31 degrees, so odd multiples of this half are exact ties. They show
  // that ties go to the even count: 5 halves are 2.5 and give 2, 7 halves are 3.5 and give 4. For
  // whole values, 90 * 2^31 / 180 = 2^30, which is 40000000 and is sent as 00 00 00 40.
  const double half_semicircle = 180.0 / 2147483648.0 / 2;
  // legend: lat, lon -> 8 bytes, latitude first
  struct Case { const char* what; double lat, lon; Bytes want; } cases[] = {
      {"90, 0", 90, 0, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00}},
      {"-90, -180", -90, -180, {0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x80}},
      {"lon +180 is stored as -180", 0, 180, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
      {"2.5 semicircles round to 2", 5 * half_semicircle, 0, {0x02, 0, 0, 0, 0, 0, 0, 0}},
      {"3.5 semicircles round to 4", 7 * half_semicircle, 0, {0x04, 0, 0, 0, 0, 0, 0, 0}},
      {"-2.5 semicircles round to -2", -5 * half_semicircle, 0, {0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"NaN gives 0", std::nan(""), 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      // 7.134184087626635 x 2^31 / 180 is 85114131.4999999894: one rounding, by the division
      {"a count just below a half", 7.134184087626635, 0, {0x13, 0xBD, 0x12, 0x05, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(BytesOf(EncodePosition(c.lat, c.lon)), c.want) << c.what;
}

TEST(Fields, PositionDecoder) {
  // legend: 8 bytes -> lat, lon; C0000000 is -2^30 (-90), 80000000 is -2^31 (-180)
  struct Case { Bytes bytes; double lat, lon; } cases[] = {
      {{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}, 90, -90},
      {{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}, 90, -180},
      {{0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00}, 180 - 180.0 / 2147483648.0, 180.0 / 2147483648.0},
  };
  for (const Case& c : cases) {
    const Position p = DecodePosition(P(c.bytes));
    // Exact comparison holds because a 32-bit count times 180, divided by a power of two, loses no
    // bits in a double.
    EXPECT_EQ(p.lat, c.lat);
    EXPECT_EQ(p.lon, c.lon);
  }
  // A round trip keeps a position within half a semicircle (about 4 mm).
  const Position tokyo = DecodePosition(EncodePosition(35.658580, 139.745433));
  // Half a semicircle is about 4.2e-8 degrees, so 1e-7 leaves room for the rounding but not for an
  // error of two counts.
  EXPECT_NEAR(tokyo.lat, 35.658580, 1e-7);
  EXPECT_NEAR(tokyo.lon, 139.745433, 1e-7);
  const Position east = DecodePosition(EncodePosition(0, 180));
  EXPECT_EQ(east.lon, -180.0);
}

// Text over the character limit is dropped whole and not shortened, so 300 characters leave just
// the terminator. A character without a CP932 code becomes one question mark, and the text after
// it is kept.
TEST(Fields, TextEncoder) {
  // legend: text -> Shift_JIS bytes and the terminating 00
  struct Case { const char* what; std::string text; Bytes want; } cases[] = {
      {"empty", "", {0x00}},
      {"ABC", "ABC", {0x41, 0x42, 0x43, 0x00}},
      {"one full-width character", "あ", {0x82, 0xA0, 0x00}},
      {"half-width katakana", "ｱｲ", {0xB1, 0xB2, 0x00}},
      {"300 characters", std::string(300, 'x'), {0x00}},
      {"a character CP932 lacks", "é1", {'?', '1', 0x00}},
  };
  for (const Case& c : cases) EXPECT_EQ(BytesOf(EncodeText(c.text)), c.want) << c.what;
}

TEST(Fields, TextEncoderLimits) {
  // 255 one-byte characters fit with their terminator; 256 characters are dropped.
  EXPECT_EQ(EncodeText(std::string(255, 'a')).Size, 256);
  // Size 1 is the terminator alone. The 255 characters above need 255 + 1 = 256 bytes, which is
  // the whole data area.
  EXPECT_EQ(EncodeText(std::string(256, 'a')).Size, 1);

  // 200 double-byte characters: 400 bytes are cut after the 127th character (254 bytes).
  std::string wide;
  // 200 characters pass the limit on characters, so this text reaches the separate limit on bytes.
  for (int i = 0; i < 200; ++i) wide += "東";
  const PacketBuffer cut = EncodeText(wide);
  // A 128th character would take bytes 254 and 255 and leave no place for the terminator, so the
  // cut falls before it and never splits a pair.
  EXPECT_EQ(cut.Size, 255);
  EXPECT_EQ(cut.Data[252], 0x93);
  EXPECT_EQ(cut.Data[253], 0x8C);
  EXPECT_EQ(cut.Data[254], 0x00);

  // One byte, then double-byte characters: the cut lands exactly on 255 bytes.
  const PacketBuffer odd = EncodeText("a" + wide);
  // The text takes 1 + 127 * 2 = 255 bytes, and the terminator fills the last byte of the area.
  EXPECT_EQ(odd.Size, 256);
  EXPECT_EQ(odd.Data[253], 0x93);
  EXPECT_EQ(odd.Data[254], 0x8C);
  EXPECT_EQ(odd.Data[255], 0x00);
}

// Size alone ends the text, so a 00 inside it is kept. A lead byte without a valid second byte
// becomes U+F0000 plus its value, so 82 gives U+F0082. That code point takes four UTF-8 bytes,
// hence the explicit length 4 + 1 + 1 = 6 for a string that contains a 00.
TEST(Fields, TextDecoder) {
  // legend: bytes (Size = their count) -> text
  struct Case { const char* what; Bytes bytes; std::string want; } cases[] = {
      {"00 inside is a character", {0x41, 0x00, 0x42}, std::string("A\0B", 3)},
      {"half-width katakana", {0xB1, 0xB2}, "ｱｲ"},
      {"one double-byte character", {0x82, 0xA0}, "あ"},
      {"backslash and tilde", {0x5C, 0x7E}, "\\~"},
      {"a lead byte before 00 stands alone", {0x82, 0x00, 0x41}, std::string("\U000F0082\0A", 6)},
      {"a lone lead byte at the end", {0x41, 0x82}, "A\U000F0082"},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(P(c.bytes)), c.want) << c.what;

  // Only Data[0..Size-1] is read.
  PacketBuffer p = P({0x41, 0x42, 0x43});
  p.Size = 2;
  EXPECT_EQ(DecodeText(p), "AB");
  // kTimedOut stands in Size in place of a byte count; it must give empty text and not be used as
  // a length.
  p.Size = kTimedOut;
  EXPECT_EQ(DecodeText(p), "");
}

TEST(Fields, TextRoundTrip) {
  // Mixes double-byte characters, half-width katakana and ASCII, so the decoder has to switch
  // between one and two bytes within one text.
  const std::string text = "富士山ﾃｽﾄ 〒100-0001";
  const PacketBuffer field = EncodeText(text);
  PacketBuffer without_terminator = field;
  // The terminator is left out because the decoder would append it to the text as a 00 character.
  without_terminator.Size = static_cast<std::int16_t>(field.Size - 1);
  EXPECT_EQ(DecodeText(without_terminator), text);
}

}  // namespace
}  // namespace tess::garmin
