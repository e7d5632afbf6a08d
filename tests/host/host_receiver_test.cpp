// The window's GPS commands through tessaloran-host, against the receiver
// simulator holding data on a real pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <termios.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "processes.h"
#include "support/wait_for.h"

namespace tess::hosttest {
namespace {

TEST(HostReceiver, InformationDownloadAndOverwriteQuestion) {
  Folder f("host-download");
  Simulator sim(f, {"--model", "etrex", "--waypoints", "12", "--track", "300"});
  HostRun r = RunHost(
      "info\n"
      "click Get_GpsInfo\n"
      "show GpsInfo\nshow GpsDataNum(0)\nshow GpsDataNum(1)\nshow GpsDataNum(2)\n"
      "set DownCheck(0) 1\nset DownCheck(1) 1\nset DownCheck(2) 1\n"
      "click GpsDownLoad\n"
      "show GpsNum(0)\nshow GpsNum(1)\nshow GpsNum(2)\n"
      "answer No Yes\n"
      "click GpsDownLoad\n"
      "show GpsNum(0)\nshow StatusBar\n",
      f.path, sim.Port2());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            // The description is both texts of the product data joined by a space.
            "130\teTrex Software Version 3.10 \n"
            "eTrex Software Version 3.10  (Pid:130)\n12\n0\n301\n"  // a track header and 300 points
            "12\n-\n1\n"  // routes skipped without a question (the receiver holds none), one segment
            "message: 現在の内部データ(Waypoint)は上書きされます．よろしいですか？\nanswer: No\n"
            "message: 現在の内部データ(TrackLog)は上書きされます．よろしいですか？\nanswer: Yes\n"
            "12\nStatus\n");
}

TEST(HostReceiver, EveryAutomaticOptionChainsTheWholeRun) {
  Folder f("host-chain");
  Simulator sim(f, {"--model", "etrex", "--waypoints", "5", "--routes", "2:3", "--track", "40"});
  HostRun r = RunHost(
      "set AutoDownload 1\nset AutoSave 1\nset AutoCopy 1\nset AutoDelete 1\nset AutoFileName 1\n"
      "click Get_GpsInfo\n"
      "show GpsNum(0)\nshow GpsNum(1)\nshow GpsNum(2)\nshow DoCheck(0)\n"
      "clipboard-get\n",
      f.path, sim.Port2(), {"--now", "2002-07-18T09:05:03"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string file = ReadBytes(f / "20020718_090503.tsl");
  ASSERT_FALSE(file.empty()) << r.out;
  EXPECT_TRUE(file.starts_with("Tessaloran\tVer. "));
  EXPECT_TRUE(file.ends_with("\r\n"));
  EXPECT_EQ(Count(file, "\r\nWPT\t"), 5 + 1);  // the column names and five records
  EXPECT_TRUE(Has(r.out, "-\n-\n-\n1\nTessaloran\tVer. "));  // deleted after the copy; kinds still chosen
  EXPECT_FALSE(Has(r.out, "message:"));
}

TEST(HostReceiver, UploadThenCountAgain) {
  Folder f("host-upload");
  WriteBytes(f / "three.txt", kThreeWaypoints);
  Simulator sim(f, {"--model", "etrex", "--dump", (f / "dump.txt").string()});
  HostRun r = RunHost(
      "cmd GetFile three.txt\nset DoCheck(0) 1\nset AutoDelete 1\nclick GpsUpLoad\n"
      "show GpsNum(0)\nshow GpsDataNum(0)\n",
      f.path, sim.Port2());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "-\n3\n");  // sent, counted again, then deleted
  std::string dump;
  EXPECT_TRUE(support::WaitFor(
      [&] {
        dump = ReadBytes(f / "dump.txt");
        return Has(dump, "P1") && Has(dump, "P2") && Has(dump, "P3");
      },
      std::chrono::seconds(10)))
      << dump;
}

TEST(HostReceiver, AutomaticUploadAfterAnImport) {
  Folder f("host-autoupload");
  WriteBytes(f / "three.txt", kThreeWaypoints);
  Simulator sim(f, {"--model", "etrex"});
  HostRun r = RunHost(
      "set AutoUpload 1\ncmd GetFile three.txt\nshow DoCheck(1)\nshow GpsDataNum(0)\n"
      "cmd delete all\nclipboard-set nothing\nclick Paste\n",  // a paste uploads even when nothing came in
      f.path, sim.Port2());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n3\nmessage: 内部データがありません．\n");
}

TEST(HostReceiver, TimeOutEmptiesTheKindAndStops) {
  Folder f("host-timeout");
  Simulator sim(f, {"--model", "etrex", "--waypoints", "200", "--track", "50", "--silent-after", "60"});
  HostRun r = RunHost(
      "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(2) 1\nclick GpsDownLoad\n"
      "show GpsNum(0)\nshow GpsNum(2)\nshow Cancel.Enabled\n",
      f.path, sim.Port2());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "message: 電源が切れたか，コードが外れました．\n-\n-\n0\n");
}

TEST(HostReceiver, CtrlCIsCancel) {
  Folder f("host-cancel");
  Simulator sim(f, {"--model", "etrex", "--waypoints", "1999", "--track", "100", "--baud", "2400", "--log",
                    (f / "sim.log").string()});
  WriteBytes(f / "steps",
            "click Get_GpsInfo\nset DownCheck(0) 1\nset DownCheck(2) 1\nclick GpsDownLoad\n"
            "show GpsNum(0)\nshow GpsNum(2)\nshow Cancel.Enabled\n");
  Process host({(BinaryDir() / "tessaloran-host").string(), "-f", (f / "steps").string()}, sim.Port2(), f.path,
               f / "host.out");
  // Wait until waypoint records flow (the receiver has sent one; the counts
  // end at the record count), then press Ctrl-C.
  ASSERT_TRUE(support::WaitFor([&] { return Has(ReadBytes(f / "sim.log"), " D>H 10 23 "); }, std::chrono::seconds(30)));
  host.Signal(SIGINT);
  ASSERT_EQ(host.Wait(std::chrono::seconds(120)), 0);
  EXPECT_EQ(ReadBytes(f / "host.out"), "interrupt: Cancel\n-\n-\n0\n");
}

// A line that never falls silent: a pseudo-terminal whose far end sends zero
// bytes whenever the line has room, until it is destroyed, and keeps what the
// host sends.
class BabblingLine {
 public:
  BabblingLine() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);  // keeps the line up between the host's openings
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] {
      const char zeros[16] = {};
      while (!stop_) {
        // The time-out only bounds how late the thread sees that it is to stop.
        pollfd line{master_, POLLIN | POLLOUT, 0};
        if (poll(&line, 1, 10) <= 0) continue;
        if (line.revents & POLLOUT) {
          [[maybe_unused]] const ssize_t sent = write(master_, zeros, sizeof zeros);
        }
        char drain[256];
        for (ssize_t n; (n = read(master_, drain, sizeof drain)) > 0;) {
          const std::lock_guard<std::mutex> lock(heard_mutex_);
          heard_.append(drain, static_cast<std::size_t>(n));
        }
      }
    });
  }
  ~BabblingLine() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }
  const std::string& path() const { return path_; }
  // Whether the host has sent bytes on the line.
  bool Heard(const std::string& bytes) {
    const std::lock_guard<std::mutex> lock(heard_mutex_);
    return Has(heard_, bytes);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::atomic<bool> stop_{false};
  std::mutex heard_mutex_;
  std::string heard_;
  std::thread thread_;
};

