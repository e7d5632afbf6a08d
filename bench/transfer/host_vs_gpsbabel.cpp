// tessaloran-host against GPSBabel, whole process against whole process:
// each downloads every kind from the same simulated receiver of each model,
// in this one run, on a line paced at 9600 baud, as is and with its bytes in
// 16 ms bursts (a USB adapter's latency timer).
//
// The host runs what a user does: 情報取得 (identification and the three
// counts), then ← for every kind (identification again and the downloads).
// GPSBabel runs `-w -r -t -i garmin` to GPX. Each figure is the best of
// `runs` runs. Prints seconds and the ratio host / GPSBabel (goal <= 1.00).
// Usage: bench_transfer_host_vs_gpsbabel [runs [scale [model...]]]
// (scale 1: 20 waypoints, 2 routes of 5 points, 120 track points)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/processes.h"

namespace {

using tess::hosttest::BinaryDir;
using tess::hosttest::Folder;
using tess::hosttest::Process;
using tess::hosttest::Simulator;
using tess::hosttest::WriteBytes;

const std::vector<std::string> kModels = {"etrex", "emap", "gps12", "gps12xl", "gps48",
                                          "gps2plus", "gps12cx", "gps3", "gps3plus"};

// What every receiver holds: some of each kind, at 9600 baud.
std::vector<std::string> Data(int scale) {
  return {"--waypoints", std::to_string(20 * scale), "--routes", std::to_string(2 * scale) + ":5",
          "--track",     std::to_string(120 * scale), "--baud", "9600"};
}

double Seconds(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const Folder& folder) {
  const auto t0 = std::chrono::steady_clock::now();
  Process p(argv, env, folder.path, folder / "out.txt");
  const int status = p.Wait(std::chrono::seconds(600));
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (status != 0) std::fprintf(stderr, "%s exited with %d\n", argv[0].c_str(), status);
  return s;
}

double Host(const Folder& folder, const Simulator& sim) {
  WriteBytes(folder / "steps",
             "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(1) 1\nset DownCheck(2) 1\nclick GpsDownLoad\n");
  return Seconds({(BinaryDir() / "tessaloran-host").string(), "-f", (folder / "steps").string()}, sim.Port2(),
                 folder);
}

double Gpsbabel(const Folder& folder, const Simulator& sim) {
  return Seconds({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.link(), "-o", "gpx", "-F",
                  (folder / "out.gpx").string()},
                 {}, folder);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const int scale = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 15) : 1;
  std::vector<std::string> models(argv + std::min(argc, 3), argv + argc);
  if (models.empty()) models = kModels;
  std::printf("%-9s %-9s %8s %10s %7s\n", "model", "line", "host s", "gpsbabel s", "ratio");
  std::fflush(stdout);  // before any child inherits the buffer
  for (const std::string& model : models) {
    for (const bool chunked : {false, true}) {
      Folder folder("bench-host-vs-gpsbabel");
      std::vector<std::string> options = {"--model", model};
      const std::vector<std::string> data = Data(scale);
      options.insert(options.end(), data.begin(), data.end());
      if (chunked) options.insert(options.end(), {"--chunk", "16"});
      Simulator sim(folder, options);
      double host = 1e9;
      double babel = 1e9;
      for (int i = 0; i < runs; ++i) {
        host = std::min(host, Host(folder, sim));
        babel = std::min(babel, Gpsbabel(folder, sim));
      }
      std::printf("%-9s %-9s %8.3f %10.3f %7.3f\n", model.c_str(), chunked ? "chunk 16" : "plain", host, babel,
                  host / babel);
      std::fflush(stdout);
    }
  }
  return 0;
}
