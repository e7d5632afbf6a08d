// tessaloran-host end to end: its step language, and the window's commands
// against the receiver simulator on a real pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>

#include "processes.h"

namespace tess::hosttest {
namespace {

TEST(Host, HelpListsStepsControlsAndPorts) {
  Folder f("host-help");
  Process p({(BinaryDir() / "tessaloran-host").string(), "--help"}, {{"TESSALORAN_COM3", "/dev/ttyUSB7"}}, f.path,
            f / "help.out");
  ASSERT_EQ(p.Wait(std::chrono::seconds(30)), 0);
  const std::string help = ReadBytes(f / "help.out");
  for (const char* piece : {"set NAME VALUE", "click NAME", "drop-file", "drop-text", "cmd VERB", "info",
                            "show NAME", "answer", "dialog PATH", "mps-option", "clip POINT", "clipboard-set",
                            "clipboard-get", "GpsNum(k)", "OutputTypeOption", "Exit.Caption", "Get_GpsInfo",
                            "--log FILE", "TESSALORAN_LOG", "\n  ports ", "/dev/serial/by-id",
                            "On this machine now:\n1\t"})
    EXPECT_TRUE(Has(help, piece)) << piece;
  // The mapping as it stands, the variable's device in its place.
  EXPECT_TRUE(Has(help, "\n3\t/dev/ttyUSB7\n4\t")) << help;
}

TEST(Host, PortsStepListsEachPortsDevice) {
  Folder f("host-ports");
  HostRun r = RunHost("ports\n", f.path,
                      {{"TESSALORAN_COM1", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
                       {"TESSALORAN_COM2", "/tmp/gps"}, {"TESSALORAN_COM3", "/dev/ttyS0"}, {"TESSALORAN_COM4", "/dev/ttyACM1"}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\t/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n2\t/tmp/gps\n3\t/dev/ttyS0\n4\t/dev/ttyACM1\n");
  EXPECT_EQ(RunHost("ports 1\n", f.path).status, 2);
}

TEST(Host, MalformedStepsFailAndGoodOnesPass) {
  Folder f("host-steps");
  // Legend: script, exit status.
  const std::pair<const char*, int> cases[] = {
      {"show GpsNum(1)\n# a comment\n\n", 0},
      {"bogus\n", 2},
      {"set Nothing 1\n", 2},
      {"set DownCheck(0) 2\n", 2},
      {"click Nothing\n", 2},
      {"show 'unclosed\n", 2},
      {"answer Maybe\n", 2},
      {"clip XX ok\n", 2},
      {"mps-option Step=3\n", 2},
  };
  for (const auto& [script, status] : cases) EXPECT_EQ(RunHost(script, f.path).status, status) << script;
  // Legend: the time --now is given, exit status.
  const std::pair<const char*, int> times[] = {
      {"2002-07-18T09:05:03", 0}, {"2002-07-18 09:05:03", 0}, {"2002-07-18T-1:05:03", 2},
      {"2002-13-18T09:05:03", 2}, {"2002-07-18T09:05", 2},   {"2024-02-29T09:05:03", 0},
      {"2024-02-30T09:05:03", 2}, {"2023-02-29T09:05:03", 2}, {"2002-04-31T09:05:03", 2},
  };
  for (const auto& [now, status] : times) EXPECT_EQ(RunHost("", f.path, {}, {"--now", now}).status, status) << now;
}

TEST(Host, AFolderIsNoFileToRead) {
  Folder f("host-folder");
  std::filesystem::create_directories(f / "dir");
  // Legend: arguments before the script, script. Either way the host stops
  // with a message, as for a malformed step, and runs nothing after it.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-f", (f / "dir").string()}, "show GpsNum(0)\n"},
      {{}, "clipboard-set-file dir\nshow GpsNum(0)\n"},
  };
  for (const auto& [args, script] : cases) {
    HostRun r = RunHost(script, f.path, {}, args);
    EXPECT_EQ(r.status, 2) << script << r.err;
    EXPECT_TRUE(Has(r.err, "cannot read")) << script << r.err;
    EXPECT_EQ(r.out, "") << script;
  }
}

TEST(Host, StartState) {
  Folder f("host-start");
  HostRun r = RunHost(
      "show GpsInfo\nshow StatusBar\nshow GpsNum(0)\nshow GpsDataNum(2)\nshow PortNo\nshow DegreeType\n"
      "show Datum\nshow OutputTypeOption\nshow CopyOption\nshow AutoDownload\nshow UTCOffsetNum\n"
      "show Cancel.Enabled\nshow Caption\n",
      f.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.rfind("Tessaloran(Ver ")),
            "GPSInfo\nStatus\n-\n-\n2\nDMS\nTokyo\n標準\n1\n0\n+9\n0\n");
  EXPECT_TRUE(Has(r.out, ")－ハンディGPS(GARMIN社)用データローダー\n"));
}

TEST(Host, CloseRule) {
  Folder f("host-close");
  HostRun hidden = RunHost("set Exit.Caption 閉じる\nclick Exit\nshow Hidden\n", f.path);
  EXPECT_EQ(hidden.out, "hidden\n1\n");
  HostRun ended = RunHost("click Exit\nshow Hidden\n", f.path);
  EXPECT_EQ(ended.status, 0);
  EXPECT_EQ(ended.out, "exit\n");
}

// A pseudo-terminal with nobody on the far end: a receiver switched off.
struct DeadLine {
  int master = -1;
  std::string slave;
  DeadLine() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::ptsname(master);
  }
  ~DeadLine() {
    if (master >= 0) ::close(master);
  }
};

TEST(HostReceiver, NoReceiverAnswers) {
  Folder f("host-silent");
  WriteBytes(f / "three.txt", kThreeWaypoints);
  DeadLine line;
  ASSERT_FALSE(line.slave.empty());
  HostRun r = RunHost("info\ncmd GetFile three.txt\nset DoCheck(0) 1\nset DoCheck(1) 1\nclick GpsUpLoad\n"
                      "show GpsInfo\nshow GpsNum(0)\n",
                      f.path, {{"TESSALORAN_COM2", line.slave}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "-1\t電源が入っていないか，接続されていません．\n"
            "message: 電源が切れたか，コードが外れました．\n"  // once: only waypoints hold data
            "電源が入っていないか，接続されていません． (Pid:-1)\n3\n");
}

// A port that does not open says why. Legend: what port 2 stands for, how
// the host is run, and the message.
TEST(HostReceiver, EveryPortFailureSaysWhatIsWrong) {
  Folder f("host-port-failures");
  WriteBytes(f / "plain.txt", "not a serial port");
  DeadLine line;
  ASSERT_FALSE(line.slave.empty());
  // The permission case runs as a user who may not open the device: as root,
  // the host runs as nobody (setpriv), whom the terminal's mode 0600 keeps out.
  std::string denied = line.slave;
  std::vector<std::string> asUser;
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(line.slave.c_str(), 0600), 0);
    asUser = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  } else {
    denied = (f / "locked").string();
    WriteBytes(denied, "");
    ASSERT_EQ(::chmod(denied.c_str(), 0), 0);
  }
  struct Case {
    std::string device;
    std::vector<std::string> prefix;
    std::string message;
  };
  const Case cases[] = {
      {"/nonexistent/ttyUSB0", {},
       "Serial Port [ 2 ] (/nonexistent/ttyUSB0) がありません．受信機のケーブルの接続と装置の名前を確かめてください．"},
      {denied, asUser,
       "Serial Port [ 2 ] (" + denied + ") を開く権限がありません．"
       "ユーザーをdialoutグループに加えてから，ログインし直してください．"},
      {(f / "plain.txt").string(), {}, "Serial Port [ 2 ] (" + (f / "plain.txt").string() + ") はシリアルポートではありません．"},
  };
  for (const Case& c : cases) {
    HostRun r = RunHost("info\n", f.path, {{"TESSALORAN_COM2", c.device}}, {}, c.prefix);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "message: " + c.message + "\n0\t\n") << c.device;
  }
}

TEST(HostReceiver, PortInUse) {
  Folder f("host-busy");
  Simulator sim(f, {"--model", "etrex"});
  const int fd = ::open(sim.link().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  HostRun r = RunHost("info\nshow GpsInfo\n", f.path, sim.Port2());
  ::close(fd);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "message: Serial Port [ 2 ] は既に使われています\n0\t\n (Pid:0)\n");
}

}  // namespace
}  // namespace tess::hosttest
