#include "proatlas/mps_degrees.h"

#include <cstdint>
#include <optional>

#include "geo/degree_text.h"
#include "text/number_text.h"
#include "text/powers_of_ten.h"

namespace tess::proatlas {
namespace {

// At most this many digits of degrees, and of decimals: the value then has at
// most fifteen significant digits, so its digits are the shortest decimal of
// the double it reads as, and the seconds below stay exact in a double.
constexpr std::size_t kMaxWholeDigits = 9;
constexpr std::size_t kMaxFractionDigits = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitAt(std::string_view digits, std::size_t i) { return i < digits.size() ? digits[i] - '0' : 0; }

// Reads up to max digits (at least one, at most nine) from text at i into value.
bool ReadDigits(std::string_view text, std::size_t& i, std::size_t max, std::uint32_t& value) {
  const std::size_t from = i;
  value = 0;
  while (i < text.size() && IsDigit(text[i]) && i - from < max) value = value * 10 + static_cast<unsigned>(text[i++] - '0');
  return i > from;
}

// An optional "-" and then up to max digits (at least one) of whole degrees.
bool ReadSignedWhole(std::string_view text, std::size_t& i, std::size_t max, bool& negative, std::uint32_t& whole) {
  negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  return ReadDigits(text, i, max, whole);
}

// A degree text is made in a small buffer and appended at once: one append
// for the whole text instead of one for each piece of it.
class DegreeText {
 public:
  void Put(char c) { text_[size_++] = c; }
  // Exactly N digits of v (below 10^N), written in place from the last.
  template <std::size_t N>
  void PutFixed(std::uint32_t v) {
    for (std::size_t i = N; i-- > 0; v /= 10) text_[size_ + i] = static_cast<char>('0' + v % 10);
    size_ += N;
  }
  // The digits of v, at least minDigits of them (at most ten): up to four
  // digits, as degrees, minutes and seconds mostly have, in place at once.
  void PutWhole(std::uint32_t v, std::size_t minDigits) {
    if (minDigits <= 1 && v < 10) return PutFixed<1>(v);
    if (minDigits <= 2 && v < 100) return PutFixed<2>(v);
    if (minDigits <= 3 && v < 1000) return PutFixed<3>(v);
    if (minDigits <= 4 && v < 10000) return PutFixed<4>(v);
    char digits[10];
    std::size_t n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < minDigits) digits[n++] = '0';
    while (n > 0) text_[size_++] = digits[--n];
  }
  // The degrees as written: a minus sign only before degrees other than 0 (a
  // "-0" would be written as "0" or read as 0 by the general path).
  void PutDegrees(bool negative, std::uint32_t whole) {
    if (negative) Put('-');
    PutWhole(whole, 1);
  }
  void AppendTo(std::string& out) const { out.append(text_, size_); }

 private:
  // A sign, nine digits of degrees and the longest minutes and seconds fit many times over.
  char text_[64];
  std::size_t size_ = 0;
};

// A "DMS" text of the plain shape: an optional "-", 1-9 digits, and
// optionally "." with up to six digits (trailing zeros dropped).
struct PlainDms {
  bool negative = false;
  std::uint32_t whole = 0;
  std::string_view fraction;
};

std::optional<PlainDms> ReadPlainDms(std::string_view text) {
  PlainDms v;
  std::size_t i = 0;
  if (!ReadSignedWhole(text, i, kMaxWholeDigits, v.negative, v.whole)) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const std::size_t from = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    v.fraction = text.substr(from, i - from);
  }
  if (i != text.size()) return std::nullopt;
  while (!v.fraction.empty() && v.fraction.back() == '0') v.fraction.remove_suffix(1);
  if (v.fraction.size() > kMaxFractionDigits || (v.negative && v.whole == 0)) return std::nullopt;
  return v;
}

// The minutes are the first two decimals, the seconds the next two with the
// rest as their decimals.
int Minutes(const PlainDms& v) { return DigitAt(v.fraction, 0) * 10 + DigitAt(v.fraction, 1); }

// The seconds in tenths, rounded half away from zero on the next digit; nullopt when
// they round up to a whole minute, which carries into the minutes.
std::optional<int> TenthsOfSeconds(const PlainDms& v) {
  const std::string_view f = v.fraction;
  const int tenths = DigitAt(f, 2) * 100 + DigitAt(f, 3) * 10 + DigitAt(f, 4) + (DigitAt(f, 5) >= 5 ? 1 : 0);
  const bool sixtyWritten = DigitAt(f, 2) * 10 + DigitAt(f, 3) >= 60;  // such seconds are written as they are
  if (!sixtyWritten && tenths >= 600) return std::nullopt;
  return tenths;
}

