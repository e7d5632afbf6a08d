// The converters of single fields of Garmin records. An encoder returns the
// field's bytes in a PacketBuffer (Data[0..], Size = byte count); a decoder
// reads Data[0..] of the slice it is given and ignores Size, except the text
// decoder. Numbers are little-endian. None of them fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "garmin/packet.h"

namespace tess::garmin {

PacketBuffer EncodeByte(std::uint8_t value);
std::uint8_t DecodeByte(const PacketBuffer& field);

PacketBuffer EncodeInt16(std::int16_t value);
std::int16_t DecodeInt16(const PacketBuffer& field);

PacketBuffer EncodeInt32(std::int32_t value);
std::int32_t DecodeInt32(const PacketBuffer& field);

// Unsigned 16-bit field held as a double. From 65536 on the value is first
// rounded (halves to even) and reduced modulo 65536; otherwise the low 16
// bits of floor(value) in two's complement are written (-1 gives FF FF).
PacketBuffer EncodeWord(double value);
double DecodeWord(const PacketBuffer& field);  // 0..65535

// Unsigned 32-bit field held as a double: floor(value) modulo 2^32
// (4294967296 gives 00 00 00 00, -1 gives FF FF FF FF).
PacketBuffer EncodeLongword(double value);
double DecodeLongword(const PacketBuffer& field);  // 0..4294967295

// true is FF, false 00; any non-zero byte reads as true.
PacketBuffer EncodeBoolean(bool value);
bool DecodeBoolean(const PacketBuffer& field);

// IEEE 754 single precision.
PacketBuffer EncodeFloat(float value);
float DecodeFloat(const PacketBuffer& field);

struct Position {
  double lat = 0;  // degrees
  double lon = 0;  // degrees
};

// Two signed 32-bit semicircle counts (angle x 2^31 / 180, halves to even),
// latitude first. A count that does not fit 32 bits wraps around the circle,
// so +180 degrees is stored as -180 degrees, the same meridian.
PacketBuffer EncodePosition(double lat, double lon);
Position DecodePosition(const PacketBuffer& field);

// Shift_JIS bytes of the UTF-8 text followed by one 0x00. A text of 256
// characters or more gives the empty text (00, Size 1); a shorter text whose
// bytes would not fit 255 is cut after the last whole character that fits.
PacketBuffer EncodeText(std::string_view text);
// Data[0..Size-1] as Shift_JIS: a lead byte (81-9F, E0-FC) is joined with the
// byte after it. A 0x00 byte becomes U+0000 (callers strip it); a unit that
// does not decode becomes U+FFFD.
std::string DecodeText(const PacketBuffer& field);

}  // namespace tess::garmin
