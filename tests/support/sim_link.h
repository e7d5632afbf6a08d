// The simulated receiver in the test's own thread, on a virtual clock: the
// host's serial port and link clock on one end, the simulator's far end
// (sim::Receiver, sim::Replay, or a test's own script of that shape) on the
// other, bytes passed through memory. Every wait of the host moves the clock
// to the next byte the far end has due, or to the end of the wait, so the
// receiver's pacing and faults (think time, gaps, bursts, drops, silence,
// seeded noise) play out in virtual time: a transfer that takes seconds on a
// line takes milliseconds here, and runs the same every time.
//
// The line is a pseudo-terminal's: bytes cross it at once unless the far end
// paces its own, and what the far end sends while the port is closed is lost
// (the host discards waiting input on opening anyway).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "garmin/link.h"
#include "garmin/serial_port.h"
#include "sim/receiver.h"

namespace tess::support {

// Far needs Feed(byte, Time), TakeDue(Time) and NextDue(), as sim::Receiver has.
template <typename Far>
class SimLink final : public garmin::SerialPort, public garmin::LinkClock {
 public:
  using Time = sim::Receiver::Time;

  // far must outlive the line.
  explicit SimLink(Far& far) : far_(far) {}

  void SetPortNumber(int number) override { number_ = number; }
  int PortNumber() const override { return number_; }
  void SetSettings(const std::string& settings) override { settings_ = settings; }
  std::string Settings() const override { return settings_; }
  bool Open() override { return open_ = present_ && garmin::ParseSerialSettings(settings_).has_value(); }
  void Close() override {
    open_ = false;
    input_.clear();
  }
  bool IsOpen() const override { return open_; }
  std::string LastError() const override {
    if (open_) return "";
    return present_ ? "malformed settings" : "no device";
  }
  garmin::PortFailure LastFailure() const override {
    if (!present_) return garmin::PortFailure::Missing;
    return open_ ? garmin::PortFailure::None : garmin::PortFailure::Other;
  }
  // The adapter pulled: the open port closes and every open fails as a
  // missing device.
  void Unplug() {
    Close();
    present_ = false;
  }

  int InputCount() override { return static_cast<int>(input_.size()); }
  int OutputCount() override { return 0; }
  void DiscardInput() override { input_.clear(); }
  void DiscardOutput() override {}

  std::optional<std::uint8_t> ReadByte() override {
    if (input_.empty()) return std::nullopt;
    const std::uint8_t b = input_.front();
    input_.pop_front();
    return b;
  }
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (!open_) return false;
    for (std::uint8_t b : bytes) far_.Feed(b, At(now_));
    // An answer due at once is in before the host looks.
    Advance(now_, false);
    return true;
  }
  bool WaitForInput(int timeoutMs) override {
    if (!open_) return false;
    if (!input_.empty()) return true;
    Advance(now_ + std::max(timeoutMs, 0) / 1000.0, true);
    return !input_.empty();
  }
  bool WaitForBytes(int count, double maxSeconds) override {
    if (!open_) return false;
    const double seconds = std::clamp(count * garmin::CharacterSeconds(settings_), 0.0, std::max(maxSeconds, 0.0));
    Advance(now_ + seconds, false);
    return !input_.empty();
  }

  double Seconds() const override { return now_; }

 private:
  // The clock starts far from the far end's zero time, as a real one does.
  static constexpr double kStart = 1000.0;

  static Time At(double seconds) {
    return Time(std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(seconds)));
  }
  static double SecondsOf(Time t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

  // Moves the clock to `to` (or, with stopAtInput, to the first byte that
  // arrives before it), taking in what the far end has due on the way.
  void Advance(double to, bool stopAtInput) {
    for (;;) {
      const std::optional<Time> due = far_.NextDue();
      if (!due || SecondsOf(*due) > to) break;
      now_ = std::max(now_, SecondsOf(*due));
      Take(far_.TakeDue(At(now_)));
      if (stopAtInput && !input_.empty()) return;
    }
    now_ = std::max(now_, to);
    Take(far_.TakeDue(At(now_)));
  }

  void Take(const std::vector<std::uint8_t>& bytes) {
    if (open_) input_.insert(input_.end(), bytes.begin(), bytes.end());
  }

  Far& far_;
  std::deque<std::uint8_t> input_;
  double now_ = kStart;
  int number_ = 1;
  std::string settings_ = garmin::kDefaultSerialSettings;
  bool open_ = false;
  bool present_ = true;
};

}  // namespace tess::support
