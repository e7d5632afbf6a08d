// Conversion between program text (UTF-8) and code page 932 (Shift_JIS), the
// encoding of files, clipboard texts written as files and Garmin records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::text {

class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Bytes that do not decode become one stand-in character each (see
  // kRawCp932Base): a lead byte (81-9F, E0-FC) takes the byte after it when
  // that can be a trail byte (40-7E, 80-FC), so an unassigned pair is one
  // character; before any other byte, or at the end, it stands alone. Encode
  // gives the same bytes back. 0x5C stays a backslash, 0x7E a tilde, 0x00 is U+0000.
  std::string Decode(std::span<const std::uint8_t> bytes) const {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    AppendDecoded(bytes, out);
    return out;
  }
  // Decode appending to out, so that a caller can reuse one buffer.
  virtual void AppendDecoded(std::span<const std::uint8_t> bytes, std::string& out) const = 0;
  // A character that CP932 cannot hold becomes "?" (one per character); the
  // stand-in of bytes that did not decode becomes those bytes again. The
  // JIS forms of the characters Microsoft maps elsewhere (wave dash U+301C,
  // minus sign U+2212, ...) take the code of their CP932 twin; the yen sign
  // takes 0x5C.
  virtual std::vector<std::uint8_t> Encode(std::string_view text) const = 0;
  // Encode appending the bytes to out, so that a writer can reuse one buffer.
  virtual void AppendEncoded(std::string_view text, std::string& out) const = 0;
};

// A first byte of a double-byte CP932 character: the byte after it belongs to it.
constexpr bool IsCp932LeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Bytes that CP932 does not decode (0x80, 0xA0, 0xFD-0xFF, an unassigned
// pair, a lead byte at the end of a text) are kept as characters of the
// Supplementary Private Use Area-A, U+F0000 + the byte (or + lead x 256 +
// trail), so that what came from a receiver or a file goes back out byte
// for byte. No CP932 character lies there.
inline constexpr char32_t kRawCp932Base = 0xF0000;
// The UTF-8 stand-in of code (a byte, or lead x 256 + trail), appended to out.
void AppendRawCp932(std::string& out, unsigned code);
// The code of a stand-in character (its UTF-8 form), or nothing.
std::optional<unsigned> RawCp932Code(std::string_view character);

// A byte that can follow a lead byte in a double-byte character.
constexpr bool IsCp932TrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The length of the longest prefix of bytes, at most limit bytes long, that
// ends on a character boundary: a double-byte character is never split (a
// lead byte at the very end, without its trail, is a character of its own).
std::size_t WholeCp932Prefix(std::span<const std::uint8_t> bytes, std::size_t limit);

// The CP932 codec of the platform (iconv). Stateless and thread-safe.
const TextCodec& Cp932();

// Shorthands over Cp932().
std::string FromCp932(std::span<const std::uint8_t> bytes);
std::string FromCp932(std::string_view bytes);
void AppendFromCp932(std::string& out, std::string_view bytes);
std::vector<std::uint8_t> ToCp932(std::string_view text);
void AppendToCp932(std::string& out, std::string_view text);
std::string ToCp932String(std::string_view text);

}  // namespace tess::text
