// Our transfers against the line's limit and against GPSBabel, on garmin-sim
// paced as a serial line with a think time before every answer.
//
// For each kind (waypoints D108, routes, track points) and each line rate:
//   ours / line limit   - our wall time over bytes on the wire x 10 / baud
//                         (both directions: the protocol is stop-and-wait)
//   CPU / wall          - our process's CPU time over the transfer's wall time
//                         (the simulator runs as its own process)
//   host / GPSBabel     - whole process against whole process on the same data
//                         and the same simulated receiver: tessaloran-host
//                         reading the counts and downloading the kind (then
//                         writing it to a file, a millisecond), or reading
//                         that file and uploading it (then counting again),
//                         over GPSBabel's run of the same transfer (with its
//                         start and identification)
// The first two figures are the transfer drivers in this process.
// Usage: bench_transfer_speed [scale [kinds]]  (scale 1: 40 waypoints, 3
// routes of 8 points, 150 track points at 9600 baud; five times as much at
// 57600; kinds "wrt" or any part of it picks waypoints, routes, track)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "garmin/link.h"
#include "garmin/transfer.h"
#include "platform/termios_serial_port.h"
#include "sim/models.h"
#include "sim/sim_data.h"
#include "support/quiet_hooks.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tess;

std::string g_bin;  // folder of garmin-sim

// garmin-sim as a child process; its first output line is the terminal's path.
class SimProcess {
 public:
  SimProcess(const std::vector<std::string>& args, const std::string& log) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      std::vector<std::string> all = {g_bin + "/garmin-sim", "--log", log};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') path_ += c;
    ::close(out[0]);
  }
  ~SimProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Path() const { return path_; }

 private:
  pid_t pid_ = -1;
  std::string path_;
};

// Bytes of every frame in a garmin-sim log (both directions), and the
// number of frames the host sent.
long LoggedBytes(const std::string& log, long& hostFrames) {
  std::ifstream in(log);
  std::string line;
  long bytes = 0;
  hostFrames = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string w;
    words >> w >> w;  // time, direction
    if (w == "H>D") ++hostFrames;
    while (words >> w) ++bytes;
  }
  return bytes;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Run {
  double wall = 0;
  double cpu = 0;
  long bytes = 0;
  long answers = 0;  // frames of the host, each answered after the think time
};

// One of our drivers against a fresh simulator.
Run Ours(const std::vector<std::string>& simArgs, InternalData& data, const ProtocolSelection& sel,
         const std::function<void(garmin::TransferContext&)>& transfer) {
  const std::string log = "/tmp/bench_transfer_" + std::to_string(::getpid()) + ".log";
  Run r;
  {
    SimProcess sim(simArgs, log);
    platform::TermiosSerialPort port([&](int) { return sim.Path(); });
    garmin::LinkState link;
    ProtocolSelection ignored;
    garmin::InitProtocolTables(link, ignored);
    link.SettleFactor = 1.0f;
    support::QuietHooks ui;
    garmin::StatusText status(ui);
    garmin::TransferContext t{link, port, data, sel, ui, ui, status};
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    transfer(t);
    r.wall = Seconds(t0, Clock::now());
    r.cpu = CpuSeconds() - cpu0;
  }
  r.bytes = LoggedBytes(log, r.answers);
  std::remove(log.c_str());
  return r;
}

// GPSBabel against a fresh simulator; "PTY" in its arguments becomes the
// simulator's terminal.
double Gpsbabel(const std::vector<std::string>& simArgs, std::string gpsbabelArgs) {
  const std::string log = "/tmp/bench_transfer_gb_" + std::to_string(::getpid()) + ".log";
  SimProcess sim(simArgs, log);
  gpsbabelArgs.replace(gpsbabelArgs.find("PTY"), 3, sim.Path());
  const auto t0 = Clock::now();
  const std::string cmd = "timeout -k 5 600 gpsbabel " + gpsbabelArgs + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "gpsbabel failed: %s\n", cmd.c_str());
  const double wall = Seconds(t0, Clock::now());
  std::remove(log.c_str());
  return wall;
}

// tessaloran-host running script against a fresh simulator on port 2, whole
// process: its wall time.
double Host(const std::vector<std::string>& simArgs, const std::string& script) {
  const std::string log = "/tmp/bench_transfer_host_" + std::to_string(::getpid()) + ".log";
  const std::string steps = "/tmp/bench_transfer_steps_" + std::to_string(::getpid());
  std::ofstream(steps) << script;
  SimProcess sim(simArgs, log);
  const auto t0 = Clock::now();
  const std::string cmd = "TESSALORAN_COM2='" + sim.Path() + "' timeout -k 5 600 '" + g_bin +
                          "/tessaloran-host' -f '" + steps + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "tessaloran-host failed: %s\n", cmd.c_str());
  const double wall = Seconds(t0, Clock::now());
  std::remove(log.c_str());
  std::remove(steps.c_str());
  return wall;
}

