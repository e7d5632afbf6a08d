/*
 * Writes serial traffic as text lines, reads such lines back, and cuts a raw byte stream into the
 * pieces that get logged. TrafficLogLine and ParseTrafficLine mirror each other: time, direction,
 * then two hex digits per byte. WireFrameSplitter is a state machine fed one byte at a time, which
 * collects bytes in piece_ and hands them over when a piece ends. Stuffed bytes stay doubled
 * throughout, and Flush must be called after the last byte to get an unfinished piece.
 */
#include "garmin/traffic_log.h"

#include <charconv>
#include <cstdio>

#include "garmin/link.h"

namespace tess::garmin {
namespace {

// Feed hands a piece over as soon as it reaches this size, so piece_ is always shorter between
// calls.
constexpr std::size_t kLongestPiece = 520;

// Cuts the next word off the front of rest. Line ends are not skipped, so from there on every call
// returns an empty word, which ends the byte loop in ParseTrafficLine.
std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::size_t end = 0;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t' && rest[end] != '\r' && rest[end] != '\n') ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::optional<std::uint8_t> HexByte(std::string_view word) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  // The length test rejects "1" and "10f", the end test a word such as "1g" where parsing stops
  // early.
  if (word.size() != 2 || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string TrafficLogLine(double seconds, std::string_view direction, std::span<const std::uint8_t> wire) {
  char head[48];
  std::snprintf(head, sizeof head, "%9.3f %.*s", seconds, static_cast<int>(direction.size()), direction.data());
  std::string line = head;
  // Three characters per byte (space and two digits) plus the newline.
  line.reserve(line.size() + 3 * wire.size() + 1);
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::uint8_t b : wire) {
    line += ' ';
    line += kDigits[b >> 4];
    line += kDigits[b & 0x0F];
  }
  line += '\n';
  return line;
}

std::optional<TrafficRecord> ParseTrafficLine(std::string_view line) {
  std::string_view rest = line;
  const std::string_view time = NextWord(rest);
  TrafficRecord r;
  auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), r.seconds);
  if (time.empty() || ec != std::errc() || end != time.data() + time.size()) return std::nullopt;
  const std::string_view direction = NextWord(rest);
  if (direction != kHostToDevice && direction != kDeviceToHost) return std::nullopt;
  r.hostToDevice = direction == kHostToDevice;
  for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
    std::optional<std::uint8_t> b = HexByte(word);
    if (!b) break;
    r.wire.push_back(*b);
  }
  if (r.wire.empty()) return std::nullopt;
  return r;
}

std::optional<std::vector<std::uint8_t>> WireFrameSplitter::Feed(std::uint8_t byte) {
  std::optional<std::vector<std::uint8_t>> done;
  switch (state_) {
    case State::Outside:
      if (byte == kDle) {
        // Stray bytes come out here, before the DLE that ended them starts the new piece below.
        if (!piece_.empty()) done = std::move(piece_);
        piece_.clear();
        state_ = State::Id;
      }
      piece_.push_back(byte);
      break;
    case State::Id:
      // Taken without a DLE test, so an id equal to DLE is not mistaken for stuffing or a frame
      // end.
      piece_.push_back(byte);
      state_ = State::Body;
      break;
    case State::Body:
      piece_.push_back(byte);
      if (byte == kDle) state_ = State::BodyDle;
      break;
    case State::BodyDle:
      // After 10 fe 01 10, another 10 is a stuffed data byte and the frame goes on, while 03
      // closes it.
      if (byte == kDle || byte == kEtx) {
        piece_.push_back(byte);
        state_ = State::Body;
        if (byte == kEtx) {
          done = std::move(piece_);
          piece_.clear();
          state_ = State::Outside;
        }
      } else {
        // A lone DLE inside a frame opened the next one: the frame before it
        // was cut short.
        piece_.pop_back();
        done = std::move(piece_);
        // The DLE and the id of the new frame have both been read by now, so the Id state is
        // skipped.
        piece_ = {kDle, byte};
        state_ = State::Body;
      }
      break;
  }
  // No frame is this long (every byte doubled): a run of noise comes out in
  // pieces rather than growing without end.
  if (!done && piece_.size() >= kLongestPiece) {
    // Bytes after the cut count as stray until the next DLE.
    done = std::move(piece_);
    piece_.clear();
    state_ = State::Outside;
  }
  return done;
}

std::vector<std::uint8_t> WireFrameSplitter::Flush() {
  std::vector<std::uint8_t> rest = std::move(piece_);
  piece_.clear();
  // Back to the start state, so the splitter can take a new stream.
  state_ = State::Outside;
  return rest;
}

}  // namespace tess::garmin
