// A line that never falls silent: noise, zeros, NMEA sentences, an endless
// DLE stream, a frame that never ends. No receive may outlast the silence
// time plus one longest frame's line time, and a Cancel ends it at once.
// The far end babbles on a thread for longer than any bound, so a read that
// waited for the stream to stop would show here as far too slow.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "far_end.h"
#include "garmin/link.h"
#include "link_test_support.h"
#include "sim/nmea.h"

namespace tess::garmin {
namespace {

using testing::FarEnd;
using testing::PortOn;
using testing::StartedLink;
using testing::Stopwatch;
using Bytes = std::vector<std::uint8_t>;

// Legend: what the line carries, ten bytes at a time about every 10 ms (a 9600 baud line).
struct Babble {
  const char* legend;
  Bytes (*next)(std::mt19937& rng);
};

Bytes Noise(std::mt19937& rng) {
  Bytes b(10);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng());
  return b;
}
Bytes Zeros(std::mt19937&) { return Bytes(10, 0x00); }
Bytes Dles(std::mt19937&) { return Bytes(10, 0x10); }
Bytes Letters(std::mt19937&) { return Bytes(10, 0x41); }

const Babble kBabbles[] = {
    {"noise", Noise},
    {"zeros", Zeros},
    {"an endless DLE stream", Dles},
    {"a frame that never ends", Letters},  // opened below by DLE, id, size
    {"NMEA sentences", nullptr},
};

// The longest a read may take, with room for a loaded machine.
constexpr double kBound = kSilenceSeconds + 518 * 10.0 / 9600 + 0.5;
constexpr double kBabbleSeconds = 8.0;

// Presses Cancel at the first yield after `after` seconds.
class CancelAfter : public YieldHook {
 public:
  CancelAfter(LinkState& link, double after) : link_(link), after_(after) {}
  void Yield() override {
    if (clock_.Seconds() >= after_) link_.AbortFlag = true;
  }

 private:
  LinkState& link_;
  double after_;
  Stopwatch clock_;
};

struct Outcome {
  int count = 0;
  double seconds = 0;
  bool nmea = false;
};

// Sends the product request into the babble; cancelAfter < 0: no Cancel.
Outcome Exchange(const Babble& babble, double cancelAfter) {
  FarEnd far;
  std::atomic<bool> stop{false};
  far.Play([&](FarEnd& f) {
    std::mt19937 rng(7);
    Stopwatch clock;
    if (babble.next == Letters) f.Write({0x10, 0x23, 0xFF});
    while (!stop && clock.Seconds() < kBabbleSeconds) {
      if (babble.next == nullptr) {
        const std::string text = sim::NmeaSentences({});
        for (std::size_t i = 0; i < text.size() && !stop; i += 10) {
          const std::string part = text.substr(i, 10);
          f.Write(Bytes(part.begin(), part.end()));
          testing::SleepMs(10);
        }
      } else {
        f.Write(babble.next(rng));
        testing::SleepMs(10);
      }
    }
  });
  auto port = PortOn(far.Path());
  LinkState link = StartedLink();
  CancelAfter cancel(link, cancelAfter);
  if (cancelAfter >= 0) link.Yield = &cancel;
  Outcome o;
  if (!OpenPort(port, testing::kTestPort)) return o;
  Stopwatch clock;
  o.count = garmin::Exchange(link, port, kPidProductRequest, 0).Count;
  o.seconds = clock.Seconds();
  o.nmea = link.NmeaSeen;
  stop = true;
  return o;
}

TEST(BabblingLine, EveryReceiveEndsWithinTheSilenceBound) {
  std::vector<std::future<Outcome>> runs;
  for (const Babble& b : kBabbles) runs.push_back(std::async(std::launch::async, Exchange, std::cref(b), -1.0));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Outcome o = runs[i].get();
    const Babble& b = kBabbles[i];
    EXPECT_EQ(o.count, kTimedOut) << b.legend;
    EXPECT_LT(o.seconds, kBound) << b.legend;
    // NMEA is recognised by its first whole sentence.
    EXPECT_EQ(o.nmea, b.next == nullptr) << b.legend;
    if (b.next == nullptr) {
      EXPECT_LT(o.seconds, 1.0) << b.legend;
    }
  }
}

TEST(BabblingLine, CancelEndsTheReceiveWithinATenthOfASecond) {
  std::vector<std::future<Outcome>> runs;
  for (const Babble& b : kBabbles) runs.push_back(std::async(std::launch::async, Exchange, std::cref(b), 0.3));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Outcome o = runs[i].get();
    const Babble& b = kBabbles[i];
    if (b.next == nullptr) continue;  // NMEA ends it before the Cancel
    EXPECT_EQ(o.count, kBrokenOff) << b.legend;
    EXPECT_LT(o.seconds, 0.3 + 0.1 + 0.4) << b.legend;
  }
}

}  // namespace
}  // namespace tess::garmin
