// garmin-sim as a program: it prints the pty's path first, links it where
// told, serves the link, logs the traffic, and cleans up on SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "garmin/identify.h"
#include "platform/termios_serial_port.h"
#include "support/sim_process.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

using support::StartSim;
using support::StopSim;

// Identification needs a message hook, and this one discards the text, so the test runs without a
// window.
struct Names : garmin::MessageHook {
  void ShowMessage(std::string_view) override {}
};

TEST(GarminSim, ServesALinkedPtyAndLogsBothDirections) {
  // The process id in the name keeps test processes running side by side out of each other's
  // directory.
  const fs::path dir = fs::temp_directory_path() / ("tess-sim-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string link = (dir / "gps").string();
  const std::string log = (dir / "traffic.log").string();
  std::string first;
  pid_t pid = StartSim({"--model", "gps12", "--link", link, "--log", log}, first);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(first.rfind("/dev/pts/", 0), 0u) << first;
  EXPECT_EQ(fs::read_symlink(link).string(), first);

  // The callback ignores the port number it is given, so whichever is set, the port opens the pty
  // through the link.
  platform::TermiosSerialPort port([&](int) { return link; });
  garmin::LinkState state;
  state.SettleFactor = 1.0f;
  ProtocolSelection selection;
  garmin::SymbolNames symbols;
  garmin::DisplayNames displays;
  Names messages;
  garmin::DeviceInfo d = garmin::IdentifyDevice({state, selection, symbols, displays}, port, 2, messages);
  EXPECT_EQ(d.ProductId, 77);
  EXPECT_EQ(selection.WaypointType, Layout::D103);

  // Stopping comes before the checks below, which need the link's cleanup done and the log
  // complete.
  EXPECT_EQ(StopSim(pid), 0);
  // symlink_status looks at the link itself; following it would report a leftover dangling link as
  // gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  std::ifstream in(log);
  std::string line;
  std::getline(in, line);
  // The checksum makes id, size, data and itself sum to 0 modulo 256: fe + 02 is 100 hex, hence
  // 00.
  EXPECT_NE(line.find("H>D 10 fe 02 00 00 00 10 03"), std::string::npos) << line;
  std::getline(in, line);
  // Here 06 + 02 + fe + 00 is 106 hex, so the checksum is fa.
  EXPECT_NE(line.find("D>H 10 06 02 fe 00 fa 10 03"), std::string::npos) << line;
  fs::remove_all(dir);
}

TEST(GarminSim, RefusesABadOption) {
  std::string first;
  pid_t pid = StartSim({"--model", "gps99"}, first);
  ASSERT_GT(pid, 0);
  // The program exits by itself here, so it is reaped without a signal; starting from 0, a failed
  // wait cannot pass for exit code 2.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace tess