// The parts as the exact split of the decimals gives them: whole minutes, and
// the rest as seconds of one rounding.
double DecimalOf(const PlainDms& v) {
  const auto n = v.fraction.size();
  std::uint64_t f = 0;
  for (const char c : v.fraction) f = f * 10 + static_cast<unsigned>(c - '0');
  const std::uint64_t one = text::kPow10[n];
  const std::uint64_t scaled = f * 100;
  const auto m = static_cast<double>(scaled / one);
  const double s = n == 0 ? 0.0 : static_cast<double>((scaled % one) * 100) / text::kExactPowers[n];
  const double d = v.negative ? -static_cast<double>(v.whole) : static_cast<double>(v.whole);
  return text::GeneralValue(d + m / 60 + s / 3600);
}

// An "MPS" text of the plain shape: an optional "-", 1-9 digits of degrees,
// "/", 1-2 digits of minutes, "/", 1-2 digits of seconds and optionally "."
// with up to three decimals.
struct PlainMps {
  bool negative = false;
  std::uint32_t whole = 0;
  std::uint32_t minutes = 0;
  std::uint32_t seconds = 0;
  std::string_view decimals;
};

// The plain shape that text opens with, i set after it.
std::optional<PlainMps> ReadPlainMpsPrefix(std::string_view text, std::size_t& i) {
  PlainMps v;
  i = 0;
  if (!ReadSignedWhole(text, i, kMaxWholeDigits, v.negative, v.whole) || i == text.size() || text[i] != '/')
    return std::nullopt;
  ++i;
  if (!ReadDigits(text, i, 2, v.minutes) || i == text.size() || text[i] != '/') return std::nullopt;
  ++i;
  if (!ReadDigits(text, i, 2, v.seconds)) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const std::size_t from = ++i;
    while (i < text.size() && IsDigit(text[i]) && i - from < 3) ++i;
    v.decimals = text.substr(from, i - from);
  }
  if (v.negative && v.whole == 0) return std::nullopt;
  return v;
}

std::optional<PlainMps> ReadPlainMps(std::string_view text) {
  std::size_t end = 0;
  const std::optional<PlainMps> v = ReadPlainMpsPrefix(text, end);
  return v && end == text.size() ? v : std::nullopt;
}

// The DMS text of v appended to out; false, with nothing appended, when its
// seconds below 60 round up to 60 and carry into the minutes (left to the
// general path).
bool AppendDmsOf(std::string& out, const PlainMps& v) {
  // Hundredths of seconds, rounded half away from zero on the thousandths.
  const std::string_view d = v.decimals;
  const std::uint32_t hundredths =
      v.seconds * 100 + static_cast<std::uint32_t>(DigitAt(d, 0) * 10 + DigitAt(d, 1) + (DigitAt(d, 2) >= 5 ? 1 : 0));
  if (v.seconds < 60 && hundredths >= 6000) return false;
  DegreeText text;
  text.PutDegrees(v.negative, v.whole);
  text.Put('.');
  text.PutWhole(v.minutes, 2);
  text.PutWhole(hundredths, 4);
  text.AppendTo(out);
  return true;
}

}  // namespace

void AppendMpsDegrees(std::string& out, std::string_view value, std::string_view notation) {
  const std::optional<PlainDms> v = notation == "DMS" ? ReadPlainDms(value) : std::nullopt;
  const std::optional<int> tenths = v ? TenthsOfSeconds(*v) : std::nullopt;
  if (!tenths) {
    out += geo::ConvertDegreeText(value, notation, "MPS");
    return;
  }
  DegreeText text;
  text.PutDegrees(v->negative, v->whole);
  text.Put('/');
  text.PutWhole(static_cast<std::uint32_t>(Minutes(*v)), 2);
  text.Put('/');
  text.PutWhole(static_cast<std::uint32_t>(*tenths / 10), 2);
  text.Put('.');
  text.Put(static_cast<char>('0' + *tenths % 10));
  text.AppendTo(out);
}

bool AppendPlainDmsFromMps(std::string& out, std::string_view mps) {
  const std::optional<PlainMps> v = ReadPlainMps(mps);
  return v && AppendDmsOf(out, *v);
}

bool AppendPlainDmsFromMpsPart(std::string& out, std::string_view text, std::size_t& n) {
  const std::optional<PlainMps> v = ReadPlainMpsPrefix(text, n);
  return v && (n == text.size() || text[n] == ',') && AppendDmsOf(out, *v);
}

void AppendDmsFromMps(std::string& out, std::string_view mps) {
  if (!AppendPlainDmsFromMps(out, mps)) out += geo::ConvertDegreeText(mps, "MPS", "DMS");
}

double DecimalDegrees(std::string_view value, std::string_view notation) {
  const std::optional<PlainDms> v = notation == "DMS" ? ReadPlainDms(value) : std::nullopt;
  return v ? DecimalOf(*v) : geo::DegreeValue(value, notation);
}

}  // namespace tess::proatlas
