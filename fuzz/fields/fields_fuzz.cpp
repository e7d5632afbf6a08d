// Received payloads are outside input: every decoder and the slicing helpers
// must take any bytes, and a decoded text must encode back into one field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "garmin/fields.h"
#include "garmin/packet.h"

using namespace tess::garmin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const PacketBuffer packet = PacketOf(std::span<const std::uint8_t>(data, size));
  // The first two bytes choose a slice, as a record layout would.
  const int offset = size > 0 ? data[0] : 0;
  const int length = size > 1 ? data[1] : 0;
  const PacketBuffer slice = SliceOf(packet, offset, length);
  const PacketBuffer payload = PayloadOf(packet);
  if (payload.Size != packet.Data[2]) std::abort();

  (void)DecodeByte(slice);
  (void)DecodeInt16(slice);
  (void)DecodeInt32(slice);
  (void)DecodeWord(slice);
  (void)DecodeLongword(slice);
  (void)DecodeBoolean(slice);
  (void)DecodeFloat(slice);
  const Position position = DecodePosition(slice);
  const PacketBuffer again = EncodePosition(position.lat, position.lon);
  // Decoded positions are exact multiples of a semicircle: they encode back to the same bytes.
  for (int i = 0; i < 8; ++i) {
    if (again.Data[static_cast<std::size_t>(i)] != slice.Data[static_cast<std::size_t>(i)]) std::abort();
  }

  for (const PacketBuffer& p : {packet, slice, payload}) {
    const PacketBuffer text = EncodeText(DecodeText(p));
    if (text.Size < 1 || text.Size > 256 || text.Data[static_cast<std::size_t>(text.Size - 1)] != 0) std::abort();
  }

  PacketBuffer built;
  PlaceAt(built, offset, payload);
  if (built.Size > 256) std::abort();
  return 0;
}
