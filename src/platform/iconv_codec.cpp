// Code page 932 through the platform's iconv. Each call opens its own
// conversion descriptors, so the codec holds no state and any thread may use it.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "text/codec.h"

namespace tess::text {

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Bytes of the UTF-8 sequence that starts with b (1 for a stray byte).
std::size_t Utf8Length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Descriptor() {
    if (ok()) iconv_close(cd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of [in, in + left) as it can, appending to out. Returns
  // false at a sequence that does not convert (in points at it).
  bool Convert(const char*& in, std::size_t& left, std::string& out) {
    std::array<char, 1024> buf{};
    while (left > 0) {
      char* src = const_cast<char*>(in);  // iconv takes char** but does not write the input
      char* dst = buf.data();
      std::size_t room = buf.size();
      const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf.data(), static_cast<std::size_t>(dst - buf.data()));
      in = src;
      if (rc != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

class IconvCp932 final : public TextCodec {
 public:
  std::string Decode(std::span<const std::uint8_t> bytes) const override {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    Descriptor cd(kUtf8, kCp932);
    const char* in = reinterpret_cast<const char*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
      if (cd.ok() && cd.Convert(in, left, out)) break;
      // A lead byte always takes the byte after it, so a broken pair is one
      // unknown character, as the byte walk of Garmin texts counts it.
      const std::size_t skip = IsCp932LeadByte(static_cast<std::uint8_t>(*in)) && left >= 2 ? 2 : 1;
      out += kReplacement;
      in += skip;
      left -= skip;
    }
    return out;
  }

  std::vector<std::uint8_t> Encode(std::string_view text) const override {
    std::string out;
    out.reserve(text.size());
    Descriptor cd(kCp932, kUtf8);
    const char* in = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      if (cd.ok() && cd.Convert(in, left, out)) break;
      const std::size_t skip = std::min(left, Utf8Length(static_cast<unsigned char>(*in)));
      out += '?';
      in += skip;
      left -= skip;
    }
    return {out.begin(), out.end()};
  }
};

}  // namespace

const TextCodec& Cp932() {
  static const IconvCp932 codec;
  return codec;
}

}  // namespace tess::text
