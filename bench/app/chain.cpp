// The window's work end to end, through tessaloran-host:
//  1. the whole chain at 9600 baud on the simulator (information, download of
//     every kind, export to a file) against GPSBabel downloading the same data
//     to GPX from the same simulated receiver, in one run;
//  2. import and export of the largest data sets in each format;
//  3. the peak memory of the host with InternalData full.
// Prints ratios and sizes; asserts nothing.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "processes.h"

using namespace tess::bench;

int main() {
  const fs::path dir = fs::temp_directory_path() / ("tessaloran-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);

  // 1. The chain at 9600 baud against GPSBabel on the same data.
  {
    Simulator sim(dir, {"--model", "etrex", "--baud", "9600", "--waypoints", "100", "--routes", "5:20", "--track",
                        "1000"});
    const std::string env = "TESSALORAN_COM2=" + sim.link;
    const Outcome ours = Host(dir,
                              "set AutoDownload 1\nset AutoSave 1\nset AutoFileName 1\n"
                              "click Get_GpsInfo\n",
                              env);
    const Outcome babel =
        Run({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.link, "-o", "gpx", "-F", (dir / "b.gpx").string()},
            dir);
    std::printf("chain at 9600 baud (100 waypoints, 5 routes x 20, 1000 track points):\n");
    std::printf("  host %.2f s (status %d), GPSBabel %.2f s (status %d), host / GPSBabel = %.2f\n", ours.seconds,
                ours.status, babel.seconds, babel.status, babel.seconds > 0 ? ours.seconds / babel.seconds : 0.0);
  }

  // 2. The largest data sets: fetched once from an unpaced simulator, written
  //    in each format, then imported and exported again in a fresh host.
  {
    Simulator sim(dir, {"--model", "etrex", "--waypoints", "1999", "--routes", "79:99", "--track", "29999"});
    const std::string env = "TESSALORAN_COM2=" + sim.link;
    const char* formats[] = {"標準", "WPT+", "MPS"};
    const char* endings[] = {"tsl", "txt", "mps"};
    std::printf("largest data sets (1999 waypoints, 79 routes x 99 points, 29999 track points):\n");
    const std::string download =
        "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(1) 1\nset DownCheck(2) 1\n"
        "click GpsDownLoad\nset DoCheck(0) 1\nset DoCheck(1) 1\nset DoCheck(2) 1\n";
    const Outcome full = Host(dir, download, env);
    std::printf("  host with InternalData full: peak memory %.1f MiB (goal under 32 MiB), status %d\n",
                static_cast<double>(full.maxRssKiB) / 1024.0, full.status);
    for (int i = 0; i < 3; ++i) {
      const Outcome written = Host(dir,
                                   download + "set OutputTypeOption " + formats[i] + "\ndialog big." + endings[i] +
                                       "\nclick FileExport\n",
                                   env);
      std::printf("  the same with an export to %-5s peak memory %.1f MiB\n", formats[i],
                  static_cast<double>(written.maxRssKiB) / 1024.0);
    }
    const Outcome idle = Host(dir, "show StatusBar\n");
    std::printf("  an idle host: %.1f MiB\n", static_cast<double>(idle.maxRssKiB) / 1024.0);
    for (int i = 0; i < 3; ++i) {
      const std::string name = std::string("big.") + endings[i];
      const auto bytes = fs::exists(dir / name) ? fs::file_size(dir / name) : 0;
      const Outcome round = Host(dir, std::string("set OutputTypeOption ") + formats[i] + "\ncmd GetFile " + name +
                                          "\nset DoCheck(0) 1\nset DoCheck(1) 1\nset DoCheck(2) 1\n"
                                          "dialog again." + endings[i] + "\nclick FileExport\n");
      std::printf("  %-5s %8.1f KiB: import + export %.2f s (%.1f us per record), over an idle host run %.1fx, "
                  "peak %.1f MiB\n",
                  formats[i], static_cast<double>(bytes) / 1024.0, round.seconds,
                  round.seconds * 1e6 / (1999 + 79 * 100 + 29999), idle.seconds > 0 ? round.seconds / idle.seconds : 0,
                  static_cast<double>(round.maxRssKiB) / 1024.0);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