// Steps that check only kind k for the download or the upload.
std::string OnlyKind(const char* box, int k) {
  std::string steps;
  for (int i = 0; i < 3; ++i) steps += std::string("set ") + box + "(" + std::to_string(i) + ") " + (i == k ? "1\n" : "0\n");
  return steps;
}

struct Kind {
  const char* name;
  const char* flag;          // GPSBabel's -w, -r or -t
  std::vector<std::string> holding;
  std::function<void(garmin::TransferContext&)> download, upload;
};

void Measure(int baud, int latencyMs, int scale, const std::string& only) {
  const std::vector<std::string> line = {"--model", "etrex", "--baud", std::to_string(baud), "--latency",
                                         std::to_string(latencyMs)};
  const ProtocolSelection sel = sim::SelectionFor(*sim::FindModel("etrex"));
  const Kind kinds[] = {
      {"waypoints D108", "-w", {"--waypoints", std::to_string(40 * scale)},
       [](garmin::TransferContext& t) { garmin::DownloadWaypoints(t, 1, false); },
       [](garmin::TransferContext& t) { garmin::UploadWaypoints(t, 1); }},
      {"routes D202/D210", "-r", {"--routes", std::to_string(3 * scale) + ":8"},
       [](garmin::TransferContext& t) { garmin::DownloadRoutes(t, 1, false); },
       [](garmin::TransferContext& t) { garmin::UploadRoutes(t, 1); }},
      {"track points D301", "-t", {"--track", std::to_string(150 * scale)},
       [](garmin::TransferContext& t) { garmin::DownloadTracks(t, 1, false); },
       [](garmin::TransferContext& t) { garmin::UploadTracks(t, 1); }},
  };
  const std::string gpx = "/tmp/bench_transfer_" + std::to_string(::getpid()) + ".gpx";
  const std::string tsl = "/tmp/bench_transfer_" + std::to_string(::getpid()) + ".tsl";
  for (int kind = 0; kind < 3; ++kind) {
    const Kind& k = kinds[kind];
    if (!only.empty() && only.find(k.flag[1]) == std::string::npos) continue;
    std::vector<std::string> holding = line;
    holding.insert(holding.end(), k.holding.begin(), k.holding.end());
    auto data = std::make_unique<InternalData>();
    const Run down = Ours(holding, *data, sel, k.download);
    const Run up = Ours(line, *data, sel, k.upload);
    const double gbDown = Gpsbabel(holding, std::string(k.flag) + " -i garmin -f PTY -o gpx -F " + gpx);
    const double gbUp = Gpsbabel(line, std::string(k.flag) + " -i gpx -f " + gpx + " -o garmin -F PTY");
    std::remove(gpx.c_str());
    std::remove(tsl.c_str());
    const double hostDown = Host(holding, "click Get_GpsInfo\n" + OnlyKind("DownCheck", kind) + "click GpsDownLoad\n" +
                                              OnlyKind("DoCheck", kind) + "dialog " + tsl + "\nclick FileExport\n");
    const double hostUp =
        Host(line, "cmd GetFile " + tsl + "\n" + OnlyKind("DoCheck", kind) + "click GpsUpLoad\n");
    std::remove(tsl.c_str());
    auto limit = [&](const Run& r) { return static_cast<double>(r.bytes) * 10.0 / baud; };
    auto think = [&](const Run& r) { return static_cast<double>(r.answers) * latencyMs / 1000.0; };
    auto print = [&](const char* way, const Run& r, double host, double gb) {
      std::printf("%-18s %6d baud %-8s %6.3f s %6ld bytes | ours/limit %.3f  ours/(limit+think) %.3f  "
                  "CPU/wall %.2f%% | host %.3f s / GPSBabel %.3f s = %.3f\n",
                  k.name, baud, way, r.wall, r.bytes, r.wall / limit(r), r.wall / (limit(r) + think(r)),
                  100.0 * r.cpu / r.wall, host, gb, host / gb);
    };
    print("download", down, hostDown, gbDown);
    print("upload", up, hostUp, gbUp);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = argv[0];
  g_bin = std::filesystem::absolute(self).parent_path().string();
  const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  std::printf("think time before every answer: 5 ms at 9600 baud, 2 ms at 57600 baud\n");
  const std::string only = argc > 2 ? argv[2] : "";
  Measure(9600, 5, scale, only);
  Measure(57600, 2, 5 * scale, only);
  return 0;
}
