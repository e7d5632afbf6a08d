// A user's bad day: seeded transfers of every kind, both ways, between our
// drivers and the simulated receiver on a real pseudo-terminal, each with a
// fault drawn from the seed (a noisy line, corrupted or lost packets, a
// receiver that falls silent, a pause before its answers, bytes in bursts,
// NMEA mode, track logs without flags).
//
// Every run ends in one of:
//   complete          the data arrived whole and the result says so
//   reported failure  the result is -1 or -9, or a message told the user
//   silent loss       reported as done, but records are missing
//   silent corruption reported as done, but records differ
//   hang              the transfer outlived the watchdog
// Usage: bench_soak [runs [first-seed [--skip FAULT]]] (default 30 runs from seed 1).
// Prints one line per run that is not complete or reported, then the totals;
// exits 1 when any run was a silent loss, a silent corruption or a hang (a
// hang ends the soak at once). --skip FAULT after the two numbers leaves one
// kind of fault out.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/internal_data.h"
#include "garmin/link.h"
#include "garmin/transfer.h"
#include "platform/termios_serial_port.h"
#include "sim/models.h"
#include "sim/sim_data.h"
#include "sim/simulator.h"
#include "sim/transfer_side.h"
#include "support/quiet_hooks.h"

namespace {

using namespace tess;
using Clock = std::chrono::steady_clock;

constexpr int kPort = 2;
// A transfer that runs longer than this is stuck (the largest run takes a few seconds).
constexpr double kWatchdogSeconds = 30.0;

// Ends the soak when one run outlives kWatchdogSeconds: a receive that never
// returns cannot be broken off from inside, so the hang is told and counted
// from here, with the totals so far.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // A new run starts; what tells it if it hangs.
  void Start(std::string what, std::string totals) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
    totals_ = std::move(totals);
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kWatchdogSeconds));
    wake_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      if (deadline_ != Clock::time_point{} && Clock::now() > deadline_) {
        std::printf("%s: hang\n%s\n", what_.c_str(), totals_.c_str());
        std::fflush(stdout);
        std::_Exit(1);
      }
      wake_.wait_for(lock, std::chrono::milliseconds(200));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::string what_, totals_;
  Clock::time_point deadline_{};
  std::thread thread_;
};

enum class Kind { Waypoints, Routes, Track };
enum class Outcome { Complete, Reported, Loss, Corruption, Hang };

struct Run {
  unsigned seed = 0;
  std::string model;
  Kind kind = Kind::Waypoints;
  bool upload = false;
  std::string fault;
  sim::SimOptions options;
  sim::DataOptions data;
};

// Everything a seed decides.
Run Draw(unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  Run r;
  r.seed = seed;
  const auto& models = sim::Models();
  r.model = models[static_cast<std::size_t>(pick(static_cast<int>(models.size())))].key;
  r.options.model = r.model;
  r.kind = static_cast<Kind>(pick(3));
  r.upload = pick(2) == 1;
  r.data.waypoints = 3 + pick(25);
  r.data.routes = 1 + pick(3);
  r.data.routePoints = 2 + pick(7);
  r.data.trackPoints = 5 + pick(60);
  r.data.segmentPoints = 4 + pick(20);
  r.data.trackFlags = static_cast<sim::TrackFlags>(pick(3));
  switch (pick(9)) {
    case 0: r.fault = "none"; break;
    case 1:
      r.options.noise = 0.0005 * (1 + pick(20));
      r.options.seed = seed;
      r.fault = "noise " + std::to_string(r.options.noise);
      break;
    case 2:
      r.options.corruptEvery = 2 + pick(6);
      r.fault = "corrupt-every " + std::to_string(r.options.corruptEvery);
      break;
    case 3:
      r.options.dropPacket = 1 + pick(30);
      r.options.strict = pick(2) == 1;
      r.fault = "drop-packet " + std::to_string(r.options.dropPacket) + (r.options.strict ? " strict" : "");
      break;
    case 4:
      r.options.silentAfter = 1 + pick(30);
      r.fault = "silent-after " + std::to_string(r.options.silentAfter);
      break;
    case 5:
      r.options.ackGapMs = std::vector<int>{16, 40, 100}[static_cast<std::size_t>(pick(3))];
      r.fault = "ack-gap " + std::to_string(r.options.ackGapMs);
      break;
    case 6:
      r.options.chunkMs = 16;
      r.fault = "chunk 16";
      break;
    case 7:
      r.options.nmea = true;
      r.fault = "nmea";
      break;
    default:
      r.options.noise = 0.002;
      r.options.seed = seed;
      r.options.chunkMs = 16;
      r.fault = "noise 0.002 chunk 16";
      break;
  }
  return r;
}

sim::DumpKinds KindOf(Kind k) { return {k == Kind::Waypoints, k == Kind::Routes, k == Kind::Track}; }
const char* KindName(Kind k) { return k == Kind::Waypoints ? "waypoints" : k == Kind::Routes ? "routes" : "track"; }

