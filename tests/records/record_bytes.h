// Small helpers for the record tests: byte strings written as hex, frames
// around a payload, and the valid bytes of a packet.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "garmin/packet.h"

namespace tess::garmin::test {

using Bytes = std::vector<std::uint8_t>;

// "41 20 20" -> {0x41, 0x20, 0x20}; "20*14" repeats a byte.
inline Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    int repeat = 1;
    if (const auto star = word.find('*'); star != std::string::npos) {
      repeat = std::stoi(word.substr(star + 1));
      word = word.substr(0, star);
    }
    const auto b = static_cast<std::uint8_t>(std::stoi(word, nullptr, 16));
    out.insert(out.end(), static_cast<std::size_t>(repeat), b);
  }
  return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A received frame as the link hands it up: DLE, id, size, payload,
// checksum, DLE, ETX.
inline PacketBuffer FrameOf(std::uint8_t pid, const Bytes& payload) {
  Bytes f{0x10, pid, static_cast<std::uint8_t>(payload.size())};
  f.insert(f.end(), payload.begin(), payload.end());
  unsigned sum = pid + static_cast<unsigned>(payload.size());
  for (auto b : payload) sum += b;
  f.push_back(static_cast<std::uint8_t>((256 - sum % 256) % 256));
  f.push_back(0x10);
  f.push_back(0x03);
  return PacketOf(f);
}

inline std::string HexOf(const Bytes& bytes) {
  std::string out;
  static const char* digits = "0123456789ABCDEF";
  for (auto b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace tess::garmin::test
