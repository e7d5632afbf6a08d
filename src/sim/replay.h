// A receiver played back from a traffic log (garmin-sim --log, or the log of
// tessaloran's TESSALORAN_LOG): each frame the host sends is looked up in the
// log, from where the last one was found onwards, and answered with what the
// receiver sent after it there, with the same delays. A frame the log does
// not hold gets no answer, as a receiver that did not understand it.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "sim/framing.h"
#include "sim/receiver.h"

namespace tess::sim {

class Replay {
 public:
  using Time = Receiver::Time;

  // Reads a log; nothing, with error set, when it holds no frame of the host.
  static std::optional<Replay> Read(std::istream& log, std::string& error);

  // The same I/O side as a Receiver.
  void Feed(std::uint8_t byte, Time now);
  std::vector<std::uint8_t> TakeDue(Time now);
  std::optional<Time> NextDue() const;

  void SetLogSink(Receiver::LogSink sink) { log_ = std::move(sink); }
  // Host frames that the log did not hold.
  int Unmatched() const { return unmatched_; }
  // Host frames answered from the log.
  int Matched() const { return matched_; }

 private:
  struct Answer {
    double delay = 0.0;  // seconds after the host's frame
    std::vector<std::uint8_t> wire;
  };
  struct Step {
    std::vector<std::uint8_t> host;
    std::vector<Answer> answers;
  };

  std::vector<Step> steps_;
  std::size_t next_ = 0;  // where the search for the next host frame begins
  FrameParser parser_;
  std::deque<std::pair<Time, std::uint8_t>> out_;
  Time lineFree_{};
  int matched_ = 0;
  int unmatched_ = 0;
  Receiver::LogSink log_;
};

}  // namespace tess::sim
