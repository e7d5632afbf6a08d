// GPSBabel, an independent host of the same protocol, identifies every
// simulated model: it gets as far as asking for the waypoints, which it only
// does once it has accepted the product data (and, where the model sends one,
// the protocol capability array). And GPSBabel's own capture, replayed,
// serves it the same download again.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sim/simulator.h"
#include "support/wait_for.h"

extern char** environ;

namespace tess::sim {
namespace {

namespace fs = std::filesystem;

// GPSBabel's waypoint command on the wire: Pid_Command_Data, Cmnd_Transfer_Wpt.
const std::vector<std::uint8_t> kWaypointCommand = {0x10, 0x0A, 0x02, 0x07, 0x00, 0xED, 0x10, 0x03};

bool HaveGpsbabel() { return std::system("command -v gpsbabel >/dev/null 2>&1") == 0; }

// Starts gpsbabel with args; its output goes to logPath.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class GpsbabelIdentify : public ::testing::TestWithParam<const char*> {};

TEST_P(GpsbabelIdentify, GetsPastIdentification) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed (scripts/setup installs it)";
  SimOptions options;
  options.model = GetParam();
  Simulator sim(options);
  ASSERT_TRUE(sim.Start()) << sim.Error();

  const fs::path dir = fs::temp_directory_path() / ("tess-peer-" + std::to_string(::getpid()) + "-" + GetParam());
  fs::create_directories(dir);
  const std::string log = (dir / "gpsbabel.txt").string();
  pid_t pid = Spawn({"gpsbabel", "-w", "-i", "garmin", "-f", sim.SlavePath(), "-o", "gpx", "-F",
                     (dir / "out.gpx").string()},
                    log);
  ASSERT_GT(pid, 0);

  // Wait (at most 20 s) until GPSBabel asks for the waypoints or ends.
  bool asked = false;
  int status = 0;
  bool ended = false;
  support::WaitFor(
      [&] {
        asked = sim.With([](Receiver& r) {
          for (const auto& f : r.HostFrames()) {
            if (f == kWaypointCommand) return true;
          }
          return false;
        });
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        return asked || ended;
      },
      std::chrono::seconds(20));
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  std::string output;
  if (FILE* f = std::fopen(log.c_str(), "r")) {
    char buf[512];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output.append(buf, n);
    std::fclose(f);
  }
  fs::remove_all(dir);
  EXPECT_TRUE(asked) << "gpsbabel said: " << output;
}

// GPSBabel's own capture, played back by the replay: GPSBabel downloads from
// it what it downloaded when the capture was made, every frame of its found
// in the log.
TEST(GpsbabelReplay, ReadsItsOwnCaptureAgain) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed (scripts/setup installs it)";
  Simulator sim(SimOptions{});
  ASSERT_TRUE(sim.SetReplay(TESS_FIXTURES "/gpsbabel-identify/etrex_download.log")) << sim.Error();
  ASSERT_TRUE(sim.Start()) << sim.Error();
  const fs::path dir = fs::temp_directory_path() / ("tess-peer-replay-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string gpx = (dir / "out.gpx").string();
  pid_t pid = Spawn({"gpsbabel", "-w", "-r", "-t", "-i", "garmin", "-f", sim.SlavePath(), "-o", "gpx", "-F", gpx},
                    (dir / "gpsbabel.txt").string());
  ASSERT_GT(pid, 0);
  int status = 0;
  const bool ended = support::WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30));
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  std::string out;
  if (FILE* f = std::fopen(gpx.c_str(), "r")) {
    char buf[512];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  fs::remove_all(dir);
  EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* piece : {"<name>TOKYO</name>", "<cmt>STATION</cmt>", "<name>FUJI</name>", "<name>R1</name>",
                            "<time>2021-09-08T01:47:00Z</time>"}) {
    EXPECT_NE(out.find(piece), std::string::npos) << piece << "\n" << out;
  }
  EXPECT_EQ(sim.ReplayCounts(), (std::pair{27, 0}));
}

INSTANTIATE_TEST_SUITE_P(EveryModel, GpsbabelIdentify,
                         ::testing::Values("etrex", "emap", "gps12", "gps12xl", "gps48", "gps2plus", "gps12cx",
                                           "gps3", "gps3plus"));

}  // namespace
}  // namespace tess::sim
