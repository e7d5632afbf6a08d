#include "proatlas/pos_pair.h"

#include <array>
#include <cstdint>

#include "text/codec.h"

namespace tess::proatlas {

std::vector<std::string> PosParts(std::string_view pos) {
  std::vector<std::string> parts;
  PosPartCursor cursor(pos);
  for (std::string_view part; cursor.Next(part);) parts.emplace_back(part);
  return parts;
}

std::size_t PosPartCursor::Count(std::string_view pos) {
  if (pos.empty()) return 0;
  std::size_t n = 1;  // the text after the last separator is a part, maybe empty
  for (const char c : pos) n += c == ',' || c == '&' ? 1 : 0;
  return n;
}

namespace {

// What a byte of a pos value does to its part, as bits.
constexpr std::uint8_t kEndsPart = 1;       // "," and "&"
constexpr std::uint8_t kMakesText = 2;      // "!" and LF: the part is built anew
constexpr std::uint8_t kOutsideAscii = 4;   // a byte to decode, over CP932 bytes

constexpr std::array<std::uint8_t, 256> kByteRoles = [] {
  std::array<std::uint8_t, 256> roles{};
  roles[','] = roles['&'] = kEndsPart;
  roles['!'] = roles['\n'] = kMakesText;
  for (std::size_t b = 0x80; b < roles.size(); ++b) roles[b] = kOutsideAscii;
  return roles;
}();

}  // namespace

bool PosPartCursor::Next(std::string_view& part) {
  if (done_) return false;
  // "," ends a part, "&" is kept and ends its part; "!" and LF make the part
  // a text of its own, as does a byte to decode. One look at a table per byte.
  std::size_t i = at_;
  std::uint8_t seen = 0;
  for (; i < pos_.size(); ++i) {
    const std::uint8_t role = kByteRoles[static_cast<unsigned char>(pos_[i])];
    if ((role & kEndsPart) != 0) break;
    seen |= role;
  }
  const bool plain = (seen & (kMakesText | (cp932_ ? kOutsideAscii : 0))) == 0;
  const std::size_t end = i < pos_.size() && pos_[i] == '&' ? i + 1 : i;
  std::string_view raw = pos_.substr(at_, end - at_);
  done_ = i >= pos_.size();
  at_ = i + 1;
  if (plain) {
    part = raw;
    return true;
  }
  if (cp932_) {
    decoded_.clear();
    text::AppendFromCp932(decoded_, raw);
    raw = decoded_;
  }
  // The "!" marks go in front of the part, LFs are dropped.
  built_.clear();
  for (const char c : raw)
    if (c == '!') built_ += '!';
  for (const char c : raw)
    if (c != '!' && c != '\n') built_ += c;
  part = built_;
  return true;
}

PosPair GetPosPair(const std::vector<std::string>& parts, std::size_t i) {
  PosPair pair;
  pair.count = parts.size() / 2;
  if (i >= 1 && i <= pair.count) {
    pair.lat = parts[2 * i - 2];
    pair.lon = parts[2 * i - 1];
  }
  return pair;
}

PosPair GetPosPair(std::string_view pos, std::size_t i) { return GetPosPair(PosParts(pos), i); }

}  // namespace tess::proatlas
