#include "sim/replay.h"

#include <algorithm>
#include <chrono>

#include "garmin/traffic_log.h"

namespace tess::sim {
namespace {

// No receiver waits this long before it answers; a log that says otherwise
// (or holds no sound times) is played with this delay at most.
constexpr double kLongestDelay = 60.0;

double DelayBetween(double host, double answer) {
  const double d = answer - host;
  return d > 0.0 ? std::min(d, kLongestDelay) : 0.0;  // NaN too becomes 0
}

}  // namespace

std::optional<Replay> Replay::Read(std::istream& log, std::string& error) {
  Replay replay;
  double hostSeconds = 0.0;
  std::string line;
  while (std::getline(log, line)) {
    std::optional<garmin::TrafficRecord> r = garmin::ParseTrafficLine(line);
    if (!r) continue;
    if (r->hostToDevice) {
      replay.steps_.push_back({std::move(r->wire), {}});
      hostSeconds = r->seconds;
    } else if (!replay.steps_.empty()) {
      // What the receiver sent before the host's first frame answered nothing of ours.
      replay.steps_.back().answers.push_back({DelayBetween(hostSeconds, r->seconds), std::move(r->wire)});
    }
  }
  if (replay.steps_.empty()) {
    error = "the log holds no frame of the host";
    return std::nullopt;
  }
  return replay;
}

void Replay::Feed(std::uint8_t byte, Time now) {
  std::optional<ReceivedFrame> frame = parser_.Feed(byte);
  if (!frame) return;
  if (log_) log_("H>D", frame->wire, now);
  auto found = std::find_if(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end(),
                            [&](const Step& s) { return s.host == frame->wire; });
  if (found == steps_.end()) {
    ++unmatched_;
    return;
  }
  ++matched_;
  next_ = static_cast<std::size_t>(found - steps_.begin()) + 1;
  for (const Answer& a : found->answers) {
    const Time at = std::max(lineFree_, now + std::chrono::duration_cast<Receiver::Clock::duration>(
                                                  std::chrono::duration<double>(a.delay)));
    if (log_) log_("D>H", a.wire, at);
    for (std::uint8_t b : a.wire) out_.emplace_back(at, b);
    lineFree_ = at;
  }
}

std::vector<std::uint8_t> Replay::TakeDue(Time now) {
  std::vector<std::uint8_t> due;
  while (!out_.empty() && out_.front().first <= now) {
    due.push_back(out_.front().second);
    out_.pop_front();
  }
  return due;
}

std::optional<Replay::Time> Replay::NextDue() const {
  if (out_.empty()) return std::nullopt;
  return out_.front().first;
}

}  // namespace tess::sim
