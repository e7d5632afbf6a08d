// The degree texts of the MPS conversions are worked out on their digits;
// the general conversion of every notation must give the same texts and the
// same value, bit for bit. The input is taken as a text as it stands, and as
// numbers laid out in the plain shapes of both notations, so that the
// roundings (seconds of 59.95 and more, halves on the last digit), negative
// degrees, zeros and long decimals all come up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "geo/degree_text.h"
#include "proatlas/mps_degrees.h"
#include "text/numeric.h"

using namespace tess;

namespace {

void Same(double a, double b) {
  if (std::memcmp(&a, &b, sizeof a) != 0 && !(a != a && b != b)) std::abort();
}

void Check(std::string_view value) {
  for (const std::string_view notation : {"DMS", "D", "MPS"}) {
    std::string mps;
    proatlas::AppendMpsDegrees(mps, value, notation);
    if (mps != geo::ConvertDegreeText(value, notation, "MPS")) std::abort();
    Same(proatlas::DecimalDegrees(value, notation), text::NumericPrefix(geo::ConvertDegreeText(value, notation, "D")));
  }
  std::string dms;
  proatlas::AppendDmsFromMps(dms, value);
  if (dms != geo::ConvertDegreeText(value, "MPS", "DMS")) std::abort();
  // Read as the first part of a pos value, up to its first ",", in the walk
  // that finds its end: the same as the part read on its own.
  const std::string_view head = value.substr(0, value.find(','));
  std::string whole;
  std::string part;
  std::size_t n = 0;
  const bool plain = proatlas::AppendPlainDmsFromMps(whole, head);
  if (plain && whole != geo::ConvertDegreeText(head, "MPS", "DMS")) std::abort();
  if (proatlas::AppendPlainDmsFromMpsPart(part, value, n) != plain || (plain && (n != head.size() || part != whole)))
    std::abort();
}

// Digits of v, at least width of them (leading zeros), at most 20.
std::string Digits(std::uint64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size < 12) return 0;
  std::uint64_t a = 0;
  std::uint32_t b = 0;
  std::memcpy(&a, data, sizeof a);
  std::memcpy(&b, data + 8, sizeof b);
  const std::string sign = (b & 1) != 0 ? "-" : "";
  const std::uint64_t degrees = (b & 2) != 0 ? (a >> 40) % 1000 : (a >> 30) % 10000000000ULL;
  // Decimals near a whole minute or second, or any.
  const std::size_t places = (b >> 2) % 12;
  std::string decimals = Digits(a % 10000000000000ULL, places).substr(0, places);
  if ((b & 0x40) != 0) {  // seconds of 59.95 and up, after any minutes
    decimals = Digits(a % 61, 2) + "599" + static_cast<char>('5' + a % 5) + Digits(a % 1000, (b >> 20) % 4);
  }
  Check(sign + Digits(degrees, 1) + (places > 0 || (b & 0x80) != 0 ? "." : "") + decimals);
  const std::uint64_t minutes = (b >> 8) % 100;
  const std::uint64_t seconds = (b >> 16) % 100;
  const std::string tail = decimals.substr(0, (b >> 24) % 5);
  const std::string mps = sign + Digits(degrees, 1) + "/" + Digits(minutes, 1 + (b & 0x100) / 0x100) + "/" +
                          Digits(seconds, 1 + (b & 0x200) / 0x200) + (tail.empty() && (b & 0x80) == 0 ? "" : ".") + tail;
  Check(mps);
  Check(mps + ((b & 0x400) != 0 ? ",1/2/3" : "&,1"));
  return 0;
}
