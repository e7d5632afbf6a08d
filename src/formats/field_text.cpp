/*
 * Turns field texts into range-checked numbers, and stored values into field texts. On a misfit a
 * FieldReader returns 0 and clears ok_, which nothing sets again, so one reader serves one record:
 * read its fields, then ask ok() before storing. The Set functions replace what the caller's
 * string held.
 */
#include "formats/field_text.h"

#include "formats/record_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

// The 0 returned for a misfit looks like a real 0; only ok_ tells them apart.
template <typename T>
T FieldReader::Checked(std::optional<T> value) {
  if (!value) {
    ok_ = false;
    return T{};
  }
  return *value;
}

std::uint8_t FieldReader::Byte(std::string_view text, std::optional<std::uint8_t> ifEmpty) {
  // ifEmpty skips the range check. Without it an empty text reads as 0, which fits.
  if (text.empty() && ifEmpty) return *ifEmpty;
  return Checked(text::ToUInt8(text::NumericPrefix(text)));
}

std::uint16_t FieldReader::Word(std::string_view text, std::optional<std::uint16_t> ifEmpty) {
  if (text.empty() && ifEmpty) return *ifEmpty;
  return Checked(text::ToUInt16(text::NumericPrefix(text)));
}

std::int16_t FieldReader::Int16(std::string_view text, std::optional<std::int16_t> ifEmpty) {
  if (text.empty() && ifEmpty) return *ifEmpty;
  const std::optional<std::int32_t> v = text::ToInt32(text::NumericPrefix(text));
  // The range is tested before the cut to 16 bits, which would quietly turn 70000 into 4464.
  if (!v || *v < -32768 || *v > 65535) return Checked(std::optional<std::int16_t>{});
  // The low 16 bits read as signed: 40000 becomes 40000 - 65536 = -25536, while -5 stays -5.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(*v & 0xFFFF));
}

std::int32_t FieldReader::Int32(std::string_view text) {
  return Checked(text::ToInt32(text::NumericPrefix(text)));
}

std::int32_t FieldReader::Count(std::string_view text) {
  // Stricter than Int32: "12abc" fails here, where Int32 takes 12. Negative numbers are refused
  // here because ToInt32 would let them through.
  const std::optional<double> value = text::WholeNumber(text);
  if (!value || *value < 0) {
    ok_ = false;
    return 0;
  }
  return Checked(text::ToInt32(*value));
}

float FieldReader::Single(std::string_view text, std::optional<float> ifEmpty) {
  if (text.empty() && ifEmpty) return *ifEmpty;
  const double value = text::NumericPrefix(text);
  // Tested as a double, because converting a value beyond float's range, such as 1e39, is
  // undefined.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    ok_ = false;
    return 0;
  }
  return static_cast<float>(value);
}

double FieldReader::Double(std::string_view text) { return Finite(text::NumericPrefix(text)); }

double FieldReader::Finite(double value) {
  if (!std::isfinite(value)) {
    ok_ = false;
    return 0;
  }
  return value;
}

std::optional<std::int32_t> StoreIndex(std::int32_t position, std::int32_t last) {
  // Tested first, as -1 would otherwise end as nullopt like 0. With last = 7, kAppend gives 8, and
  // position 12 gives 12: it is not held against last.
  if (position == kAppend) return last + 1;
  if (position > 0) return position;
  return std::nullopt;
}

std::string FixedText(std::string_view stored, std::size_t width) {
  std::string out;
  SetFixedText(out, stored, width);
  return out;
}

void SetFixedText(std::string& field, std::string_view stored, std::size_t width) {
  field.clear();
  text::AppendFixedWidth(field, stored, width);
  // Goes on past the first NUL, so "AB", NUL, "CD" shows as "AB CD" at the same width.
  for (char& c : field) {
    if (c == '\0') c = ' ';
  }
}

void SetIntegerText(std::string& field, std::int64_t value) {
  field.clear();
  text::AppendInteger(field, value);
}

void SetSingleText(std::string& field, float value) {
  field.clear();
  text::AppendGeneralSingle(field, value);
}

std::string NulTerminated(std::string_view text, std::size_t width) {
  std::string withNul(text);
  withNul += '\0';
  return text::FixedWidth(withNul, width);
}

void SetUpperText(std::string& field, std::string_view text) {
  field.assign(text);
  text::UpperCaseInPlace(field);
}

void SetUpperFixedText(std::string& field, std::string_view text, std::size_t width, bool nulTerminated) {
  field.clear();
  // A text and its NUL are fitted as one: the NUL of a text that fills the
  // width is cut off. Identifiers and comments are short, so they are joined
  // on the stack.
  std::array<char, 128> joined;
  if (!nulTerminated) {
    text::AppendFixedWidth(field, text, width);
  } else if (text.size() < joined.size()) {
    // The size test leaves room for the NUL: 127 bytes and it fill the array exactly, and 128
    // bytes take the allocating branch.
    std::copy(text.begin(), text.end(), joined.begin());
    joined[text.size()] = '\0';
    text::AppendFixedWidth(field, std::string_view(joined.data(), text.size() + 1), width);
  } else {
    field = NulTerminated(text, width);
  }
  // Case changes no byte into or out of a character's trail, so the text is
  // cut where its upper case would be.
  text::UpperCaseInPlace(field);
}

}  // namespace tess::formats