// The first bytes of two packets a host sends: the product request of the
// identification, and the record count that begins an upload.
const std::string kProductRequest("\x10\xfe\x02", 3);
const std::string kRecordCount("\x10\x1b\x02", 3);

TEST(HostReceiver, SigtermCancelsAWaitOnALineThatNeverFallsSilent) {
  Folder f("host-babble");
  BabblingLine line;
  ASSERT_FALSE(line.path().empty());
  WriteBytes(f / "three.txt", kThreeWaypoints);
  WriteBytes(f / "steps", "drop-file three.txt\nset DoCheck(0) 1\nclick GpsUpLoad\nshow GpsNum(0)\n");
  Process host({(BinaryDir() / "tessaloran-host").string(), "-f", (f / "steps").string()},
               {{"TESSALORAN_COM2", line.path()}}, f.path, f / "host.out");
  // The identification finds no frame in the babble and gives up at its bound
  // (about 2 s); the upload then sends its first packet (the record count) and
  // waits for its ACK.
  ASSERT_TRUE(support::WaitFor([&] { return line.Heard(kRecordCount); }, std::chrono::seconds(30)));
  const auto signalled = std::chrono::steady_clock::now();
  host.Signal(SIGTERM);
  EXPECT_EQ(host.Wait(std::chrono::seconds(20)), 128 + SIGTERM);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  EXPECT_LT(took, 1.0);
  EXPECT_EQ(ReadBytes(f / "host.out"), "interrupt: Cancel\n");
}

TEST(HostReceiver, SigtermEndsAnIdentificationOnALineThatNeverFallsSilent) {
  // 情報取得 has no Cancel button; a request to end still ends its wait.
  Folder f("host-babble-info");
  BabblingLine line;
  ASSERT_FALSE(line.path().empty());
  WriteBytes(f / "steps", "click Get_GpsInfo\nshow GpsInfo\n");
  Process host({(BinaryDir() / "tessaloran-host").string(), "-f", (f / "steps").string()},
               {{"TESSALORAN_COM2", line.path()}}, f.path, f / "host.out");
  ASSERT_TRUE(support::WaitFor([&] { return line.Heard(kProductRequest); }, std::chrono::seconds(30)));
  const auto signalled = std::chrono::steady_clock::now();
  host.Signal(SIGTERM);
  EXPECT_EQ(host.Wait(std::chrono::seconds(20)), 128 + SIGTERM);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  EXPECT_LT(took, 1.0);
}

}  // namespace
}  // namespace tess::hosttest
