// Numbers and texts read from files and the clipboard: the numeric prefix,
// the number forms of what it reads, the CP932 codec in both directions, and
// the quoted text of a field, whose view must be the text wherever it is one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/chars.h"
#include "text/codec.h"
#include "text/number_text.h"
#include "text/numeric.h"
#include "text/quoted_field.h"

using namespace tess::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const double value = NumericPrefix(input);
  (void)ToInt8(value);
  (void)ToUInt16(value);
  (void)ToInt32(value);
  (void)ToUInt32(value);
  const std::string general = GeneralNumber(value);
  // The general form reads back as the same number to 15 digits.
  if (std::isfinite(value) && GeneralNumber(NumericPrefix(general)) != general) std::abort();
  (void)GeneralSingle(static_cast<float>(value));
  (void)DigitPattern(value, size > 0 && data[0] % 2 ? "00.0" : "0000");

  // Bytes as CP932: every unit of one or two bytes gives one character, and
  // what was decoded encodes again.
  const std::string decoded = FromCp932(input);
  if (CharCount(decoded) > size) std::abort();
  (void)ToCp932String(decoded);
  (void)FixedWidth(decoded, size % 64);
  (void)ToCp932(input);  // the input as (possibly broken) UTF-8

  for (const bool withEquals : {false, true}) {
    const std::optional<std::string_view> inPlace = QuotedTextInPlace(input, withEquals);
    if (inPlace && *inPlace != QuotedText(input, withEquals)) std::abort();
  }
  return 0;
}
