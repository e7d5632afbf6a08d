// The units of the Garmin serial link: one packet (a payload or a whole
// received frame) and the group of frames read after one send, with the
// helpers that cut payloads apart and put them together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tess::garmin {

// Size of a PacketBuffer after a receive that timed out, and Count of a
// PacketGroup whose read ended in a time-out.
inline constexpr std::int16_t kTimedOut = -9;

// Size of a PacketBuffer, and Count of a PacketGroup, whose wait was broken
// off because AbortFlag was raised during it (Cancel).
inline constexpr std::int16_t kBrokenOff = -1;

// The data area of a payload: what the field helpers and encoders work in.
inline constexpr std::size_t kPacketCapacity = 256;
// A whole received frame with the longest payload: DLE, id, size, 255 bytes,
// checksum, DLE, ETX.
inline constexpr std::size_t kFrameCapacity = 3 + 255 + 3;

struct PacketBuffer {
  std::array<std::uint8_t, kFrameCapacity> Data{};
  // Number of valid bytes in Data (a payload 0..256, a frame 6..261), or kTimedOut / kBrokenOff.
  std::int16_t Size = 0;
};

// Slot 0 is never filled; frames go to slots 1..5 in arrival order.
inline constexpr std::size_t kGroupSlots = 6;

struct PacketGroup {
  std::array<PacketBuffer, kGroupSlots> Frames{};
  // Number of frames stored (1..5), or kTimedOut.
  std::int16_t Count = 0;
};

// The payload of a received frame (DLE, id, size, payload...): the size byte
// says how many bytes follow it.
PacketBuffer PayloadOf(const PacketBuffer& frame);

// length bytes (at most 256) of packet from offset on; bytes past its end read as 0.
PacketBuffer SliceOf(const PacketBuffer& packet, int offset, int length);

// Copies src's bytes to dest at offset; dest.Size becomes at least
// offset + src.Size (also for an empty src). Bytes that would land past the
// 256-byte area are dropped.
void PlaceAt(PacketBuffer& dest, int offset, const PacketBuffer& src);

// Size 0 and every byte 0.
void ClearPacket(PacketBuffer& packet);

// A packet holding the given bytes (at most a whole frame's are kept).
PacketBuffer PacketOf(std::span<const std::uint8_t> bytes);
// The valid bytes of a packet (none for a negative Size).
std::vector<std::uint8_t> BytesOf(const PacketBuffer& packet);

}  // namespace tess::garmin
