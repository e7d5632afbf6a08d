// Conversion between program text (UTF-8) and code page 932 (Shift_JIS), the
// encoding of files, clipboard texts written as files and Garmin records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::text {

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Bytes that do not decode become U+FFFD: a lead byte (81-9F, E0-FC) always
  // takes the byte after it, so a broken pair is one U+FFFD. 0x5C stays a
  // backslash, 0x7E a tilde, 0x00 is U+0000.
  virtual std::string Decode(std::span<const std::uint8_t> bytes) const = 0;
  // A character that CP932 cannot hold becomes "?" (one per character). The
  // JIS forms of the characters Microsoft maps elsewhere (wave dash U+301C,
  // minus sign U+2212, ...) take the code of their CP932 twin; the yen sign
  // takes 0x5C.
  virtual std::vector<std::uint8_t> Encode(std::string_view text) const = 0;
};

// A first byte of a double-byte CP932 character: the byte after it belongs to it.
constexpr bool IsCp932LeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The length of the longest prefix of bytes, at most limit bytes long, that
// ends on a character boundary: a double-byte character is never split.
std::size_t WholeCp932Prefix(std::span<const std::uint8_t> bytes, std::size_t limit);

// The CP932 codec of the platform (iconv). Stateless and thread-safe.
const TextCodec& Cp932();

// Shorthands over Cp932().
std::string FromCp932(std::span<const std::uint8_t> bytes);
std::string FromCp932(std::string_view bytes);
std::vector<std::uint8_t> ToCp932(std::string_view text);
std::string ToCp932String(std::string_view text);

}  // namespace tess::text
