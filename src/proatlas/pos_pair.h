// The coordinate pairs of an MPS pos value: "lat,lon,lat,lon,...".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tess::proatlas {

// The parts of a pos value: "," ends a part, "&" is kept and ends its part,
// "!" is moved to the front of its part, a lone LF is ignored. Any number of
// parts is kept.
std::vector<std::string> PosParts(std::string_view pos);

// The same parts one at a time, without a text for each: a part that holds
// no "!" and no LF is a view into pos. A long track's value holds thousands.
// With cp932, pos is CP932 bytes and the parts are those of the decoded value:
// a part with a byte outside ASCII is decoded on its own ("," and "&" are
// never part of a character, so the parts decode as the whole value does).
class PosPartCursor {
 public:
  explicit PosPartCursor(std::string_view pos, bool cp932 = false) : pos_(pos), done_(pos.empty()), cp932_(cp932) {}
  // The number of parts in pos.
  static std::size_t Count(std::string_view pos);
  // The next part, valid until the next call; false after the last.
  bool Next(std::string_view& part);
  // What is left of pos from the next part on; empty after the last part.
  std::string_view Rest() const { return done_ ? std::string_view() : pos_.substr(at_); }
  // Passes over the next part when the caller has read it from Rest(): its
  // first n bytes, followed by "," or the end, with no "!", LF or byte to
  // decode among them (a part Next would give as a view).
  void Skip(std::size_t n) {
    done_ = at_ + n >= pos_.size();
    at_ += n + 1;
  }

 private:
  std::string_view pos_;
  std::size_t at_ = 0;
  bool done_;
  bool cp932_;
  std::string decoded_;  // a part of CP932 bytes decoded
  std::string built_;    // a part with its "!" moved or LF dropped
};

struct PosPair {
  std::string lat;
  std::string lon;
  std::size_t count = 0;  // number of whole pairs in the value
};

// Pair i (from 1) of parts: parts 2i-1 and 2i; empty texts beyond the last pair.
PosPair GetPosPair(const std::vector<std::string>& parts, std::size_t i);
PosPair GetPosPair(std::string_view pos, std::size_t i);

}  // namespace tess::proatlas
