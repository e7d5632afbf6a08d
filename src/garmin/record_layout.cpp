/*
 * Byte-level helpers for the two table walkers. When decoding, TerminatorAt finds where a variable
 * text ends and FieldBytes copies the field out; when encoding, FitText shortens a text that would
 * overrun the payload, using WholeCharBytes to avoid splitting a character.
 */
#include "garmin/record_layout.h"

#include <algorithm>

#include "text/codec.h"

namespace tess::garmin::layout {

int WholeCharBytes(const PacketBuffer& text, int n) {
  const auto size = static_cast<std::size_t>(std::clamp<int>(text.Size, 0, static_cast<int>(text.Data.size())));
  return static_cast<int>(text::WholeCp932Prefix({text.Data.data(), size}, static_cast<std::size_t>(std::max(n, 0))));
}

PacketBuffer FieldBytes(const PacketBuffer& payload, int offset, int length) {
  PacketBuffer out;
  const int size = std::max<int>(payload.Size, 0);
  for (int k = 0; k < length; ++k) {
    const int at = offset + k;
    if (at < 0 || at >= size || at >= static_cast<int>(payload.Data.size())) break;
    out.Data[static_cast<std::size_t>(k)] = payload.Data[static_cast<std::size_t>(at)];
  }
  // Size is the length asked for even when the payload ran out, so the converter sees a full-width
  // field with zeros at its end.
  out.Size = static_cast<std::int16_t>(std::max(length, 0));
  return out;
}

int TerminatorAt(const PacketBuffer& payload, int offset) {
  const int size = std::min<int>(std::max<int>(payload.Size, 0), static_cast<int>(payload.Data.size()));
  // Returning offset itself gives the decoder a length of 0, not a negative one.
  if (offset >= size) return offset;
  for (int i = offset; i < size; ++i) {
    if (payload.Data[static_cast<std::size_t>(i)] == 0) return i;
  }
  return size;
}

// At offset 250, 10 characters of one byte plus terminator would end at 261; room is 4, so 4 bytes
// and the terminator remain, ending at 255. At offset 255 not even the terminator fits, and Size
// becomes 0.
PacketBuffer FitText(PacketBuffer text, int offset) {
  if (offset + text.Size <= kMaxPayload) return text;
  // The text's bytes without the terminator, cut after a whole character.
  const int room = std::max(kMaxPayload - offset - 1, 0);
  PacketBuffer body = text;
  body.Size = static_cast<std::int16_t>(std::max(text.Size - 1, 0));
  const int keep = WholeCharBytes(body, room);
  for (int i = keep; i < static_cast<int>(text.Data.size()); ++i) text.Data[static_cast<std::size_t>(i)] = 0;
  text.Size = static_cast<std::int16_t>(offset + keep + 1 <= kMaxPayload ? keep + 1 : 0);
  return text;
}

}  // namespace tess::garmin::layout