// Loss when the transfer carried fewer records than were sent, corruption
// when as many or more but not the same.
// With SOAK_DIFF set, the first record that differs is printed.
Outcome Compare(const std::vector<std::string>& sent, const std::vector<std::string>& arrived) {
  if (sent == arrived) return Outcome::Complete;
  if (std::getenv("SOAK_DIFF") != nullptr) {
    std::size_t i = 0;
    while (i < sent.size() && i < arrived.size() && sent[i] == arrived[i]) ++i;
    std::printf("  record %zu of %zu/%zu\n  sent    %s\n  arrived %s\n", i + 1, sent.size(), arrived.size(),
                i < sent.size() ? sent[i].c_str() : "-", i < arrived.size() ? arrived[i].c_str() : "-");
  }
  return arrived.size() < sent.size() ? Outcome::Loss : Outcome::Corruption;
}

Outcome Soak(const Run& run) {
  const sim::ModelInfo& model = *sim::FindModel(run.model);
  const ProtocolSelection sel = sim::SelectionFor(model);
  auto held = std::make_unique<InternalData>();
  sim::TransferSide side(*held, sel);
  if (!run.upload) sim::GenerateData(*held, sel, run.data);
  sim::Simulator simulator(run.options);
  simulator.With([&](sim::Receiver& r) {
    side.Install(r);
    return 0;
  });
  if (!simulator.Start()) {
    std::fprintf(stderr, "soak: %s\n", simulator.Error().c_str());
    std::exit(2);
  }
  auto data = std::make_unique<InternalData>();
  if (run.upload) sim::GenerateData(*data, sel, run.data);
  garmin::LinkState link;
  ProtocolSelection ignored;
  garmin::InitProtocolTables(link, ignored);
  link.SettleFactor = 1.0f;
  support::QuietHooks hooks;
  link.Yield = &hooks;
  platform::TermiosSerialPort port([&](int) { return simulator.SlavePath(); });
  garmin::StatusText status(hooks);
  garmin::TransferContext t{link, port, *data, sel, hooks, hooks, status};
  const sim::DumpKinds kinds = KindOf(run.kind);

  std::int32_t result = 0;
  if (run.upload) {
    switch (run.kind) {
      case Kind::Waypoints: result = garmin::UploadWaypoints(t, kPort); break;
      case Kind::Routes: result = garmin::UploadRoutes(t, kPort).RouteCount; break;
      case Kind::Track: result = garmin::UploadTracks(t, kPort).SegmentCount; break;
    }
  } else {
    switch (run.kind) {
      case Kind::Waypoints: result = garmin::DownloadWaypoints(t, kPort, false); break;
      case Kind::Routes: result = garmin::DownloadRoutes(t, kPort, false).RouteCount; break;
      case Kind::Track: result = garmin::DownloadTracks(t, kPort, false).SegmentCount; break;
    }
  }
  if (result < 0 || hooks.messages > 0) return Outcome::Reported;
  // Give the receiver's thread the last packet (the closing one is not always waited for).
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<std::string> ours = sim::DumpLines(*data, sel, kinds);
  const std::vector<std::string> theirs =
      simulator.With([&](sim::Receiver&) { return sim::DumpLines(*held, sel, kinds); });
  // An upload that was never taken in leaves the receiver's table as it was (empty).
  return run.upload ? Compare(ours, theirs) : Compare(theirs, ours);
}

}  // namespace

std::string Totals(int runs, const int (&counts)[5], double seconds) {
  char line[200];
  std::snprintf(line, sizeof line,
                "runs %d  complete %d  reported failures %d  silent losses %d  silent corruptions %d  hangs %d  (%.1f s)",
                runs, counts[0], counts[1], counts[2], counts[3], counts[4], seconds);
  return line;
}

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
  const unsigned first = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
  // --skip FAULT: leave out the runs of one fault (its name as printed, first word).
  const std::string skip = argc > 4 && std::string(argv[3]) == "--skip" ? argv[4] : "";
  int counts[5] = {};
  int done = 0;
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  Watchdog watchdog;
  for (int i = 0; i < runs; ++i) {
    const Run run = Draw(first + static_cast<unsigned>(i));
    if (!skip.empty() && run.fault.rfind(skip, 0) == 0) continue;
    char what[200];
    std::snprintf(what, sizeof what, "seed %u: %s %s %s, %s", run.seed, run.model.c_str(),
                  run.upload ? "upload" : "download", KindName(run.kind), run.fault.c_str());
    int hung[5] = {counts[0], counts[1], counts[2], counts[3], counts[4] + 1};
    watchdog.Start(what, Totals(done + 1, hung, elapsed()));
    const Outcome o = Soak(run);
    ++counts[static_cast<int>(o)];
    ++done;
    if (o != Outcome::Complete && o != Outcome::Reported) {
      static const char* names[] = {"complete", "reported failure", "silent loss", "silent corruption", "hang"};
      std::printf("%s: %s\n", what, names[static_cast<int>(o)]);
    }
  }
  std::printf("%s\n", Totals(done, counts, elapsed()).c_str());
  return counts[2] + counts[3] + counts[4] > 0 ? 1 : 0;
}
