// The window's work end to end, whole process against whole process: every
// figure is a run of tessaloran-host or of GPSBabel as a user starts it, on
// the same data, in this one run of the benchmark.
//  1. the whole chain at 9600 baud on the simulator (information, download of
//     every kind, export to a file) against GPSBabel downloading the same data
//     to GPX from the same simulated receiver;
//  2. import plus export of the largest data sets in each format against
//     GPSBabel's GPX -> GPX of the same data, time and peak memory, and how
//     the time grows from an eighth of the set to all of it.
// Prints ratios and sizes; asserts nothing. `--conversions` runs the second
// part alone. The second part runs every program on 2 cores, as on the
// machines the project runs on, and once more on all of this machine's.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kBin = fs::path(TESS_BINARY_DIR) / "bin";
constexpr int kRuns = 5;  // each timed figure is the best of these

struct Outcome {
  int status = -1;
  double seconds = 0;
  long maxRssKiB = 0;
};

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

// The cores a run may use: 0 for all this process has, else the first `count`
// of them.
struct Cores {
  int count = 0;
};

void PinTo(Cores cores) {
  if (cores.count <= 0) return;
  cpu_set_t mine, pinned;
  CPU_ZERO(&pinned);
  if (sched_getaffinity(0, sizeof mine, &mine) != 0) return;
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores.count; ++cpu) {
    if (!CPU_ISSET(cpu, &mine)) continue;
    CPU_SET(cpu, &pinned);
    ++taken;
  }
  sched_setaffinity(0, sizeof pinned, &pinned);
}

