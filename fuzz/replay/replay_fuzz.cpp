// A traffic log is outside input: a person sends one in and garmin-sim
// --replay reads it. Whatever the file holds, reading it, answering host
// frames from it and cutting bytes into frames for the log must stay within
// bounds, and every byte cut must come out again.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "garmin/traffic_log.h"
#include "sim/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::string error;
  std::optional<tess::sim::Replay> replay = tess::sim::Replay::Read(in, error);
  if (replay) {
    // The input's own bytes as the host's: they may or may not be frames of the log.
    tess::sim::Replay::Time now{};
    for (std::size_t i = 0; i < size; ++i) {
      replay->Feed(data[i], now);
      now += std::chrono::milliseconds(1);
      replay->TakeDue(now);
    }
    replay->TakeDue(now + std::chrono::hours(1000));
    if (replay->NextDue()) std::abort();
  }
  tess::garmin::WireFrameSplitter splitter;
  std::size_t out = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (auto piece = splitter.Feed(data[i])) out += piece->size();
  }
  out += splitter.Flush().size();
  if (out != size) std::abort();
  return 0;
}
