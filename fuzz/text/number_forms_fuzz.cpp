// The number forms have a fast path (integer arithmetic on the binary value)
// and the general formatter behind it; both must give the same text for every
// value, and the integer conversions the same integers as rounding first. The
// input is taken as the bits of a double, and as a text whose numeric prefix
// is the value, so that both odd bit patterns and the decimal values files
// carry are covered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "text/number_text.h"
#include "text/numeric.h"

using namespace tess::text;

namespace {

// The integer conversions take whole numbers in range as they are; every
// value must convert as rounding it halves to even and then fitting it does.
template <typename Int>
void CheckInteger(double value, std::optional<Int> (*convert)(double)) {
  const double r = RoundHalfEven(value);
  const bool fits = r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
                    r <= static_cast<double>(std::numeric_limits<Int>::max());
  const std::optional<Int> want = fits ? std::optional<Int>(static_cast<Int>(r)) : std::nullopt;
  if (convert(value) != want) std::abort();
}

void CheckPaths(double value) {
  CheckInteger<std::int8_t>(value, ToInt8);
  CheckInteger<std::uint8_t>(value, ToUInt8);
  CheckInteger<std::int16_t>(value, ToInt16);
  CheckInteger<std::uint16_t>(value, ToUInt16);
  CheckInteger<std::int32_t>(value, ToInt32);
  CheckInteger<std::uint32_t>(value, ToUInt32);
  if (GeneralNumber(value) != GeneralNumberReference(value)) std::abort();
  const auto single = static_cast<float>(value);
  if (GeneralSingle(single) != GeneralSingleReference(single)) std::abort();
  // The value of the general form without its text, bit for bit.
  const double read = NumericPrefix(GeneralNumber(value));
  const double direct = GeneralValue(value);
  if (std::memcmp(&read, &direct, sizeof read) != 0) std::abort();
  for (std::string_view pattern : {"0", "00", "0000", "00.0", "0.00", "00000", "0.000000"})
    if (DigitPattern(value, pattern) != DigitPatternReference(value, pattern)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(double)) {
    double bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    CheckPaths(bits);
  }
  CheckPaths(NumericPrefix(std::string_view(reinterpret_cast<const char*>(data), size)));
  return 0;
}
