// tessaloran-host writing exports where things go wrong: paths that are no
// regular file, a write that fails part way (a size limit, a full disk, a
// kill), and the signals that end the host.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "processes.h"
#include "support/wait_for.h"

namespace tess::hosttest {
namespace {

// How many bytes written to a pipe its reader has not taken yet.
int Unread(int fd) {
  int n = -1;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// Whether the process sleeps in a read of a pipe or FIFO: its state is
// sleeping and, where the kernel names the wait, that wait is a pipe's read.
bool WaitsInPipeRead(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'S') return false;
  std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
  std::string where;
  std::getline(wchan, where);
  return where.empty() || where == "0" || where.find("pipe_read") != std::string::npos;
}

constexpr const char* kCannotWrite = "message: ファイルに書き込めません．";

// A WPT+ file of n waypoints: an export of it takes about 300 bytes a waypoint.
std::string Waypoints(int n) {
  std::string text = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  for (int i = 1; i <= n; ++i)
    text += "WP,D,P" + std::to_string(i) + ",35.5,139.5,07/18/2002,09:05:03,memo\r\n";
  return text;
}

// A WPT+ file of one track of n points.
std::string Track(int n) {
  std::string text = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  for (int i = 1; i <= n; ++i)
    text += "TP,D,35." + std::to_string(100000 + i) + ",139.5,07/18/2002,09:05:03," + (i == 1 ? "1" : "0") + "\r\n";
  return text;
}

// The steps that import source and export it, standard format, over target.
std::string ExportScript(const std::filesystem::path& source, const std::filesystem::path& target) {
  return "cmd GetFile " + source.string() + "\nset DoCheck(0) 1\nset DoCheck(2) 1\n" +
         "set OutputTypeOption 標準\ndialog " + target.string() + "\nclick FileExport\n";
}

// Runs the host with the script on its standard input file, argv in front of
// it (prlimit ...), and gives up after the time-out (status -1).
HostRun RunOn(const Folder& f, const std::string& script, std::vector<std::string> front = {},
            std::chrono::seconds timeout = std::chrono::seconds(60)) {
  WriteBytes(f / "steps", script);
  front.push_back((BinaryDir() / "tessaloran-host").string());
  front.insert(front.end(), {"-f", (f / "steps").string()});
  HostRun r;
  {
    Process p(front, {{"TMPDIR", f.path.string()}}, f.path, f / "host.out");
    r.status = p.Wait(timeout);
  }
  r.out = ReadBytes(f / "host.out");
  r.err = ReadBytes(f / "host.out.err");
  return r;
}

// The names in folder that are neither the test's own files nor the target:
// temporary files or run folders left behind.
std::vector<std::string> Leftovers(const std::filesystem::path& folder, const std::vector<std::string>& own) {
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (std::find(own.begin(), own.end(), name) == own.end()) left.push_back(name);
  }
  return left;
}

const std::vector<std::string> kOwn = {"in.txt", "out.tsl", "steps", "host.out", "host.out.err", "full", "fifo",
                                       "device", "folder"};

TEST(HostExport, APathThatIsNoRegularFileIsRefusedBeforeItIsOpened) {
  Folder f("host-export-kinds");
  WriteBytes(f / "in.txt", Waypoints(3));
  ASSERT_EQ(mkfifo((f / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(f / "folder");
  // A device node of our own (the null device's numbers) needs root; /dev/null itself otherwise.
  const bool ownDevice = mknod((f / "device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::filesystem::path device = ownDevice ? f / "device" : std::filesystem::path("/dev/null");
  // A reader holds the FIFO open, so that a writer that opened it would not
  // block but leave its bytes there.
  const int reader = ::open((f / "fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const std::filesystem::path& target : {f / "fifo", device, f / "folder"}) {
    HostRun r = RunOn(f, ExportScript(f / "in.txt", target), {}, std::chrono::seconds(30));
    EXPECT_EQ(r.status, 0) << target << r.err;
    EXPECT_TRUE(Has(r.out, kCannotWrite)) << target << "\n" << r.out;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(target))) << target;
  }
  char byte = 0;
  EXPECT_LT(::read(reader, &byte, 1), 1) << "bytes reached the FIFO";
  ::close(reader);
  EXPECT_TRUE(std::filesystem::is_fifo(f / "fifo"));
  EXPECT_TRUE(std::filesystem::is_directory(f / "folder"));
  EXPECT_TRUE(std::filesystem::is_character_file(device));
  EXPECT_EQ(Leftovers(f.path, kOwn), std::vector<std::string>{});
}

TEST(HostExport, AWriteThatFailsPartWayLeavesTheOldFile) {
  const std::string old = "the old file\r\n";
  struct Case {
    const char* legend;
    std::vector<std::string> front;  // what the host runs under
    bool fullDisk;
  } cases[] = {
      {"a file-size limit of 2000 bytes", {"prlimit", "--fsize=2000"}, false},
      {"a full disk (tmpfs of 64 KiB)", {}, true},
  };
  for (const Case& c : cases) {
    Folder f("host-export-fail");
    std::filesystem::path folder = f.path;
    if (c.fullDisk) {
      folder = f / "full";
      std::filesystem::create_directory(folder);
      if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::cout << "[  SKIPPED ] " << c.legend << ": cannot mount a tmpfs here (" << strerror(errno) << ")\n";
        continue;
      }
      WriteBytes(folder / "out.tsl", old);
      // Fill the rest of it.
      std::ofstream fill(folder / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      for (int i = 0; i < 64 && fill; ++i) fill << block << std::flush;
    } else {
      WriteBytes(folder / "out.tsl", old);
    }
    WriteBytes(f / "in.txt", Waypoints(40));  // about 12 KB of export
    HostRun r = RunOn(f, ExportScript(f / "in.txt", folder / "out.tsl"), c.front);
    EXPECT_EQ(r.status, 0) << c.legend << r.err;
    EXPECT_TRUE(Has(r.out, kCannotWrite)) << c.legend << "\n" << r.out;
    EXPECT_EQ(ReadBytes(folder / "out.tsl"), old) << c.legend;
    std::vector<std::string> own = kOwn;
    own.push_back("filler");
    EXPECT_EQ(Leftovers(folder, own), std::vector<std::string>{}) << c.legend;
    if (c.fullDisk) umount(folder.c_str());
  }
}

TEST(HostExport, AKillDuringTheWriteLeavesTheOldFileOrTheNewOne) {
  Folder f("host-export-kill");
  const std::string old = "the old file\r\n";
  WriteBytes(f / "out.tsl", old);
  constexpr int kPoints = 25000;
  WriteBytes(f / "in.txt", Track(kPoints));
  WriteBytes(f / "steps", ExportScript(f / "in.txt", f / "out.tsl"));
  Process p({(BinaryDir() / "tessaloran-host").string(), "-f", (f / "steps").string()},
            {{"TMPDIR", f.path.string()}}, f.path, f / "host.out");
  // Kill as soon as the write has begun: a file of its own appears beside the
  // target, or the target itself changes. Asked often, to land inside the write.
  const bool killed = support::WaitFor(
      [&] {
        std::error_code ec;
        const std::vector<std::string> left = Leftovers(f.path, kOwn);
        return std::filesystem::file_size(f / "out.tsl", ec) != old.size() ||
               std::any_of(left.begin(), left.end(), [](const std::string& n) { return n[0] == '.'; });
      },
      std::chrono::seconds(60), std::chrono::microseconds(200));
  if (killed) p.Signal(SIGKILL);
  p.Wait(std::chrono::seconds(30));
  ASSERT_TRUE(killed) << "the export never began";
  const std::string now = ReadBytes(f / "out.tsl");
  if (now != old) {
    EXPECT_EQ(Count(now, "\nTRP\t"), kPoints + 1)  // and the line naming the columns
        << "a truncated file of " << now.size() << " bytes";
    EXPECT_TRUE(now.ends_with("\r\n"));
  }
}

TEST(HostExport, EveryWayTheRunEndsLeavesTheExportAndTheOutputWhole) {
  Folder f("host-export-end");
  constexpr int kPoints = 3000;
  WriteBytes(f / "in.txt", Track(kPoints));
  const std::string steps = ExportScript(f / "in.txt", f / "out.tsl");
  const HostRun plain = RunOn(f, steps);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string exported = ReadBytes(f / "out.tsl");
  EXPECT_EQ(Count(exported, "\nTRP\t"), kPoints + 1);  // and the line naming the columns
  EXPECT_TRUE(exported.ends_with("\r\n"));
  EXPECT_EQ(Leftovers(f.path, kOwn), std::vector<std::string>{});
  // Legend: the steps after the export, exit status, what standard output has after the export's.
  const struct {
    const char* after;
    int status;
    const char* more;
  } endings[] = {
      {"click Exit\nshow StatusBar\n", 0, "exit\n"},
      {"bogus\nshow StatusBar\n", 2, ""},
  };
  for (const auto& e : endings) {
    std::filesystem::remove(f / "out.tsl");
    const HostRun r = RunOn(f, steps + e.after);
    EXPECT_EQ(r.status, e.status) << e.after << r.err;
    EXPECT_EQ(r.out, plain.out + e.more) << e.after;
    EXPECT_EQ(ReadBytes(f / "out.tsl"), exported) << e.after;
    EXPECT_EQ(Leftovers(f.path, kOwn), std::vector<std::string>{}) << e.after;
  }
}

TEST(HostExport, AStepThatCannotBeStoredIsRefusedWithAMessage) {
  Folder f("host-export-step");
  WriteBytes(f / "in.txt", Track(3));
  HostRun r = RunOn(f, "cmd GetFile " + (f / "in.txt").string() +
                           "\nset DoCheck(2) 1\nset OutputTypeOption MPS\nmps-option Step=70000 ok\nclick Copy\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "mps-option: ok\n"
            "message: StepとUTC Offsetには-32768から32767までの数を入れてください．\n");
}

TEST(HostSignals, TermAndHangUpEndTheHostWaitingForItsNextStep) {
  for (const auto& [sig, status] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}}) {
    Folder f("host-signals");
    // The script comes from a FIFO whose writer stays open: the host waits
    // for its next line when the signal comes.
    ASSERT_EQ(mkfifo((f / "steps").c_str(), 0600), 0);
    Process p({(BinaryDir() / "tessaloran-host").string(), "-f", (f / "steps").string()},
              {{"TMPDIR", f.path.string()}}, f.path, f / "host.out");
    const int writer = ::open((f / "steps").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::string step = "show StatusBar\n";
    ASSERT_EQ(::write(writer, step.data(), step.size()), static_cast<ssize_t>(step.size()));
    // The signal comes once the host has taken the step and waits for the next:
    // the FIFO is empty and the host sleeps in its read.
    ASSERT_TRUE(support::WaitFor([&] { return Unread(writer) == 0 && WaitsInPipeRead(p.pid()); },
                                 std::chrono::seconds(20)))
        << "the host never came to wait for its next step";
    p.Signal(sig);
    EXPECT_EQ(p.Wait(std::chrono::seconds(10)), status) << strsignal(sig);
    ::close(writer);
    EXPECT_EQ(ReadBytes(f / "host.out"), "Status\n");
    // The run folder went with the host.
    EXPECT_EQ(Leftovers(f.path, kOwn), std::vector<std::string>{}) << strsignal(sig);
  }
}

}  // namespace
}  // namespace tess::hosttest
