#include "text/codec.h"

namespace tess::text {

// Walks from the first byte, because a trail byte can also have a lead byte's value and a boundary
// cannot be told from the middle. For 41 82 A0 and limit 2 the pair would end at 3, so the result
// is 1.
std::size_t WholeCp932Prefix(std::span<const std::uint8_t> bytes, std::size_t limit) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // A lead byte without a trail byte after it stands alone.
    const std::size_t next =
        i + (IsCp932LeadByte(bytes[i]) && i + 1 < bytes.size() && IsCp932TrailByte(bytes[i + 1]) ? 2 : 1);
    if (next > limit || next > bytes.size()) break;
    i = next;
  }
  return i;
}

void AppendRawCp932(std::string& out, unsigned code) {
  // The mask keeps the sum within U+F0000..U+FFFFF, the range RawCp932Code accepts; code 0x80
  // becomes F3 B0 82 80.
  const char32_t c = kRawCp932Base + (code & 0xFFFFu);  // four UTF-8 bytes: F3 B0..BF xx xx
  out += static_cast<char>(0xF0 | (c >> 18));
  out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

std::optional<unsigned> RawCp932Code(std::string_view character) {
  if (character.size() != 4) return std::nullopt;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (b(0) != 0xF3 || b(1) < 0xB0 || b(1) > 0xBF) return std::nullopt;
  for (std::size_t i = 2; i < 4; ++i) {
    if ((b(i) & 0xC0) != 0x80) return std::nullopt;
  }
  // The low four bits of the second byte are the code's top four; F3 B0 82 80 gives 2 << 6 = 0x80
  // again.
  return ((b(1) & 0x0Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
}

std::string FromCp932(std::span<const std::uint8_t> bytes) { return Cp932().Decode(bytes); }

std::string FromCp932(std::string_view bytes) {
  return Cp932().Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

void AppendFromCp932(std::string& out, std::string_view bytes) {
  Cp932().AppendDecoded({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, out);
}

std::vector<std::uint8_t> ToCp932(std::string_view text) { return Cp932().Encode(text); }

void AppendToCp932(std::string& out, std::string_view text) { Cp932().AppendEncoded(text, out); }

std::string ToCp932String(std::string_view text) {
  std::string bytes;
  // Room enough for the result, as no character takes more bytes in CP932 than in UTF-8 (kana: two
  // against three).
  bytes.reserve(text.size());
  Cp932().AppendEncoded(text, bytes);
  return bytes;
}

}  // namespace tess::text
