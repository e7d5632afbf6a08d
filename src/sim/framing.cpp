/*
 * Turns packets into wire bytes and wire bytes back into frames. EncodeFrame builds size, payload
 * and checksum first and doubles the DLEs last; FrameParser undoes this one byte at a time and
 * uses the same Checksum to judge the result. A closed frame with a wrong size or checksum is
 * still handed out, with checksumOk false, so the caller can refuse it.
 */
#include "sim/framing.h"

namespace tess::sim {

// Makes id, size, payload and checksum add up to 0 modulo 256. For id 0xFE and an empty payload
// the sum is 0xFE and the result 0x02; the outer mask turns 256 into 0 when the sum is already a
// multiple of 256.
std::uint8_t Checksum(std::uint8_t pid, std::span<const std::uint8_t> payload) {
  unsigned sum = pid + static_cast<unsigned>(payload.size());
  for (std::uint8_t b : payload) sum += b;
  return static_cast<std::uint8_t>((256u - (sum & 0xFFu)) & 0xFFu);
}

std::vector<std::uint8_t> EncodeFrame(const Packet& packet, std::optional<std::size_t> corruptAt) {
  std::vector<std::uint8_t> body;
  // The size field is one byte, so a payload must not exceed 255 bytes or the size would wrap.
  body.push_back(static_cast<std::uint8_t>(packet.payload.size()));
  body.insert(body.end(), packet.payload.begin(), packet.payload.end());
  body.push_back(Checksum(packet.pid, packet.payload));
  if (corruptAt) {
    // The modulo keeps the position inside the payload and the 1 skips the size byte: corruptAt 10
    // with 4 payload bytes gives 1 + 2 = 3. The flip comes before the stuffing, so a byte that
    // turns into a DLE is still doubled and the frame stays well formed.
    std::size_t at = packet.payload.empty() ? body.size() - 1 : 1 + (*corruptAt % packet.payload.size());
    body[at] ^= 0x5A;
  }
  std::vector<std::uint8_t> wire{kDle, packet.pid};
  for (std::uint8_t b : body) {
    wire.push_back(b);
    if (b == kDle) wire.push_back(kDle);
  }
  wire.push_back(kDle);
  wire.push_back(kEtx);
  return wire;
}

std::optional<ReceivedFrame> FrameParser::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::Idle:
      if (byte == kDle) {
        wire_.assign(1, byte);
        body_.clear();
        state_ = State::Id;
      }
      return std::nullopt;
    case State::Id:
      wire_.push_back(byte);
      if (byte == kDle || byte == kEtx) {
        // Not a packet id: treat this DLE as the start of a frame and resync.
        wire_.assign(1, kDle);
        state_ = byte == kDle ? State::Id : State::Idle;
        return std::nullopt;
      }
      pid_ = byte;
      state_ = State::Body;
      return std::nullopt;
    case State::Body:
      wire_.push_back(byte);
      if (byte == kDle) state_ = State::BodyDle;
      else body_.push_back(byte);
      if (body_.size() > 300) state_ = State::Idle;  // runaway: no frame is that long
      return std::nullopt;
    case State::BodyDle:
      wire_.push_back(byte);
      if (byte == kDle) {
        body_.push_back(kDle);
        state_ = State::Body;
        return std::nullopt;
      }
      state_ = State::Idle;
      if (byte != kEtx) return std::nullopt;  // a lone DLE: the frame is broken
      ReceivedFrame f;
      f.packet.pid = pid_;
      f.wire = std::move(wire_);
      // A moved-from vector has an unspecified content, so it is emptied explicitly.
      wire_.clear();
      // Size and checksum take two bytes, hence the minus 2. On a mismatch the payload stays empty
      // and checksumOk false.
      if (body_.size() >= 2 && static_cast<std::size_t>(body_[0]) == body_.size() - 2) {
        f.packet.payload.assign(body_.begin() + 1, body_.end() - 1);
        f.checksumOk = Checksum(pid_, f.packet.payload) == body_.back();
      }
      return f;
  }
  return std::nullopt;
}

}  // namespace tess::sim
