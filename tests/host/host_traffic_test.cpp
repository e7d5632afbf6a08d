// The traffic log of tessaloran-host (--log, TESSALORAN_LOG) and its replay
// by garmin-sim --replay: a download made again from a log reads the same
// data, and the captured session of each model family still does.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "processes.h"

namespace tess::hosttest {
namespace {

// Reads the counts and downloads every kind (as tests/fixtures/replay/capture
// does), then prints the counts and the copy of everything.
const char* const kDownload =
    "set AutoDownload 1\nset AutoCopy 1\nclick Get_GpsInfo\n"
    "show GpsInfo\nshow GpsNum(0)\nshow GpsNum(1)\nshow GpsNum(2)\nclipboard-get\n";

// The frames of a log without their times, one a line.
std::string FramesOf(const std::string& log) {
  std::istringstream in(log);
  std::string frames;
  for (std::string line; std::getline(in, line);) frames += line.substr(line.find_first_not_of(' ') + 6) + "\n";
  return frames;
}

// What the replaying simulator said when it stopped.
std::string ReplaySummary(std::unique_ptr<Simulator>& sim, const Folder& f) {
  sim.reset();
  return ReadBytes(f / "sim.out.err");
}

TEST(HostTraffic, ALogOfADownloadReplaysIntoTheSameDownload) {
  Folder f("host-traffic");
  const std::string first = (f / "first.log").string();
  HostRun live;
  {
    Simulator sim(f, {"--model", "etrex", "--waypoints", "5", "--routes", "2:3", "--track", "40"});
    live = RunHost(kDownload, f.path, sim.Port2(), {"--log", first});
  }
  ASSERT_EQ(live.status, 0) << live.err;
  EXPECT_TRUE(Has(live.out, "\n5\n2\n1\n")) << live.out;
  const std::string log = ReadBytes(first);
  EXPECT_TRUE(log.starts_with("    0.")) << log;
  EXPECT_TRUE(Has(log, " H>D 10 fe 02 00 00 00 10 03\n")) << log;  // the product request
  EXPECT_TRUE(Has(log, " D>H 10 06 02 fe 00 fa 10 03\n")) << log;  // and its ACK
  EXPECT_GT(Count(log, " D>H 10 23 "), 5 - 1);                     // the waypoints

  // The replay, with the log asked for through the environment this time.
  auto sim = std::make_unique<Simulator>(f, std::vector<std::string>{"--replay", first});
  std::map<std::string, std::string> env = sim->Port2();
  env["TESSALORAN_LOG"] = (f / "again.log").string();
  HostRun again = RunHost(kDownload, f.path, env);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, live.out);
  EXPECT_EQ(FramesOf(ReadBytes(f / "again.log")), FramesOf(log));
  EXPECT_TRUE(Has(ReplaySummary(sim, f), "; 0 frames of the host were not in the log"));
}

TEST(HostTraffic, AnUnwritableLogIsRefusedBeforeAnythingRuns) {
  Folder f("host-traffic-refused");
  HostRun r = RunHost("info\n", f.path, {}, {"--log", (f / "no" / "such" / "folder.log").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "cannot write the traffic log")) << r.err;
  EXPECT_EQ(r.out, "");
}

// One captured session per model family (tests/fixtures/replay, made by its
// capture script): replayed, the host reads what the simulator that served
// the capture holds. Legend: family, the simulator's options, the counts.
TEST(HostTraffic, TheCapturedSessionOfEachModelFamilyReadsAgain) {
  struct Case {
    const char* family;
    const char* model;
    const char* counts;
  };
  const Case cases[] = {
      {"etrex", "etrex", "\n6\n2\n1\n"},
      {"gps12", "gps12", "\n6\n2\n1\n"},
      {"gps12cx", "gps12cx", "\n6\n2\n1\n"},
      {"gps3", "gps3", "\n6\n2\n1\n"},
  };
  for (const Case& c : cases) {
    Folder f(std::string("host-replay-") + c.family);
    HostRun live;
    {
      Simulator sim(f, {"--model", c.model, "--waypoints", "6", "--routes", "2:3", "--track", "30"});
      live = RunHost(kDownload, f.path, sim.Port2());
    }
    ASSERT_EQ(live.status, 0) << live.err;
    EXPECT_TRUE(Has(live.out, c.counts)) << c.family << "\n" << live.out;
    auto sim = std::make_unique<Simulator>(
        f, std::vector<std::string>{"--replay", std::string(TESS_FIXTURES "/replay/") + c.family + ".log"});
    HostRun replayed = RunHost(kDownload, f.path, sim->Port2());
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, live.out) << c.family;
    EXPECT_TRUE(Has(ReplaySummary(sim, f), "; 0 frames of the host were not in the log")) << c.family;
  }
}

}  // namespace
}  // namespace tess::hosttest
