// Reading and writing the single fields of text records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess::formats {

// Reads field texts as numbers (their numeric prefix, 0 without one) and
// remembers whether any did not fit its field, so that a record is either
// stored whole or not at all. An empty text takes ifEmpty where one is given.
class FieldReader {
 public:
  std::uint8_t Byte(std::string_view text, std::optional<std::uint8_t> ifEmpty = {});
  std::uint16_t Word(std::string_view text, std::optional<std::uint16_t> ifEmpty = {});
  // A signed 16-bit field: -32768 .. 65535, the upper half read as its
  // two's complement (65535 is -1), so either way of writing it is taken.
  std::int16_t Int16(std::string_view text, std::optional<std::int16_t> ifEmpty = {});
  std::int32_t Int32(std::string_view text);
  // A count: a whole text that is a number, 0 .. 2^31 - 1.
  std::int32_t Count(std::string_view text);
  float Single(std::string_view text, std::optional<float> ifEmpty = {});
  double Double(std::string_view text);
  // A number already read, taken as Double takes the number of its text.
  double Finite(double value);

  bool ok() const { return ok_; }

 private:
  template <typename T>
  T Checked(std::optional<T> value);
  bool ok_ = true;
};

// The index a store uses for position: the one after last for kAppend (-1),
// the position itself when it is positive, none otherwise.
std::optional<std::int32_t> StoreIndex(std::int32_t position, std::int32_t last);

// A fixed-width text at its full width, every NUL shown as a space.
std::string FixedText(std::string_view stored, std::size_t width);

// The texts of a record that a writer reuses, each written into the kept
// room of its field: field = std::to_string(value), GeneralSingle(value),
// FixedText(stored, width).
void SetIntegerText(std::string& field, std::int64_t value);
void SetSingleText(std::string& field, float value);
void SetFixedText(std::string& field, std::string_view stored, std::size_t width);

// text followed by one NUL, fitted to width: how the fixed-width layouts
// mark the end of a shorter identifier or comment.
std::string NulTerminated(std::string_view text, std::size_t width);
// FixedWidth(UpperCase(text), width), or NulTerminated(UpperCase(text), width)
// when nulTerminated, made in the kept room of field.
void SetUpperFixedText(std::string& field, std::string_view text, std::size_t width, bool nulTerminated);
// UpperCase(text), made in the kept room of field.
void SetUpperText(std::string& field, std::string_view text);

}  // namespace tess::formats
