// The simulated receiver on a pseudo-terminal, running on its own thread:
// tests start one in-process, garmin-sim runs one until it is stopped.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sim/pty.h"
#include "sim/receiver.h"
#include "sim/replay.h"

namespace tess::sim {

class Simulator {
 public:
  // Throws std::invalid_argument for an unknown model.
  explicit Simulator(SimOptions options);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Runs fn on the receiver under the simulator's lock: to add handlers
  // before Start, or to read its state while it runs.
  template <typename Fn>
  auto With(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return fn(receiver_);
  }

  // Writes every frame of both directions in hex to this file (before Start).
  bool SetLogFile(const std::string& path);

  // Plays the receiver side of a traffic log instead of the receiver (before
  // Start); false with Error() set when the log cannot be read or holds no
  // frame of the host.
  bool SetReplay(const std::string& path);
  // How many host frames the replay answered, and how many the log lacked.
  std::pair<int, int> ReplayCounts();

  // Opens the pseudo-terminal and starts the thread; false with Error() set.
  bool Start();
  void Stop();

  const std::string& SlavePath() const { return pty_.SlavePath(); }
  const std::string& Error() const { return error_; }

 private:
  void Run();
  // The far end of the line: the replay when there is one, else the receiver.
  void Feed(const std::uint8_t* bytes, ssize_t n, Receiver::Time now);
  std::vector<std::uint8_t> TakeDue(Receiver::Time now);
  std::optional<Receiver::Time> NextDue();
  Receiver::LogSink LogSink();  // writes to the log file
  void LogFrame(const char* dir, const std::vector<std::uint8_t>& wire, Receiver::Time when);

  std::mutex mutex_;
  Receiver receiver_;
  std::unique_ptr<Replay> replay_;
  PseudoTerminal pty_;
  std::thread thread_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::FILE* log_ = nullptr;
  Receiver::Time started_{};
  std::string error_;
};

}  // namespace tess::sim
