// The simulated receiver's engine on a virtual clock: what it answers, when,
// and the faults it plays.
#include "sim/receiver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tess::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string h;
  while (in >> h) out.push_back(static_cast<std::uint8_t>(std::stoul(h, nullptr, 16)));
  return out;
}

// A receiver on a virtual clock; the host's frames go in, the answers' frames come out.
struct Bench {
  explicit Bench(SimOptions o = {}) : r(std::move(o)) {}
  void Host(const Bytes& wire) {
    for (auto b : wire) r.Feed(b, now);
  }
  // Advances the clock and returns the frames that went out meanwhile.
  std::vector<Bytes> Run(milliseconds ms) {
    now += ms;
    Bytes due = r.TakeDue(now);
    std::vector<Bytes> frames;
    for (auto b : due) {
      if (auto f = parser.Feed(b)) frames.push_back(f->wire);
    }
    return frames;
  }
  Receiver r;
  Receiver::Time now{};
  FrameParser parser;  // frames may straddle two runs
};

Bytes Frame(std::uint8_t pid, const Bytes& payload) { return EncodeFrame({pid, payload}); }
const Bytes kProductRequest = Frame(254, {});
Bytes Ack(std::uint8_t pid) { return Frame(6, {pid, 0}); }

// The captured frames of GPSBabel's identification, in order, up to the
// receiver's ACK of the waypoint command.
struct Traffic {
  std::vector<Bytes> host;
  std::vector<Bytes> device;
};

Traffic Captured() {
  std::ifstream in(TESS_FIXTURES "/gpsbabel-identify/etrex_download.log");
  Traffic t;
  std::string line;
  bool commandSeen = false;
  while (std::getline(in, line)) {
    const bool host = line.find("H>D") != std::string::npos;
    const bool device = line.find("D>H") != std::string::npos;
    if (!host && !device) continue;
    std::string hex = line.substr(line.find(host ? "H>D" : "D>H") + 4);
    if (auto note = hex.find_first_not_of("0123456789abcdef "); note != std::string::npos) hex.resize(note);
    (host ? t.host : t.device).push_back(Hex(hex));
    if (host && t.host.back() == Frame(10, {7, 0})) commandSeen = true;
    if (device && commandSeen) break;
  }
  return t;
}

TEST(Receiver, AnswersGpsbabelsIdentificationAsCaptured) {
  Traffic t = Captured();
  ASSERT_GE(t.host.size(), 4u);
  Bench b;
  std::vector<Bytes> answers;
  for (const auto& frame : t.host) {
    b.Host(frame);
    for (auto& f : b.Run(milliseconds(5))) answers.push_back(f);
  }
  // ACK, product data and the capability array byte for byte; the clock and
  // the fix differ, the ids of every frame do not.
  ASSERT_EQ(answers.size(), t.device.size());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(answers[i], t.device[i]) << "frame " << i;
  for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i][1], t.device[i][1]) << "frame " << i;
}

TEST(Receiver, SendsTheArrayOnlyAfterTheProductDataIsAcked) {
  Bench b;
  b.Host(kProductRequest);
  auto first = b.Run(milliseconds(5));
  ASSERT_EQ(first.size(), 2u);  // ACK and product data
  EXPECT_TRUE(b.Run(milliseconds(500)).empty());
  b.Host(Ack(255));
  auto next = b.Run(milliseconds(5));
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0][1], kPidProtocolArray);
}

TEST(Receiver, NaksABadChecksum) {
  Bench b;
  Bytes bad = kProductRequest;
  bad[3] ^= 1;  // the checksum
  b.Host(bad);
  auto out = b.Run(milliseconds(5));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], Frame(kPidNak, {254, 0}));
  EXPECT_EQ(b.r.Stats().badFrames, 1);
}

TEST(Receiver, StrictResendsAnUnackedPacketThreeTimes) {
  SimOptions o;
  o.strict = true;
  o.model = "gps12";
  Bench b(o);
  b.Host(kProductRequest);
  ASSERT_EQ(b.Run(milliseconds(5)).size(), 2u);
  EXPECT_TRUE(b.Run(milliseconds(900)).empty());
  for (int i = 0; i < 3; ++i) {
    auto again = b.Run(milliseconds(1100));
    ASSERT_EQ(again.size(), 1u) << "resend " << i + 1;
    EXPECT_EQ(again[0][1], kPidProductData);
  }
  EXPECT_TRUE(b.Run(milliseconds(1100)).empty());
  EXPECT_EQ(b.r.Stats().resends, 3);
  EXPECT_EQ(b.r.Stats().abandoned, 1);
  EXPECT_FALSE(b.r.Busy());
}

TEST(Receiver, PacesAtTheBaudRateAfterTheLatency) {
  SimOptions o;
  o.baud = 9600;
  o.latencyMs = 200;
  o.model = "gps12";
  Bench b(o);
  b.Host(Frame(10, {5, 0}));  // time request: 8 bytes cross the line in 8.3 ms
  EXPECT_TRUE(b.Run(milliseconds(200)).empty());
  // The ACK (8 bytes) is whole 8.3 + 200 + 8.3 ms after the request was sent.
  EXPECT_EQ(b.Run(milliseconds(16)).size(), 0u);
  EXPECT_EQ(b.Run(milliseconds(2)).size(), 1u);
  // Date_Time_Data (14 bytes) follows at once.
  EXPECT_EQ(b.Run(milliseconds(16)).size(), 1u);
}