pid_t Spawn(const std::vector<std::string> &argv, const fs::path &cwd, const std::string &env = "",
            const fs::path &out = "/dev/null", Cores cores = {}) {
  std::fflush(stdout);  // the child must not print what this process has buffered
  const pid_t pid = fork();
  if (pid == 0) {
    PinTo(cores);
    if (!env.empty()) putenv(const_cast<char *>(env.c_str()));
    if (chdir(cwd.c_str()) != 0) _exit(126);
    FILE *quiet = freopen(out.c_str(), "w", stdout);
    (void)quiet;
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// One whole process: wall time from fork to exit, and its own peak resident
// size.
Outcome Run(const std::vector<std::string> &argv, const fs::path &cwd, const std::string &env = "",
            const fs::path &out = "/dev/null", Cores cores = {}) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(argv, cwd, env, out, cores);
  Outcome o;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.maxRssKiB = usage.ru_maxrss;
  return o;
}

// The best time of several runs, and the highest peak among them.
Outcome Best(const std::vector<Outcome> &runs) {
  Outcome best = runs.front();
  for (const Outcome &o : runs) {
    best.seconds = std::min(best.seconds, o.seconds);
    best.maxRssKiB = std::max(best.maxRssKiB, o.maxRssKiB);
    if (o.status != 0) best.status = o.status;
  }
  return best;
}

struct Simulator {
  pid_t pid = -1;
  std::string link;
  Simulator(const fs::path &dir, std::vector<std::string> options) {
    link = (dir / "gps").string();
    std::vector<std::string> argv{(kBin / "garmin-sim").string(), "--link", link};
    argv.insert(argv.end(), options.begin(), options.end());
    pid = Spawn(argv, dir);
    for (int i = 0; i < 500 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Simulator() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

Outcome Host(const fs::path &dir, const std::string &script, const std::string &env = "", Cores cores = {}) {
  const fs::path file = dir / "steps";
  std::ofstream(file) << script;
  return Run({(kBin / "tessaloran-host").string(), "--now", "2002-07-18T09:05:03", "-f", file.string()}, dir, env,
             "/dev/null", cores);
}

struct Format {
  std::string caption, ending;
};

// The formats the host writes; GPX where this build has it.
std::vector<Format> Formats(const fs::path &dir) {
  std::vector<Format> formats{{"標準", "tsl"}, {"WPT+", "txt"}, {"MPS", "mps"}};
  const fs::path help = dir / "help.txt";
  Run({(kBin / "tessaloran-host").string(), "--help"}, dir, "", help);
  std::ifstream in(help);
  std::stringstream text;
  text << in.rdbuf();
  if (text.str().find("GPX") != std::string::npos) formats.push_back({"GPX", "gpx"});
  return formats;
}

struct DataSet {
  const char *name;
  int waypoints, routes, routePoints, trackPoints;
  int Records() const { return waypoints + routes * (1 + routePoints) + trackPoints; }
  std::vector<std::string> SimOptions() const {
    return {"--model",     "etrex",
            "--waypoints", std::to_string(waypoints),
            "--routes",    std::to_string(routes) + ":" + std::to_string(routePoints),
            "--track",     std::to_string(trackPoints)};
  }
};

const char kDownload[] =
    "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(1) 1\nset "
    "DownCheck(2) 1\n"
    "click GpsDownLoad\nset DoCheck(0) 1\nset DoCheck(1) 1\nset DoCheck(2) 1\n";

// Fetches the set once from an unpaced simulator: the host writes it in every
// format, GPSBabel writes it as GPX. Files are named after the set.
void Fetch(const fs::path &dir, const DataSet &set, const std::vector<Format> &formats) {
  Simulator sim(dir, set.SimOptions());
  std::string script = kDownload;
  for (const Format &f : formats) {
    script += "set OutputTypeOption " + f.caption + "\ndialog " + set.name + "." + f.ending + "\nclick FileExport\n";
  }
  Host(dir, script, "TESSALORAN_COM2=" + sim.link);
  Run({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.link, "-o", "gpx", "-F",
       (dir / (std::string(set.name) + "-babel.gpx")).string()},
      dir);
}

Outcome HostRoundTrip(const fs::path &dir, const DataSet &set, const Format &f, Cores cores) {
  const std::string again = std::string(set.name) + "-again." + f.ending;
  fs::remove(dir / again);
  return Host(dir,
              "set OutputTypeOption " + f.caption + "\ncmd GetFile " + set.name + "." + f.ending +
                  "\nset DoCheck(0) 1\nset DoCheck(1) 1\nset DoCheck(2) 1\ndialog " + again + "\nclick FileExport\n",
              "", cores);
}

Outcome BabelRoundTrip(const fs::path &dir, const DataSet &set, Cores cores) {
  return Run({"gpsbabel", "-w", "-r", "-t", "-i", "gpx", "-f", (dir / (std::string(set.name) + "-babel.gpx")).string(),
              "-o", "gpx", "-F", (dir / "babel-again.gpx").string()},
             dir, "", "/dev/null", cores);
}

// Times of one set, best of kRuns, the runs of every program interleaved so
// that a change of load on the machine falls on all of them alike.
struct SetTimes {
  Outcome babel;
  std::vector<Outcome> host;  // one per format
};

SetTimes Measure(const fs::path &dir, const DataSet &set, const std::vector<Format> &formats, Cores cores) {
  std::vector<Outcome> babel;
  std::vector<std::vector<Outcome>> host(formats.size());
  for (int run = 0; run < kRuns; ++run) {
    babel.push_back(BabelRoundTrip(dir, set, cores));
    for (std::size_t i = 0; i < formats.size(); ++i) host[i].push_back(HostRoundTrip(dir, set, formats[i], cores));
  }
  SetTimes t{Best(babel), {}};
  for (const auto &runs : host) t.host.push_back(Best(runs));
  return t;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

}  // namespace

int main(int argc, char **argv) {
  const bool conversionsOnly = argc > 1 && std::string(argv[1]) == "--conversions";
  const fs::path dir = fs::temp_directory_path() / ("tessaloran-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);

  // 1. The chain at 9600 baud against GPSBabel on the same data.
  if (!conversionsOnly) {
    Simulator sim(dir,
                  {"--model", "etrex", "--baud", "9600", "--waypoints", "100", "--routes", "5:20", "--track", "1000"});
    const std::string env = "TESSALORAN_COM2=" + sim.link;
    const Outcome ours = Host(dir,
                              "set AutoDownload 1\nset AutoSave 1\nset AutoFileName 1\n"
                              "click Get_GpsInfo\n",
                              env);
    const Outcome babel =
        Run({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.link, "-o", "gpx", "-F", (dir / "b.gpx").string()},
            dir);
    std::printf(
        "chain at 9600 baud (100 waypoints, 5 routes x 20, 1000 track "
        "points), whole process:\n");
    std::printf(
        "  host %.2f s (status %d), GPSBabel %.2f s (status %d), host "
        "/ GPSBabel = %.2f\n",
        ours.seconds, ours.status, babel.seconds, babel.status, Ratio(ours.seconds, babel.seconds));
  }

  // 2. The largest data sets and an eighth of them.
  const std::vector<Format> formats = Formats(dir);
  const DataSet full{"full", 1999, 79, 99, 29999};
  const DataSet eighth{"eighth", 250, 10, 99, 3750};
  Fetch(dir, full, formats);
  Fetch(dir, eighth, formats);
  {
    Simulator sim(dir, full.SimOptions());
    const Outcome loaded = Host(dir, kDownload, "TESSALORAN_COM2=" + sim.link);
    const Outcome idle = Host(dir, "show StatusBar\n");
    std::printf(
        "host with InternalData full (download of the largest set): "
        "peak %.1f MiB; an idle host: %.1f MiB\n",
        MiB(loaded.maxRssKiB), MiB(idle.maxRssKiB));
  }
  const Cores two{2};
  std::vector<Outcome> idleRuns;
  for (int run = 0; run < kRuns; ++run) idleRuns.push_back(Host(dir, "show StatusBar\n", "", two));
  const Outcome idle = Best(idleRuns);
  const SetTimes big = Measure(dir, full, formats, two);
  const SetTimes small = Measure(dir, eighth, formats, two);
  const SetTimes bigAllCores = Measure(dir, full, formats, Cores{});

  std::printf(
      "import + export of the largest set (1999 waypoints, 79 routes x "
      "99 points, 29999 track points),\n"
      "whole process, best of %d, against GPSBabel's gpx -> gpx of the "
      "same data, every program on 2 cores:\n",
      kRuns);
  const auto bytes = [&](const std::string &name) {
    std::error_code ec;
    const auto size = fs::file_size(dir / name, ec);
    return ec ? 0.0 : static_cast<double>(size) / 1024.0;
  };
  std::printf("  GPSBabel %8.1f KiB: %.3f s, peak %.1f MiB (status %d)\n", bytes("full-babel.gpx"), big.babel.seconds,
              MiB(big.babel.maxRssKiB), big.babel.status);
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const Outcome &o = big.host[i];
    std::printf(
        "  %-5s %8.1f KiB: %.3f s = %.2f x GPSBabel (goal <= 0.33), "
        "peak %.1f MiB = %.2f x GPSBabel "
        "(goal <= 1) (status %d)\n",
        formats[i].caption.c_str(), bytes("full." + formats[i].ending), o.seconds, Ratio(o.seconds, big.babel.seconds),
        MiB(o.maxRssKiB), Ratio(static_cast<double>(o.maxRssKiB), static_cast<double>(big.babel.maxRssKiB)), o.status);
  }
  std::printf("  MPS / 標準 time: %.2f (goal <= 1)\n", Ratio(big.host[2].seconds, big.host[0].seconds));
  // GPX also against GPSBabel reading the very file the host reads.
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (formats[i].ending != "gpx") continue;
    std::vector<Outcome> same;
    for (int run = 0; run < kRuns; ++run) {
      same.push_back(Run({"gpsbabel", "-w", "-r", "-t", "-i", "gpx", "-f", (dir / "full.gpx").string(), "-o", "gpx",
                          "-F", (dir / "babel-again.gpx").string()},
                         dir, "", "/dev/null", two));
    }
    const Outcome babel = Best(same);
    std::printf(
        "  GPX against GPSBabel's gpx -> gpx of the host's own "
        "full.gpx (%.3f s): %.2f (goal <= 0.5)\n",
        babel.seconds, Ratio(big.host[i].seconds, babel.seconds));
  }

  std::printf("the same on all %d cores of this machine (GPSBabel %.3f s):\n",
              static_cast<int>(std::thread::hardware_concurrency()), bigAllCores.babel.seconds);
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const Outcome &o = bigAllCores.host[i];
    std::printf("  %-5s %.3f s = %.2f x GPSBabel, peak %.1f MiB (status %d)\n", formats[i].caption.c_str(), o.seconds,
                Ratio(o.seconds, bigAllCores.babel.seconds), MiB(o.maxRssKiB), o.status);
  }

  // Growth: time ~ records^g, the run of a host that does nothing taken off
  // both.
  std::printf(
      "growth from an eighth of the set to all of it, on 2 cores (1.0 "
      "is linear; the %.3f s of an idle\n"
      "host's run taken off the host's times):\n",
      idle.seconds);
  const double records = std::log(static_cast<double>(full.Records()) / eighth.Records());
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const double a = small.host[i].seconds - idle.seconds;
    const double b = big.host[i].seconds - idle.seconds;
    std::printf("  %-5s %.3f s -> %.3f s: exponent %.2f\n", formats[i].caption.c_str(), small.host[i].seconds,
                big.host[i].seconds, a > 0 && b > 0 ? std::log(b / a) / records : 0.0);
  }
  std::printf(
      "  GPSBabel %.3f s -> %.3f s: exponent %.2f (its own start not "
      "subtracted)\n",
      small.babel.seconds, big.babel.seconds, std::log(big.babel.seconds / small.babel.seconds) / records);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
