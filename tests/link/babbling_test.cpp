// A line that never falls silent: noise, zeros, NMEA sentences, an endless
// DLE stream, a frame that never ends. No receive may outlast the silence
// time plus one longest frame's line time, and a Cancel ends it at once.
// The scripted far end babbles for longer than any bound, so a read that
// waited for the stream to stop would show here as far too slow.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "garmin/link.h"
#include "link_test_support.h"
#include "sim/nmea.h"

namespace tess::garmin {
namespace {

using testing::Bytes;
using testing::ScriptedLink;

// Legend: what the line carries, ten bytes at a time every 10 ms (a 9600 baud line).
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

// The longest a read may take: the silence time, one longest frame's line
// time, and the 10 ms between two bursts.
constexpr double kBound = kSilenceSeconds + 518 * 10.0 / 9600 + 0.01;
constexpr double kBabbleSeconds = 8.0;

// Scripts the babble from the moment the request is written on.
void Babbling(support::Script& script, const Babble& babble) {
  script.AwaitFrame();
  if (babble.next == Letters) script.Deliver({0x10, 0x23, 0xFF});
  std::mt19937 rng(7);
  std::string text;
  for (double t = 0; t < kBabbleSeconds; t += 0.01) {
    if (babble.next != nullptr) {
      script.Deliver(babble.next(rng));
    } else {
      if (text.empty()) text = sim::NmeaSentences({});
      const std::string part = text.substr(0, 10);
      text.erase(0, part.size());
      script.Deliver(Bytes(part.begin(), part.end()));
    }
    script.After(0.01);
  }
}

// Presses Cancel at the first yield after `after` seconds of the script's time.
class CancelAfter : public YieldHook {
 public:
  CancelAfter(ScriptedLink& line, double after) : line_(line), after_(after) {}
  void Yield() override {
    if (line_.Elapsed() >= after_) line_.link.AbortFlag = true;
  }

 private:
  ScriptedLink& line_;
  double after_;
};

struct Outcome {
  int count = 0;
  double seconds = 0;
  bool nmea = false;
};

// Sends the product request into the babble; cancelAfter < 0: no Cancel.
Outcome Exchange(const Babble& babble, double cancelAfter) {
  ScriptedLink s;
  Babbling(s.script, babble);
  CancelAfter cancel(s, cancelAfter);
  if (cancelAfter >= 0) s.link.Yield = &cancel;
  Outcome o;
  o.count = garmin::Exchange(s.link, s.port, kPidProductRequest, 0).Count;
  o.seconds = s.Elapsed();
  o.nmea = s.link.NmeaSeen;
  return o;
}

TEST(BabblingLine, EveryReceiveEndsWithinTheSilenceBound) {
  for (const Babble& b : kBabbles) {
    const Outcome o = Exchange(b, -1.0);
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
  for (const Babble& b : kBabbles) {
    if (b.next == nullptr) continue;  // NMEA ends it before the Cancel
    // Legend: when Cancel is pressed.
    for (double at : {0.3, 0.35}) {
      const Outcome o = Exchange(b, at);
      EXPECT_EQ(o.count, kBrokenOff) << b.legend << " " << at;
      EXPECT_LE(o.seconds, at + 0.1) << b.legend << " " << at;
    }
  }
}

}  // namespace
}  // namespace tess::garmin
