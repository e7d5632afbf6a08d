/*
 * Puts a simulated receiver behind a pseudo-terminal and serves it from a thread of its own. Run
 * waits for bytes on the master side, hands them to the engine with their arrival time and writes
 * back what is due. The engine is the Receiver, or the Replay once SetReplay has loaded one.
 * SetLogFile and SetReplay work in either order, as each connects the log to what is already
 * there.
 */
#include "sim/simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <vector>

#include "garmin/traffic_log.h"

namespace tess::sim {

Simulator::Simulator(SimOptions options) : receiver_(std::move(options)) {}

Simulator::~Simulator() {
  // The thread writes to the log, so it has to end before the file is closed.
  Stop();
  if (log_ != nullptr) std::fclose(log_);
}

bool Simulator::SetLogFile(const std::string& path) {
  log_ = std::fopen(path.c_str(), "w");
  if (log_ == nullptr) {
    error_ = "cannot write " + path;
    return false;
  }
  receiver_.SetLogSink(LogSink());
  if (replay_) replay_->SetLogSink(LogSink());
  return true;
}

Receiver::LogSink Simulator::LogSink() {
  return [this](const char* dir, const std::vector<std::uint8_t>& wire, Receiver::Time when) {
    LogFrame(dir, wire, when);
  };
}

// Times are seconds since Start. The flush after each frame keeps the log complete up to the last
// frame if the process dies.
void Simulator::LogFrame(const char* dir, const std::vector<std::uint8_t>& wire, Receiver::Time when) {
  const double t = std::chrono::duration<double>(when - started_).count();
  const std::string line = garmin::TrafficLogLine(t, dir, wire);
  std::fwrite(line.data(), 1, line.size(), log_);
  std::fflush(log_);
}

bool Simulator::SetReplay(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    error_ = "cannot read " + path;
    return false;
  }
  std::optional<Replay> replay = Replay::Read(in, error_);
  if (!replay) {
    error_ = path + ": " + error_;
    return false;
  }
  // Set only after a successful read, so a failed call leaves an earlier replay in place.
  replay_ = std::make_unique<Replay>(std::move(*replay));
  if (log_ != nullptr) replay_->SetLogSink(LogSink());
  return true;
}

std::pair<int, int> Simulator::ReplayCounts() {
  std::lock_guard lock(mutex_);
  return replay_ ? std::pair{replay_->Matched(), replay_->Unmatched()} : std::pair{0, 0};
}

// Takes no lock, nor do TakeDue and NextDue; Run holds mutex_ around each call.
void Simulator::Feed(const std::uint8_t* bytes, ssize_t n, Receiver::Time now) {
  for (ssize_t i = 0; i < n; ++i) {
    if (replay_) replay_->Feed(bytes[i], now);
    else receiver_.Feed(bytes[i], now);
  }
}

std::vector<std::uint8_t> Simulator::TakeDue(Receiver::Time now) {
  return replay_ ? replay_->TakeDue(now) : receiver_.TakeDue(now);
}

std::optional<Receiver::Time> Simulator::NextDue() { return replay_ ? replay_->NextDue() : receiver_.NextDue(); }

bool Simulator::Start() {
  if (!pty_.Open()) {
    error_ = pty_.Error();
    return false;
  }
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = "cannot make a pipe";
    return false;
  }
  started_ = Receiver::Clock::now();
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

// The flag is set before the byte is written, so the woken thread sees it. Descriptors are closed
// only after the join, because Run still polls them. A second call finds no thread and finds the
// pipe ends at -1.
void Simulator::Stop() {
  if (thread_.joinable()) {
    stop_ = true;
    char c = 0;
    [[maybe_unused]] ssize_t n = ::write(wake_[1], &c, 1);
    thread_.join();
  }
  for (int& fd : wake_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  pty_.Close();
}

void Simulator::Run() {
  std::vector<std::uint8_t> pending;  // due bytes the master did not take yet
  std::uint8_t buf[512];
  while (!stop_) {
    auto now = Receiver::Clock::now();
    std::optional<Receiver::Time> due;
    {
      // Held just for the query, not during the sleep, so ReplayCounts need not wait for ppoll.
      std::lock_guard lock(mutex_);
      due = NextDue();
    }
    // Sleep until input, the next due byte, or at most 50 ms.
    std::chrono::nanoseconds wait = std::chrono::milliseconds(50);
    if (!pending.empty()) wait = std::chrono::milliseconds(1);
    // A due time already past becomes a wait of zero, since ppoll rejects a negative timeout.
    if (due) wait = std::min<std::chrono::nanoseconds>(wait, std::max<std::chrono::nanoseconds>(*due - now, std::chrono::nanoseconds(0)));
    timespec ts{static_cast<time_t>(wait.count() / 1'000'000'000), static_cast<long>(wait.count() % 1'000'000'000)};
    pollfd fds[2] = {{pty_.MasterFd(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int r = ::ppoll(fds, 2, &ts, nullptr);
    // An interrupted wait carries on without reading, so due bytes still go out.
    if (r < 0 && errno != EINTR) break;
    if (stop_) break;
    // Taken again after the sleep, so input is stamped when it was noticed and bytes that came due
    // meanwhile are sent in this round.
    now = Receiver::Clock::now();
    if (r > 0 && (fds[0].revents & POLLIN)) {
      ssize_t n = ::read(pty_.MasterFd(), buf, sizeof buf);
      if (n > 0) {
        std::lock_guard lock(mutex_);
        Feed(buf, n, now);
      }
    }
    {
      std::lock_guard lock(mutex_);
      auto bytes = TakeDue(now);
      pending.insert(pending.end(), bytes.begin(), bytes.end());
    }
    if (!pending.empty()) {
      ssize_t n = ::write(pty_.MasterFd(), pending.data(), pending.size());
      // A partial write removes only what was taken; the rest stays in order and is tried again
      // within about a millisecond.
      if (n > 0) pending.erase(pending.begin(), pending.begin() + n);
    }
  }
}

}  // namespace tess::sim
