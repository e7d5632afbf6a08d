// WPT+ -> MPS -> WPT+ through files for the largest data sets the receivers
// hold (1999 waypoints, 79 routes of 99 points, 29999 track points) and for a
// quarter and a half of them. Prints the time per record, how it grows with
// the input (1.0 is linear), the full round trip against the one-second goal,
// and the peak memory against the size of the files.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "proatlas/convert_mps.h"

namespace {

struct Sizes {
  int waypoints;
  int routes;
  int route_points;
  int track_points;
  int Records() const { return waypoints + routes * (1 + route_points) + track_points; }
};

std::string Dms(int base, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d%02d", base, (i / 3600) % 60, (i / 60) % 60, i % 60);
  return text;
}

std::string WptText(const Sizes& s) {
  std::string out = "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n";
  for (int i = 0; i < s.waypoints; ++i) {
    out += "WP,DMS,W" + std::to_string(i) + "," + Dms(35, i) + "," + Dms(139, i) +
           ",12/18/2026,13:45:00,CRTD 13:45 18-DEC-26\r\n";
  }
  for (int r = 0; r < s.routes; ++r) {
    out += "RN," + std::to_string(r + 1) + ",ルート" + std::to_string(r) + "\r\n";
    for (int p = 0; p < s.route_points; ++p) {
      out += "RP,DMS,R" + std::to_string(p) + "," + Dms(35, r * 100 + p) + "," + Dms(139, p) +
             ",12/18/2026,13:45:00,\r\n";
    }
  }
  for (int t = 0; t < s.track_points; ++t) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (t / 3600) % 24, (t / 60) % 60, t % 60);
    out += "TP,DMS," + Dms(35, t) + "," + Dms(139, t / 2) + ",07/20/2002," + time + "," +
           (t % 5000 == 0 ? "1" : "0") + "\r\n";
  }
  return out;
}

double PeakKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss);
}

struct Run {
  double seconds;     // both directions
  double to_mps;      // of which WPT+ -> MPS
  double file_bytes;
};

Run RoundTrip(const Sizes& s, const std::filesystem::path& folder, const char* step) {
  const std::string source = (folder / "Temp.txt").string();
  const std::string script = (folder / "Temp.mps").string();
  const std::string back = (folder / "Back.txt").string();
  std::ofstream(source, std::ios::binary) << WptText(s);
  const auto now = std::chrono::local_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{13};
  const auto t0 = std::chrono::steady_clock::now();
  const bool to_mps = !tess::proatlas::ConvertMps(source, script, "MPS", "9", "", "", "1", step, now).empty();
  const auto t1 = std::chrono::steady_clock::now();
  const bool to_wpt = !tess::proatlas::ConvertMps(script, back, "WPT", "0", "", "", "1", "1", now).empty();
  if (!to_mps || !to_wpt) {
    std::fprintf(stderr, "conversion failed\n");
    std::exit(1);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double first = std::chrono::duration<double>(t1 - t0).count();
  const double bytes = static_cast<double>(std::filesystem::file_size(source) +
                                           std::filesystem::file_size(script) +
                                           std::filesystem::file_size(back));
  return {seconds, first, bytes};
}

}  // namespace

int main() {
  char templ[] = "/tmp/proatlas-bench-XXXXXX";
  if (!mkdtemp(templ)) return 1;
  const std::filesystem::path folder = templ;
  const Sizes full{1999, 79, 99, 29999};
  const Sizes sets[] = {{500, 20, 99, 7500}, {1000, 40, 99, 15000}, full};
  const double base_kib = PeakKiB();
  // The MPS option Step at -2 (its default) writes tracks as lines; at 1 it
  // writes every track point as an object too, the heaviest setting.
  for (const char* step : {"-2", "1"}) {
    std::printf("Step %s\n", step);
    double quarter_per_record = 0;
    for (const Sizes& s : sets) {
      const Run run = RoundTrip(s, folder, step);
      const double per_record = run.seconds / s.Records();
      if (quarter_per_record == 0) quarter_per_record = per_record;
      std::printf("  %6d records: %8.1f ms (to MPS %5.1f%%), %5.2f us per record, growth vs quarter set %.2f\n",
                  s.Records(), run.seconds * 1e3, 100 * run.to_mps / run.seconds, per_record * 1e6,
                  per_record / quarter_per_record);
      if (s.Records() == full.Records()) {
        std::printf("  full round trip / 1 s goal: %.3f\n", run.seconds);
        std::printf("  peak memory growth / bytes of the three files: %.2f\n",
                    (PeakKiB() - base_kib) * 1024.0 / run.file_bytes);
      }
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
