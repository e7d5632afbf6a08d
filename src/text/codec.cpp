#include "text/codec.h"

namespace tess::text {

std::size_t WholeCp932Prefix(std::span<const std::uint8_t> bytes, std::size_t limit) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t next = i + (IsCp932LeadByte(bytes[i]) ? 2 : 1);
    if (next > limit || next > bytes.size()) break;
    i = next;
  }
  return i;
}

std::string FromCp932(std::span<const std::uint8_t> bytes) { return Cp932().Decode(bytes); }

std::string FromCp932(std::string_view bytes) {
  return Cp932().Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::vector<std::uint8_t> ToCp932(std::string_view text) { return Cp932().Encode(text); }

std::string ToCp932String(std::string_view text) {
  const std::vector<std::uint8_t> bytes = Cp932().Encode(text);
  return {bytes.begin(), bytes.end()};
}

}  // namespace tess::text