TEST(Receiver, PlaysTheFaults) {
  // Legend: a fault, and the frames that come out for a product request.
  {
    SimOptions o;
    o.model = "gps12";
    o.dropPacket = 1;  // the ACK is lost
    Bench b(o);
    b.Host(kProductRequest);
    auto out = b.Run(milliseconds(5));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][1], kPidProductData);
  }
  {
    SimOptions o;
    o.model = "gps12";
    o.silentAfter = 1;
    Bench b(o);
    b.Host(kProductRequest);
    EXPECT_EQ(b.Run(milliseconds(5)).size(), 2u);
    b.Host(Frame(10, {5, 0}));
    EXPECT_TRUE(b.Run(milliseconds(500)).empty());
  }
  {
    SimOptions o;
    o.model = "gps12";
    o.corruptEvery = 1;
    Bench b(o);
    b.Host(kProductRequest);
    auto out = b.Run(milliseconds(5));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], Ack(254));  // ACKs are never corrupted
    FrameParser p;
    std::optional<ReceivedFrame> f;
    for (auto byte : out[1]) f = p.Feed(byte);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->checksumOk);
  }
}

TEST(Receiver, AbortDropsWhatWaitsAndTheTableTakesNewHandlers) {
  Bench b;
  int calls = 0;
  b.r.HandleCommand(7, [&calls](Receiver& r, std::uint16_t) {
    ++calls;
    r.Send({kPidRecords, {2, 0}});
    r.Send({35, {1, 2, 3}});
  });
  b.Host(Frame(10, {7, 0}));
  auto out = b.Run(milliseconds(5));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], Frame(kPidRecords, {2, 0}));
  EXPECT_TRUE(b.r.Busy());
  b.Host(Frame(10, {0, 0}));  // Cmnd_Abort_Transfer
  EXPECT_EQ(b.Run(milliseconds(5)).size(), 1u);
  EXPECT_FALSE(b.r.Busy());
  EXPECT_EQ(calls, 1);
}

TEST(Receiver, PausesBeforeEachPacketButNotBeforeItsAcks) {
  SimOptions o;
  o.model = "gps12";
  o.ackGapMs = 40;
  Bench b(o);
  b.Host(kProductRequest);
  auto first = b.Run(milliseconds(5));
  ASSERT_EQ(first.size(), 1u);  // the ACK at once
  EXPECT_EQ(first[0], Ack(254));
  EXPECT_TRUE(b.Run(milliseconds(30)).empty());
  auto data = b.Run(milliseconds(10));
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0][1], kPidProductData);
}

TEST(Receiver, HandsBytesOverInBurstsOnAChunkedLine) {
  SimOptions o;
  o.model = "gps12";
  o.chunkMs = 16;
  Bench b(o);
  b.now += milliseconds(1);  // off the burst grid
  b.Host(kProductRequest);
  EXPECT_TRUE(b.Run(milliseconds(14)).empty());  // 15 ms: the burst is not due yet
  EXPECT_EQ(b.Run(milliseconds(1)).size(), 2u);  // 16 ms: ACK and product data at once
  EXPECT_EQ(b.r.NextDue(), std::nullopt);
}

TEST(Receiver, InNmeaModeSendsSentencesAndAnswersNothing) {
  SimOptions o;
  o.nmea = true;
  Bench b(o);
  b.Host(kProductRequest);
  std::string text;
  for (int second = 0; second < 2; ++second) {
    for (auto c : b.r.TakeDue(b.now)) text.push_back(static_cast<char>(c));
    b.now += milliseconds(1000);
  }
  EXPECT_EQ(text.find('\x10'), std::string::npos);  // no frame, not even an ACK
  EXPECT_EQ(text.rfind("$GPRMC,", 0), 0u);
  EXPECT_NE(text.find("$PGRMM,WGS 84*06\r\n"), std::string::npos);
  EXPECT_EQ(text.find("$GPRMC,", 1), text.size() / 2);  // one set each second
}

TEST(Receiver, NoiseIsSeededAndHitsBothWays) {
  // Legend: noise rate and seed; what ten product requests bring back.
  auto run = [](double rate, unsigned seed) {
    SimOptions o;
    o.model = "gps12";
    o.noise = rate;
    o.seed = seed;
    Bench b(o);
    Bytes out;
    for (int i = 0; i < 10; ++i) {
      b.Host(kProductRequest);
      b.Host(Ack(255));
      b.now += milliseconds(5);
      for (auto c : b.r.TakeDue(b.now)) out.push_back(c);
    }
    return std::pair{out, b.r.Stats()};
  };
  const auto clean = run(0.0, 1);
  const auto noisy = run(0.05, 7);
  EXPECT_EQ(run(0.05, 7).first, noisy.first);  // the same seed, the same line
  EXPECT_NE(run(0.05, 8).first, noisy.first);
  EXPECT_NE(noisy.first, clean.first);
  EXPECT_LT(noisy.second.packetsReceived + noisy.second.badFrames, 20);  // some host frames were hit
  EXPECT_EQ(clean.second.packetsReceived, 20);
}

}  // namespace
}  // namespace tess::sim
