// Writing and reading the largest data sets the receivers hold (1999
// waypoints, 79 routes of 99 points, 29999 track points) in the standard and
// the WPT+ format, through real files, and a quarter and a half of them.
// In-process figures: the routines alone, without a process around them.
// Prints the time per record and how the time grows with the input (1.0 is
// linear). The comparison with GPSBabel is whole process against whole
// process, in bench_app_chain.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/internal_data.h"
#include "formats/data_file.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/standard_writer.h"
#include "formats/text_file.h"
#include "formats/wptplus_writer.h"
#include "support/cleared_store.h"
#include "support/largest_set.h"
#include "support/etrex_selection.h"

namespace {

using namespace tess;
using namespace tess::formats;
using Clock = std::chrono::steady_clock;

using support::Fill;
using support::Sizes;
using tess::support::Etrex;

std::unique_ptr<InternalData> Cleared(const ProtocolSelection& sel) {
  auto d = std::make_unique<InternalData>();
  support::ClearAll(*d, sel);
  return d;
}

// The record loop of an export.
std::string Export(const InternalData& d, const std::function<std::string(const char*, int, int)>& write) {
  std::string body;
  for (int i = 1; i <= d.WaypointCount; ++i) body += write("WPT", i, 0) + "\r\n";
  for (int r = 1; r <= d.RouteIndex.RouteCount; ++r) {
    body += write("RTH", r, 0) + "\r\n";
    for (int p = 1; p <= d.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) body += write("RTP", r, p) + "\r\n";
  }
  for (int t = 1; t <= d.TrackIndex.SegmentCount; ++t) {
    const std::string h = write("TRH", t, 0);
    if (!h.empty()) body += h + "\r\n";
    for (int p = 1; p <= d.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) body += write("TRP", t, p) + "\r\n";
  }
  return body;
}

class QuietWindow : public ImportWindow {
 public:
  void SetStatus(const std::string&) override {}
  void SetDeviceLine(const std::string&) override {}
  void SelectProtocols() override {}
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Timing {
  double write = 0, read = 0;
};

// Best of a few runs: write the whole set to a file, read it into a fresh store.
Timing Run(const InternalData& source, const std::string& format, const std::string& path) {
  const ProtocolSelection sel = Etrex();
  static const std::vector<std::string> symbols(18001), displays(16);
  const WriteContext out{source, sel, symbols, displays, 9};
  const DateTime now{2026, 12, 18, 12, 0, 0};
  Timing best{1e9, 1e9};
  for (int run = 0; run < 3; ++run) {
    const auto t0 = Clock::now();
    std::string text = format == "standard"
                           ? Export(source, [&](const char* tag, int i1, int i2) {
                               return FormatStandardRecord(out, tag, i1, i2, "DMS", "Tokyo");
                             })
                           : WptPlusDatumLine("Tokyo") + "\r\n" + Export(source, [&](const char* tag, int i1, int i2) {
                               return FormatWptPlusRecord(out, tag, i1, i2, "DMS", "Tokyo", now);
                             });
    WriteTextFile(path, text);
    auto copy = Cleared(sel);  // the store exists before an import; not timed
    const auto t1 = Clock::now();
    ImportState state;
    ReadContext in{*copy, state, 9};
    QuietWindow window;
    ReadDataFile(in, window, path);
    const auto t2 = Clock::now();
    best.write = std::min(best.write, Seconds(t0, t1));
    best.read = std::min(best.read, Seconds(t1, t2));
    if (copy->WaypointCount != source.WaypointCount || copy->TrackIndex.SegmentCount != source.TrackIndex.SegmentCount) {
      std::fprintf(stderr, "read back differs\n");
      std::exit(1);
    }
  }
  return best;
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("tess_bench_formats_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Sizes full = support::kLargestSet;
  const Sizes scales[] = {{500, 20, 99, 8, 7500}, {1000, 40, 99, 15, 15000}, full};

  std::printf("in process (the routines alone, no process start):\n");
  std::printf("format     records  write us/rec  read us/rec  total ms\n");
  double totals[2][3] = {};
  for (int k = 0; k < 3; ++k) {
    const Sizes& s = scales[k];
    auto source = Cleared(Etrex());
    Fill(*source, s);
    const char* formats[] = {"standard", "wptplus"};
    for (int f = 0; f < 2; ++f) {
      const Timing t = Run(*source, formats[f], (dir / (std::string("set.") + (f ? "txt" : "tsl"))).string());
      totals[f][k] = t.write + t.read;
      std::printf("%-9s %8d  %12.2f  %11.2f  %8.1f\n", formats[f], s.Lines(), t.write * 1e6 / s.Lines(),
                  t.read * 1e6 / s.Lines(), totals[f][k] * 1e3);
    }
  }
  // Growth from a quarter of the records to all of them: time ~ records^g.
  const double records = std::log(static_cast<double>(full.Lines()) / scales[0].Lines());
  for (int f = 0; f < 2; ++f) {
    std::printf("%s growth exponent (1.0 is linear): %.2f\n", f ? "wptplus" : "standard",
                std::log(totals[f][2] / totals[f][0]) / records);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
