// The receiver's side of the Garmin serial framing: DLE, id, size, payload,
// checksum, DLE ETX, with every DLE among size, payload and checksum doubled.
// Written apart from the host's link on purpose: the simulator is the far end
// that checks the link, so it must not share the link's mistakes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tess::sim {

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kEtx = 0x03;

struct Packet {
  std::uint8_t pid = 0;
  std::vector<std::uint8_t> payload;
};

// The checksum of a packet: the two's complement of the sum of id, size and payload.
std::uint8_t Checksum(std::uint8_t pid, std::span<const std::uint8_t> payload);

// The wire bytes of a packet. With corruptAt set, that payload byte (the
// checksum when the payload is empty) goes out flipped while the checksum
// stays that of the true packet: a line fault the host must notice.
std::vector<std::uint8_t> EncodeFrame(const Packet& packet, std::optional<std::size_t> corruptAt = std::nullopt);

// A frame as it arrived from the host.
struct ReceivedFrame {
  Packet packet;
  bool checksumOk = false;
  std::vector<std::uint8_t> wire;  // every byte as it came, stuffing included
};

// Collects frames from a byte stream; bytes outside a frame are skipped.
class FrameParser {
 public:
  // Takes one byte; a frame when this byte closed one.
  std::optional<ReceivedFrame> Feed(std::uint8_t byte);

 private:
  enum class State { Idle, Id, Body, BodyDle };
  State state_ = State::Idle;
  std::vector<std::uint8_t> body_;  // size, payload, checksum
  std::vector<std::uint8_t> wire_;
  std::uint8_t pid_ = 0;
};

}  // namespace tess::sim
