// A serial port on a virtual clock whose far end plays a script: bytes that
// arrive at set times, bytes paced one at a time, silences, and answers to
// the frames the host writes. Waits move the clock instead of sleeping, so
// seconds of silence cost nothing and every time a test sees is exact and the
// same on every run. What the host writes is kept frame by frame with the
// time it was written.
//
//   ScriptedPort port;
//   port.AwaitFrame().After(0.2).Deliver(ack).After(0.1).Deliver(records);
//
// Each step starts where the one before it ended; the first at time 0. Steps
// after an AwaitFrame wait until the host has written its next frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "garmin/link.h"
#include "garmin/serial_port.h"

namespace tess::support {

class ScriptedPort final : public garmin::SerialPort, public garmin::LinkClock {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // A frame the host wrote (DLE .. DLE ETX as on the wire) and when.
  struct Written {
    double at = 0;
    Bytes bytes;
  };
  // What the far end sends back for a frame of the host.
  using Answerer = std::function<Bytes(const Bytes& frame)>;

  // Nothing for `seconds`.
  ScriptedPort& After(double seconds) { return Add(Step{Step::Kind::After, Micros(seconds), {}, 0, {}}); }
  // These bytes, all at once.
  ScriptedPort& Deliver(Bytes bytes) { return Add(Step{Step::Kind::Deliver, 0, std::move(bytes), 0, {}}); }
  // These bytes one at a time, `every` seconds apart, the first at once; the
  // next step starts at the last of them.
  ScriptedPort& Pace(Bytes bytes, double every) {
    return Add(Step{Step::Kind::Deliver, 0, std::move(bytes), Micros(every), {}});
  }
  // Holds the rest of the script until the host has written its next frame
  // (frames are taken in the order written), then goes on from when it was.
  ScriptedPort& AwaitFrame() { return Add(Step{Step::Kind::Await, 0, {}, 0, {}}); }
  // Awaits the next frame and at once delivers what `answer` makes of it.
  ScriptedPort& Answer(Answerer answer) { return Add(Step{Step::Kind::Await, 0, {}, 0, std::move(answer)}); }

  // Every frame the host wrote, in order.
  const std::vector<Written>& Frames() const { return frames_; }

  double Seconds() const override { return static_cast<double>(now_) / 1e6; }

  void SetPortNumber(int number) override { number_ = number; }
  int PortNumber() const override { return number_; }
  void SetSettings(const std::string& settings) override { settings_ = settings; }
  std::string Settings() const override { return settings_; }
  bool Open() override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string LastError() const override { return ""; }

  int InputCount() override { return static_cast<int>(Arrived()); }
  // Writes drain at once, as on a pseudo-terminal.
  int OutputCount() override { return 0; }
  void DiscardInput() override {
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(Arrived()));
  }
  void DiscardOutput() override {}

  std::optional<std::uint8_t> ReadByte() override {
    if (input_.empty() || input_.front().at > now_) return std::nullopt;
    const std::uint8_t b = input_.front().byte;
    input_.pop_front();
    return b;
  }

  bool Write(std::span<const std::uint8_t> bytes) override {
    if (!open_) return false;
    for (std::uint8_t b : bytes) {
      partial_.push_back(b);
      if (dle_ && b == garmin::kEtx) {
        frames_.push_back({Seconds(), std::move(partial_)});
        partial_.clear();
        dle_ = false;
      } else {
        dle_ = b == garmin::kDle && !dle_;
      }
    }
    Run();
    return true;
  }

  // Wakes at the first arrival, as poll does, or when the time is up.
  bool WaitForInput(int timeoutMs) override {
    if (!open_) return false;
    if (Arrived() > 0) return true;
    const std::int64_t until = now_ + std::max(timeoutMs, 0) * std::int64_t{1000};
    now_ = !input_.empty() && input_.front().at < until ? input_.front().at : until;
    return Arrived() > 0;
  }

  // A plain sleep for the line time of `count` bytes at the port's settings,
  // as the termios port takes it.
  bool WaitForBytes(int count, double maxSeconds) override {
    if (!open_) return false;
    const double seconds = std::clamp(count * garmin::CharacterSeconds(settings_), 0.0, std::max(maxSeconds, 0.0));
    now_ += Micros(seconds);
    return Arrived() > 0;
  }

 private:
  struct Step {
    enum class Kind { After, Deliver, Await };
    Kind kind;
    std::int64_t length;  // of After
    Bytes bytes;          // of Deliver
    std::int64_t every;   // between delivered bytes
    Answerer answer;      // of Await; may be empty
  };
  struct Arrival {
    std::int64_t at;
    std::uint8_t byte;
  };

  static std::int64_t Micros(double seconds) { return std::llround(seconds * 1e6); }

  ScriptedPort& Add(Step step) {
    steps_.push_back(std::move(step));
    Run();
    return *this;
  }

  // Plays the script as far as it goes without a frame not yet written.
  void Run() {
    while (!steps_.empty()) {
      Step& step = steps_.front();
      switch (step.kind) {
        case Step::Kind::After:
          cursor_ += step.length;
          break;
        case Step::Kind::Deliver:
          for (std::size_t i = 0; i < step.bytes.size(); ++i) {
            if (i > 0) cursor_ += step.every;
            input_.push_back({cursor_, step.bytes[i]});
          }
          break;
        case Step::Kind::Await: {
          if (taken_ == frames_.size()) return;
          const Written& frame = frames_[taken_++];
          cursor_ = std::max(cursor_, Micros(frame.at));
          if (step.answer) {
            for (std::uint8_t b : step.answer(frame.bytes)) input_.push_back({cursor_, b});
          }
          break;
        }
      }
      steps_.pop_front();
    }
  }

  // How many bytes have arrived by now (the script delivers in time order).
  std::size_t Arrived() const {
    std::size_t n = 0;
    while (n < input_.size() && input_[n].at <= now_) ++n;
    return n;
  }

  std::deque<Step> steps_;
  std::deque<Arrival> input_;
  std::int64_t cursor_ = 0;  // where the next step of the script starts, in microseconds
  std::int64_t now_ = 0;
  std::vector<Written> frames_;
  std::size_t taken_ = 0;  // frames an AwaitFrame has taken
  Bytes partial_;
  bool dle_ = false;
  int number_ = 0;
  std::string settings_ = garmin::kDefaultSerialSettings;
  bool open_ = false;
};

}  // namespace tess::support
