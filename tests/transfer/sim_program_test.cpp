// garmin-sim as a program: it serves the data it was told to generate and
// writes what a host uploads to its --dump file, one line per record.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "support/sim_process.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::Host;
using testing::kPort;

using support::kSimProgram;
using support::StartSim;
using support::StopSim;

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(GarminSim, ServesGeneratedDataAndDumpsWhatIsUploaded) {
  const std::string dump = ::testing::TempDir() + "tess_sim_dump_" + std::to_string(::getpid()) + ".txt";
  std::remove(dump.c_str());
  std::string path;
  const pid_t pid = StartSim({"--model", "gps12", "--waypoints", "4", "--routes", "2:3", "--track", "9", "--dump", dump}, path);
  ASSERT_GT(pid, 0);
  const ProtocolSelection sel = sim::SelectionFor(*sim::FindModel("gps12"));
  Host host(path, sel);
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 4);
  EXPECT_EQ(DownloadRoutes(t, kPort, false).RouteCount, 2);
  EXPECT_EQ(DownloadTracks(t, kPort, false).SegmentCount, 1);
  // The generated names carry Japanese text; positions lie in Japan.
  EXPECT_NE(host.data->wptD103[1].cmnt.find("地点"), std::string::npos);
  EXPECT_GT(host.data->wptD103[1].lat, 30.0);
  EXPECT_LT(host.data->wptD103[1].lon, 146.0);
  EXPECT_TRUE(Lines(dump).empty());  // nothing uploaded yet

  host.data->WaypointUploadCount = 2;  // send back only two of them
  EXPECT_EQ(UploadWaypoints(t, kPort), 2);
  EXPECT_EQ(UploadTracks(t, kPort).SegmentCount, 1);
  StopSim(pid);
  host.data->WaypointCount = 2;
  EXPECT_EQ(Lines(dump), sim::DumpLines(*host.data, sel, {true, false, true}));
  ASSERT_FALSE(Lines(dump).empty());
  EXPECT_EQ(Lines(dump)[0].rfind("waypoint 1 D103 ident=\"WP0001\" lat=", 0), 0u) << Lines(dump)[0];
  std::remove(dump.c_str());
}

TEST(GarminSim, RefusesMalformedDataOptions) {
  for (const char* bad : {"--routes=3", "--routes=80:2", "--waypoints=2000", "--track=-1"}) {
    const std::string cmd = kSimProgram + " " + bad + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << bad;
  }
}

}  // namespace
}  // namespace tess::garmin
