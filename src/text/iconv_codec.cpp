// Code page 932 through the platform's iconv. Bytes and characters below 0x80
// are the same in CP932 and UTF-8 (0x5C stays a backslash, 0x7E a tilde), so
// runs of them are copied as they are and only the other runs are converted:
// decoded through a table taken from iconv once, encoded character by
// character with the bytes iconv gave each character the first time it was
// met (through a descriptor of the call's own, opened only when a text has
// a character not met before). The remembered bytes only ever gain what iconv
// answers, the same for every thread, so any thread may use the codec.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "text/codec.h"

namespace tess::text {

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";

constexpr bool IsAscii(unsigned char b) { return b < 0x80; }

// Bytes of the UTF-8 sequence that starts with b (1 for a stray byte).
std::size_t Utf8Length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

void Append(std::string& out, const char* p, std::size_t n) { out.append(p, n); }

void Append(std::vector<std::uint8_t>& out, const char* p, std::size_t n) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
  out.insert(out.end(), bytes, bytes + n);
}

void Put(std::string& out, std::uint8_t b) { out.push_back(static_cast<char>(b)); }
void Put(std::vector<std::uint8_t>& out, std::uint8_t b) { out.push_back(b); }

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
  template <typename Out>
  bool Convert(const char*& in, std::size_t& left, Out& out) {
    std::array<char, 1024> buf;
    while (left > 0) {
      char* src = const_cast<char*>(in);  // iconv takes char** but does not write the input
      char* dst = buf.data();
      std::size_t room = buf.size();
      const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
      Append(out, buf.data(), static_cast<std::size_t>(dst - buf.data()));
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

// The end of the run of ASCII bytes from i, eight bytes at a time.
std::size_t AsciiRunEnd(const char* text, std::size_t size, std::size_t i) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (i < size && IsAscii(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

// Walks a text in runs: a run of ASCII characters is appended as it is, any
// other run (it ends where an ASCII character starts, by length of character
// taken from its first byte) goes to convert. Both encodings are stateless and
// convert character by character, so converting run by run gives the same as
// converting the whole text at once.
template <typename Out, typename Length, typename Convert>
void ByRuns(const char* text, std::size_t size, Out& out, Length length, Convert convert) {
  std::size_t i = 0;
  while (i < size) {
    std::size_t j = AsciiRunEnd(text, size, i);
    Append(out, text + i, j - i);
    i = j;
    while (j < size && !IsAscii(static_cast<unsigned char>(text[j]))) {
      j += std::min(size - j, length(text + j, size - j));
    }
    if (j > i) convert(text + i, j - i);
    i = j;
  }
}

// The bytes of the CP932 character at `at`: a lead byte takes the byte after
// it when that can be a trail byte; before a byte that cannot (a delimiter,
// a line end, 0x00) or at the end it stands alone, so a lead byte cut off
// from its trail in a field never swallows what follows it.
std::size_t Cp932CharLength(const char* at, std::size_t left) {
  const auto b = static_cast<std::uint8_t>(at[0]);
  return IsCp932LeadByte(b) && left > 1 && IsCp932TrailByte(static_cast<std::uint8_t>(at[1])) ? 2 : 1;
}

// The UTF-8 form of every single byte and every lead/trail pair, taken from
// iconv once, at the first text that needs it, and never changed after. The
// decoder converts character by character (a pair converts whole or not at
// all), so looking characters up gives what iconv gives for the whole text.
class DecodeTable {
 public:
  struct Entry {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;  // 0: no character
  };

  DecodeTable() {
    Descriptor cd(kUtf8, kCp932);
    usable_ = cd.ok();
    for (unsigned b = 0; b < 256 && usable_; ++b) {
      const std::array<char, 1> one = {static_cast<char>(b)};
      usable_ = Take(cd, one.data(), 1, singles_[b]);
    }
    for (unsigned lead = 0; lead < 256 && usable_; ++lead) {
      if (!IsCp932LeadByte(static_cast<std::uint8_t>(lead))) continue;
      for (unsigned trail = 0; trail < 256 && usable_; ++trail) {
        const std::array<char, 2> two = {static_cast<char>(lead), static_cast<char>(trail)};
        usable_ = Take(cd, two.data(), 2, pairs_[Row(lead) * 256 + trail]);
      }
    }
  }

  // False when iconv is missing or converts some character in a way a table
  // cannot hold; the decoder then asks iconv itself.
  bool usable() const { return usable_; }
  const Entry& Single(unsigned char b) const { return singles_[b]; }
  const Entry& Pair(unsigned char lead, unsigned char trail) const { return pairs_[Row(lead) * 256 + trail]; }

 private:
  static std::size_t Row(unsigned lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F; }

  // One character of n bytes, converted whole (one entry) or refused (none).
  static bool Take(Descriptor& cd, const char* in, std::size_t n, Entry& entry) {
    const char* at = in;
    std::size_t left = n;
    std::string out;
    if (cd.Convert(at, left, out)) {
      if (out.empty() || out.size() > entry.bytes.size()) return false;
      std::copy(out.begin(), out.end(), entry.bytes.begin());
      entry.size = static_cast<std::uint8_t>(out.size());
      return true;
    }
    return at == in && out.empty();  // refused from its first byte, as the decoder expects
  }

  bool usable_ = false;
  std::array<Entry, 256> singles_{};
  std::array<Entry, 60 * 256> pairs_{};  // leads 81-9F and E0-FC
};

const DecodeTable& Cp932DecodeTable() {
  static const DecodeTable table;
  return table;
}

// True for a code that stands for bytes CP932 does not decode: a single
// byte, or a lead byte with its trail, without a character.
bool IsRawCp932(unsigned code) {
  if (code < 0x80 || code > 0xFFFF) return false;
  const DecodeTable& table = Cp932DecodeTable();
  if (code <= 0xFF) return !table.usable() || table.Single(static_cast<unsigned char>(code)).size == 0;
  const auto lead = static_cast<std::uint8_t>(code >> 8);
  if (!IsCp932LeadByte(lead)) return false;
  return !table.usable() || table.Pair(lead, static_cast<unsigned char>(code & 0xFF)).size == 0;
}

class IconvCp932 final : public TextCodec {
 public:
  void AppendDecoded(std::span<const std::uint8_t> bytes, std::string& out) const override {
    std::optional<Descriptor> cd;
    // A lead byte always takes the byte after it, so a broken pair is one
    // unknown character, as the byte walk of Garmin texts counts it.
    const auto length = [](const char* at, std::size_t left) { return Cp932CharLength(at, left); };
    ByRuns(reinterpret_cast<const char*>(bytes.data()), bytes.size(), out, length,
           [&](const char* in, std::size_t left) {
             const DecodeTable& table = Cp932DecodeTable();
             if (table.usable()) {
               for (std::size_t i = 0; i < left;) {
                 const auto b = static_cast<unsigned char>(in[i]);
                 const bool pair = Cp932CharLength(in + i, left - i) == 2;
                 const DecodeTable::Entry& e =
                     pair ? table.Pair(b, static_cast<unsigned char>(in[i + 1])) : table.Single(b);
                 if (e.size == 0) {
                   AppendRawCp932(out, pair ? b * 256u + static_cast<unsigned char>(in[i + 1]) : b);
                 } else {
                   out.append(e.bytes.data(), e.size);
                 }
                 i += pair ? 2 : 1;
               }
               return;
             }
             if (!cd) cd.emplace(kUtf8, kCp932);
             while (left > 0) {
               if (cd->ok() && cd->Convert(in, left, out)) break;
               const std::size_t skip = std::min(left, length(in, left));
               const auto lead = static_cast<unsigned char>(in[0]);
               AppendRawCp932(out, skip == 2 ? lead * 256u + static_cast<unsigned char>(in[1]) : lead);
               in += skip;
               left -= skip;
             }
           });
  }

  std::vector<std::uint8_t> Encode(std::string_view text) const override {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    EncodeTo(text, out);
    return out;
  }

  void AppendEncoded(std::string_view text, std::string& out) const override { EncodeTo(text, out); }

 private:
  // The bytes of text appended to out, whichever container holds them.
  template <typename Out>
  static void EncodeTo(std::string_view text, Out& out) {
    std::optional<Descriptor> cd;
    const auto length = [](const char* at, std::size_t) { return Utf8Length(static_cast<unsigned char>(*at)); };
    ByRuns(text.data(), text.size(), out, length, [&](const char* in, std::size_t left) {
      // Character by character: one that was met before takes its remembered
      // bytes, any other is converted alone (as the encoder converts a run,
      // one character at a time) and remembered when it converts. The
      // descriptor is opened at the first character not met before, so that
      // a short text of known characters costs no iconv_open.
      while (left > 0) {
        const std::size_t n = std::min(left, Utf8Length(static_cast<unsigned char>(*in)));
        if (!EncodeKnown(cd, in, n, out)) {
          if (!cd) cd.emplace(kCp932, kUtf8);
          EncodeOne(*cd, in, n, out);
        }
        in += n;
        left -= n;
      }
    });
  }

  // Converts the character of n bytes at in through iconv, or gives the bytes
  // of a stand-in back, or "?".
  template <typename Out>
  static void EncodeOne(Descriptor& cd, const char* in, std::size_t n, Out& out) {
    std::size_t left = n;
    while (left > 0) {
      if (cd.ok() && cd.Convert(in, left, out)) break;
      const std::size_t skip = std::min(left, Utf8Length(static_cast<unsigned char>(*in)));
      // The stand-in of bytes that did not decode goes back out as those bytes.
      const std::optional<unsigned> raw = RawCp932Code(std::string_view(in, skip));
      if (raw && IsRawCp932(*raw)) {
        if (*raw > 0xFF) Put(out, static_cast<std::uint8_t>(*raw >> 8));
        Put(out, static_cast<std::uint8_t>(*raw & 0xFF));
      } else {
        Put(out, '?');
      }
      in += skip;
      left -= skip;
    }
  }

  // The bytes of a two- or three-byte character (a code below U+10000) as
  // iconv converted it the first time: looked up, or converted now and kept.
  // False for any other character and for one that does not convert.
  template <typename Out>
  static bool EncodeKnown(std::optional<Descriptor>& cd, const char* in, std::size_t n, Out& out) {
    const std::optional<char32_t> code = BmpCode(in, n);
    if (!code) return false;
    // 0: not met yet; otherwise the byte count above the one or two bytes.
    std::atomic<std::uint32_t>& known = EncodedCodes()[*code];
    std::uint32_t entry = known.load(std::memory_order_relaxed);
    if (entry == 0) {
      if (!cd) cd.emplace(kCp932, kUtf8);
      if (!cd->ok()) return false;
      std::vector<std::uint8_t> bytes;
      const char* at = in;
      std::size_t left = n;
      if (!cd->Convert(at, left, bytes) || bytes.empty() || bytes.size() > 2) return false;
      entry = static_cast<std::uint32_t>(bytes.size()) << 16 | std::uint32_t{bytes[0]} << 8 |
              (bytes.size() == 2 ? std::uint32_t{bytes[1]} : 0u);
      // Every thread finds the same bytes, so whichever stores first is right.
      known.store(entry, std::memory_order_relaxed);
    }
    Put(out, static_cast<std::uint8_t>(entry >> 8));
    if (entry >> 16 == 2) Put(out, static_cast<std::uint8_t>(entry));
    return true;
  }

  // The code of a well-formed UTF-8 character of two or three bytes.
  static std::optional<char32_t> BmpCode(const char* in, std::size_t n) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    if (n == 2 && b(0) >= 0xC2 && b(0) <= 0xDF && (b(1) & 0xC0) == 0x80) {
      return static_cast<char32_t>((b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu));
    }
    if (n != 3 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return std::nullopt;
    const char32_t code = (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;  // overlong or a surrogate
    return code;
  }

  static std::array<std::atomic<std::uint32_t>, 0x10000>& EncodedCodes() {
    static std::array<std::atomic<std::uint32_t>, 0x10000> codes{};
    return codes;
  }
};

}  // namespace

const TextCodec& Cp932() {
  static const IconvCp932 codec;
  return codec;
}

}  // namespace tess::text
