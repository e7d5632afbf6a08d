// GPX import and export of the largest data set (1999 waypoints, 79 routes of
// 99 points, 29999 track points) through tessaloran-host, against GPSBabel
// reading the same GPX file and writing it again as GPX: whole process
// against whole process, in one run. The file is the host's own GPX export of
// what an unpaced simulated eTrex holds. Prints the ratio (goal 0.5 or less)
// and the peak memory of both; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "processes.h"

using namespace tess::bench;

namespace {

constexpr int kRuns = 5;

// The fastest of a few runs, with the peak memory of that run.
template <typename F>
Outcome Best(F run) {
  Outcome best;
  best.seconds = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const Outcome o = run();
    if (o.seconds < best.seconds) best = o;
  }
  return best;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("tessaloran-bench-gpx-" + std::to_string(getpid()));
  fs::create_directories(dir);
  {
    Simulator sim(dir, {"--model", "etrex", "--waypoints", "1999", "--routes", "79:99", "--track", "29999"});
    const Outcome made = Host(dir,
                              "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(1) 1\nset DownCheck(2) 1\n"
                              "click GpsDownLoad\nset DoCheck(0) 1\nset DoCheck(1) 1\nset DoCheck(2) 1\n"
                              "set OutputTypeOption GPX\ndialog largest.gpx\nclick FileExport\n",
                              "TESSALORAN_COM2=" + sim.link);
    if (made.status != 0 || !fs::exists(dir / "largest.gpx")) {
      std::printf("could not make the data set (status %d)\n", made.status);
      return 1;
    }
  }
  // The receiver the file came from, named by a header block, so that the
  // import keeps every field GPSBabel keeps (altitudes of the eTrex layouts).
  std::ofstream(dir / "etrex.tsl") << "Tessaloran\tVer. 1.0.0\r\n1\t130\teTrex Software Version 3.10\r\n";
  const Outcome ours = Best([&] {
    fs::remove(dir / "again.gpx");
    return Host(dir,
                "cmd GetFile etrex.tsl\ncmd GetFile largest.gpx\nset DoCheck(0) 1\nset DoCheck(1) 1\n"
                "set DoCheck(2) 1\nset OutputTypeOption GPX\ndialog again.gpx\nclick FileExport\n");
  });
  const Outcome babel = Best([&] {
    return Run({"gpsbabel", "-w", "-r", "-t", "-i", "gpx", "-f", (dir / "largest.gpx").string(), "-o", "gpx", "-F",
                (dir / "babel.gpx").string()},
               dir);
  });
  const auto size = [&](const char* name) {
    std::error_code ec;
    const auto bytes = fs::file_size(dir / name, ec);
    return ec ? 0.0 : static_cast<double>(bytes) / 1024.0;
  };
  std::printf("GPX of the largest data set (1999 waypoints, 79 routes x 99 points, 29999 track points), %.0f KiB:\n",
              size("largest.gpx"));
  std::printf("  host import + export  %.3f s, peak %.1f MiB, wrote %.0f KiB (status %d)\n", ours.seconds,
              static_cast<double>(ours.maxRssKiB) / 1024.0, size("again.gpx"), ours.status);
  std::printf("  GPSBabel gpx -> gpx   %.3f s, peak %.1f MiB, wrote %.0f KiB (status %d)\n", babel.seconds,
              static_cast<double>(babel.maxRssKiB) / 1024.0, size("babel.gpx"), babel.status);
  if (babel.status == 0 && babel.seconds > 0) {
    std::printf("ratio host / GPSBabel: %.2f (goal 0.5 or less)\n", ours.seconds / babel.seconds);
  } else {
    std::printf("gpsbabel: not available, no ratio\n");
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
