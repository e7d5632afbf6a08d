#include "garmin/fields.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <vector>

#include "text/chars.h"
#include "text/codec.h"
#include "text/numeric.h"

namespace tess::garmin {

namespace {

constexpr double kTwo16 = 65536.0;
constexpr double kTwo32 = 4294967296.0;
constexpr double kTwo31 = 2147483648.0;  // semicircles in 180 degrees
constexpr std::size_t kMaxTextChars = 255;   // a text of 256 characters or more is dropped
constexpr std::size_t kMaxTextBytes = 255;   // room for the bytes before the 0x00

// The low `size` bytes of value, low byte first.
PacketBuffer LittleEndian(std::uint32_t value, int size) {
  PacketBuffer out;
  for (int i = 0; i < size; ++i) out.Data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  out.Size = static_cast<std::int16_t>(size);
  return out;
}

std::uint32_t ReadLittleEndian(const PacketBuffer& field, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | field.Data[static_cast<std::size_t>(i)];
  return value;
}

// floor(value) reduced modulo `modulus` into 0..modulus-1; NaN and infinities give 0.
std::uint32_t FloorModulo(double value, double modulus) {
  if (!std::isfinite(value)) return 0;
  double r = std::fmod(std::floor(value), modulus);  // exact
  if (r < 0) r += modulus;
  return static_cast<std::uint32_t>(r);
}

// An angle as a semicircle count, halves to even, wrapped onto the signed
// 32-bit circle (2^31, which is +180 degrees, becomes -2^31, -180 degrees).
std::int32_t Semicircles(double degrees) {
  // angle x 2^31 is exact, so the count is rounded once, by the division; a
  // premultiplied 2^31 / 180 would round twice and can move a count that lies
  // just below a half onto it.
  const double count = text::RoundHalfEven(degrees * kTwo31 / 180.0);
  return static_cast<std::int32_t>(FloorModulo(count, kTwo32));
}

}  // namespace

PacketBuffer EncodeByte(std::uint8_t value) { return LittleEndian(value, 1); }
std::uint8_t DecodeByte(const PacketBuffer& field) { return field.Data[0]; }

PacketBuffer EncodeInt16(std::int16_t value) { return LittleEndian(static_cast<std::uint16_t>(value), 2); }
std::int16_t DecodeInt16(const PacketBuffer& field) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadLittleEndian(field, 2)));
}

PacketBuffer EncodeInt32(std::int32_t value) { return LittleEndian(static_cast<std::uint32_t>(value), 4); }
std::int32_t DecodeInt32(const PacketBuffer& field) { return static_cast<std::int32_t>(ReadLittleEndian(field, 4)); }

PacketBuffer EncodeWord(double value) {
  if (value >= kTwo16) value = text::RoundHalfEven(value);
  return LittleEndian(FloorModulo(value, kTwo16), 2);
}
double DecodeWord(const PacketBuffer& field) { return ReadLittleEndian(field, 2); }

PacketBuffer EncodeLongword(double value) { return LittleEndian(FloorModulo(value, kTwo32), 4); }
double DecodeLongword(const PacketBuffer& field) { return ReadLittleEndian(field, 4); }

PacketBuffer EncodeBoolean(bool value) { return EncodeByte(value ? 0xFF : 0x00); }
bool DecodeBoolean(const PacketBuffer& field) { return field.Data[0] != 0; }

PacketBuffer EncodeFloat(float value) { return LittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
float DecodeFloat(const PacketBuffer& field) { return std::bit_cast<float>(ReadLittleEndian(field, 4)); }

PacketBuffer EncodePosition(double lat, double lon) {
  PacketBuffer out = EncodeInt32(Semicircles(lat));
  PlaceAt(out, 4, EncodeInt32(Semicircles(lon)));
  return out;
}

Position DecodePosition(const PacketBuffer& field) {
  // count x 180 is exact and 2^31 a power of two: the degrees are exact.
  return {DecodeInt32(field) * 180.0 / kTwo31, DecodeInt32(SliceOf(field, 4, 4)) * 180.0 / kTwo31};
}

PacketBuffer EncodeText(std::string_view text) {
  PacketBuffer out;
  out.Size = 1;  // the empty text: one 0x00
  if (text::CharCount(text) > kMaxTextChars) return out;
  const std::vector<std::uint8_t> bytes = text::ToCp932(text);
  const std::size_t n = text::WholeCp932Prefix(bytes, kMaxTextBytes);
  std::copy_n(bytes.begin(), n, out.Data.begin());
  out.Data[n] = 0x00;
  out.Size = static_cast<std::int16_t>(n + 1);
  return out;
}

std::string DecodeText(const PacketBuffer& field) {
  const auto size = static_cast<std::size_t>(std::clamp<int>(field.Size, 0, static_cast<int>(kPacketCapacity)));
  return text::FromCp932(std::span<const std::uint8_t>(field.Data.data(), size));
}

}  // namespace tess::garmin
