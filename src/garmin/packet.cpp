#include "garmin/packet.h"

#include <algorithm>

namespace tess::garmin {

namespace {

constexpr int kCapacity = static_cast<int>(kPacketCapacity);
constexpr int kWhole = static_cast<int>(kFrameCapacity);

}  // namespace

PacketBuffer PayloadOf(const PacketBuffer& frame) {
  // Data[2] is at most 255, so 3 + size never passes the end of a frame.
  return SliceOf(frame, 3, frame.Data[2]);
}

PacketBuffer SliceOf(const PacketBuffer& packet, int offset, int length) {
  PacketBuffer out;
  length = std::clamp(length, 0, kCapacity);
  for (int k = 0; k < length; ++k) {
    const std::int64_t from = std::int64_t{offset} + k;  // no overflow near the int limits
    if (from >= 0 && from < kWhole) out.Data[static_cast<std::size_t>(k)] = packet.Data[static_cast<std::size_t>(from)];
  }
  out.Size = static_cast<std::int16_t>(length);
  return out;
}

void PlaceAt(PacketBuffer& dest, int offset, const PacketBuffer& src) {
  if (offset < 0) return;
  // An empty source still stretches dest to its offset, as a field of no bytes
  // placed there would.
  const int end = static_cast<int>(std::min<std::int64_t>(std::int64_t{offset} + std::max<int>(src.Size, 0), kCapacity));
  for (int at = offset; at < end; ++at) {
    dest.Data[static_cast<std::size_t>(at)] = src.Data[static_cast<std::size_t>(at - offset)];
  }
  if (end > dest.Size) dest.Size = static_cast<std::int16_t>(end);
}

void ClearPacket(PacketBuffer& packet) {
  packet.Data.fill(0);
  packet.Size = 0;
}

PacketBuffer PacketOf(std::span<const std::uint8_t> bytes) {
  PacketBuffer out;
  const std::size_t n = std::min(bytes.size(), kFrameCapacity);
  std::copy_n(bytes.begin(), n, out.Data.begin());
  out.Size = static_cast<std::int16_t>(n);
  return out;
}

std::vector<std::uint8_t> BytesOf(const PacketBuffer& packet) {
  if (packet.Size <= 0) return {};
  const auto n = std::min(static_cast<std::size_t>(packet.Size), kFrameCapacity);
  return {packet.Data.begin(), packet.Data.begin() + static_cast<std::ptrdiff_t>(n)};
}

}  // namespace tess::garmin
