// The traffic log: every frame of both directions, one line each, with the
// time in seconds since the log began, the direction and the bytes in hex as
// they were on the line (stuffing included):
//     0.012 H>D 10 fe 02 00 00 00 10 03
// The host writes it around its serial port, the simulator around its
// receiver, and the simulator plays a log's receiver side back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::garmin {

inline constexpr std::string_view kHostToDevice = "H>D";
inline constexpr std::string_view kDeviceToHost = "D>H";

// One line of the log, ending in a newline.
std::string TrafficLogLine(double seconds, std::string_view direction, std::span<const std::uint8_t> wire);

struct TrafficRecord {
  double seconds = 0.0;
  bool hostToDevice = false;
  std::vector<std::uint8_t> wire;
};

// A line of the log; nothing for a line that holds no frame (a note, a blank
// line). The bytes end at the first word that is not two hex digits, so a
// log with notes after the bytes reads as well.
std::optional<TrafficRecord> ParseTrafficLine(std::string_view line);

// Cuts a byte stream into frames as they were on the line: from a DLE to the
// DLE ETX that closes it, the id after the opening DLE taken as it is. Bytes
// outside any frame (noise, NMEA sentences) come out as a piece of their own
// when the next frame begins, so that nothing that crossed the line is lost.
class WireFrameSplitter {
 public:
  // Takes one byte; a whole piece when this byte ended one.
  std::optional<std::vector<std::uint8_t>> Feed(std::uint8_t byte);
  // What is left: an unfinished frame or stray bytes (empty when nothing is).
  std::vector<std::uint8_t> Flush();
  // Whether a piece has begun and not yet come out.
  bool Pending() const { return !piece_.empty(); }

 private:
  enum class State { Outside, Id, Body, BodyDle };
  State state_ = State::Outside;
  std::vector<std::uint8_t> piece_;
};

}  // namespace tess::garmin
