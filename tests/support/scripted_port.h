// A far end that plays a script, on the virtual clock of a SimLink: bytes
// that arrive at set times, bytes paced one at a time, silences, and answers
// to the frames the host writes. Waits of the host move the clock instead of
// sleeping, so seconds of silence cost nothing and every time a test sees is
// exact and the same on every run. Each frame the host wrote is kept with
// the time it was written.
//
//   Script script;
//   ScriptedPort port(script);
//   script.Begin(port.Seconds());
//   script.AwaitFrame().After(0.2).Deliver(ack).After(0.1).Deliver(records);
//
// Each step starts where the one before it ended; the first at the script's
// time 0. Steps after an AwaitFrame wait until the host has written its next
// frame.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "sim/framing.h"
#include "support/sim_link.h"

namespace tess::support {

class Script {
 public:
  using Time = sim::Receiver::Time;
  using Bytes = std::vector<std::uint8_t>;
  // A frame the host wrote (DLE .. DLE ETX as on the wire) and when, in
  // seconds of the script's time.
  struct Written {
    double at = 0;
    Bytes bytes;
  };
  // What the far end sends back for a frame of the host.
  using Answerer = std::function<Bytes(const Bytes& frame)>;

  // The moment on the port's clock (in seconds) that the script's time 0
  // stands for.
  void Begin(double seconds) {
    origin_ = Time(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
  }

  // Nothing for `seconds`.
  Script& After(double seconds) { return Add(Step{Step::Kind::After, Span(seconds), {}, {}, {}}); }
  // These bytes, all at once.
  Script& Deliver(Bytes bytes) { return Add(Step{Step::Kind::Deliver, {}, std::move(bytes), {}, {}}); }
  // These bytes one at a time, `every` seconds apart, the first at once; the
  // next step starts at the last of them.
  Script& Pace(Bytes bytes, double every) {
    return Add(Step{Step::Kind::Deliver, {}, std::move(bytes), Span(every), {}});
  }
  // Holds the rest of the script until the host has written its next frame
  // (frames are taken in the order written), then goes on from when it was.
  Script& AwaitFrame() { return Add(Step{Step::Kind::Await, {}, {}, {}, {}}); }
  // Awaits the next frame and at once delivers what `answer` makes of it.
  Script& Answer(Answerer answer) { return Add(Step{Step::Kind::Await, {}, {}, {}, std::move(answer)}); }

  // Every frame the host wrote, in order.
  const std::vector<Written>& Frames() const { return frames_; }
  // Seconds of the script's time at t.
  double Since(Time t) const { return std::chrono::duration<double>(t - origin_).count(); }

  // The far end's side, as the SimLink drives it.
  void Feed(std::uint8_t byte, Time now) {
    if (auto frame = parser_.Feed(byte)) {
      frames_.push_back({Since(now), std::move(frame->wire)});
      Run();
    }
  }
  std::vector<std::uint8_t> TakeDue(Time now) {
    std::vector<std::uint8_t> due;
    while (!input_.empty() && origin_ + input_.front().at <= now) {
      due.push_back(input_.front().byte);
      input_.pop_front();
    }
    return due;
  }
  std::optional<Time> NextDue() const {
    if (input_.empty()) return std::nullopt;
    return origin_ + input_.front().at;
  }

 private:
  using Duration = Time::duration;
  struct Step {
    enum class Kind { After, Deliver, Await };
    Kind kind;
    Duration length;   // of After
    Bytes bytes;       // of Deliver
    Duration every;    // between delivered bytes
    Answerer answer;   // of Await; may be empty
  };
  struct Arrival {
    Duration at;  // of the script's time
    std::uint8_t byte;
  };

  static Duration Span(double seconds) { return std::chrono::round<Duration>(std::chrono::duration<double>(seconds)); }

  Script& Add(Step step) {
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
          cursor_ = std::max(cursor_, Span(frame.at));
          if (step.answer) {
            for (std::uint8_t b : step.answer(frame.bytes)) input_.push_back({cursor_, b});
          }
          break;
        }
      }
      steps_.pop_front();
    }
  }

  Time origin_{};
  std::deque<Step> steps_;
  std::deque<Arrival> input_;  // in time order: the cursor only moves on
  Duration cursor_{};          // where the next step starts
  std::vector<Written> frames_;
  std::size_t taken_ = 0;      // frames an AwaitFrame has taken
  sim::FrameParser parser_;
};

// A port whose far end is a script.
using ScriptedPort = SimLink<Script>;

}  // namespace tess::support
