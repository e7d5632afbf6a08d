// tessaloran-host reading what real users hand it: files saved with Linux line
// ends, lines far longer than any record, clipboards of empty lines, scripts
// and addresses that hold nothing. The host's peak memory is measured.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "processes.h"

namespace tess::hosttest {
namespace {

constexpr long kPeakLimitKiB = 64 * 1024;

struct MeasuredRun {
  int status = -1;
  std::string out;
  long peakKiB = 0;  // the host's largest resident size
};

// Runs the host over the steps and takes its peak resident size from wait4.
MeasuredRun RunMeasured(const Folder& f, const std::string& steps) {
  WriteBytes(f / "steps", steps);
  const std::string host = (BinaryDir() / "tessaloran-host").string();
  const std::string script = (f / "steps").string();
  const std::string out = (f / "host.out").string();
  std::fflush(stdout);  // the child would write out what is buffered again
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(f.path.c_str()) != 0 || freopen(out.c_str(), "w", stdout) == nullptr) _exit(126);
    execl(host.c_str(), host.c_str(), "-f", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  MeasuredRun r;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  r.peakKiB = usage.ru_maxrss;
  r.out = ReadBytes(f / "host.out");
  return r;
}

// A file of head, then fill up to size (a hole of zero bytes when fill is 0,
// a line of any length without using the disk), then tail. Written a block at
// a time: the test's own memory counts in the host's until it is exec'd.
void WriteLong(const std::filesystem::path& path, const std::string& head, char fill, std::streamoff size,
               const std::string& tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  if (fill == 0) {
    out.seekp(size);
  } else {
    const std::string block(64 * 1024, fill);
    for (std::streamoff at = static_cast<std::streamoff>(head.size()); at < size;) {
      const auto n = std::min<std::streamoff>(static_cast<std::streamoff>(block.size()), size - at);
      out.write(block.data(), n);
      at += n;
    }
  }
  out << tail;
}

const std::string kWp1 = "WP,D,P1,35.5,139.5,07/18/2002,09:05:03,memo";
const std::string kWp2 = "WP,D,P2,35.6,139.6,07/18/2002,09:05:03,memo";
// Point statements as the map application writes them: a TAB after the statement word.
const std::string kPoint1 = "point\toid=\"1\" gid=\"5131\" pos=\"35/30/0.0,139/30/0.0\" str=\"[WP]P1\" info=\"x\";";
const std::string kPoint2 = "point\toid=\"2\" gid=\"5131\" pos=\"35/36/0.0,139/36/0.0\" str=\"[WP]P2\" info=\"x\";";

TEST(HostInput, LinuxLineEndsReadInEveryFormat) {
  const std::string wpt = "WPT\tD\tWGS84\t=\"P1\"\t35.5\t139.5";
  struct Case {
    const char* legend;
    const char* name;
    std::string text;
  } cases[] = {
      {"MPS script, LF only", "lf.mps", kPoint1 + "\n" + kPoint2 + "\n"},
      {"MPS script, CR only", "cr.mps", kPoint1 + "\r" + kPoint2 + "\r"},
      {"standard file, LF only", "lf.tsl", wpt + "\n" + wpt + "\n"},
      {"WPT+ file, LF only", "lf.txt", "Datum,WGS84,WGS84,0,0,0,0,0\n" + kWp1 + "\n" + kWp2 + "\n"},
  };
  for (const Case& c : cases) {
    Folder f("host-input-lf");
    WriteBytes(f / c.name, c.text);
    const bool mps = std::string_view(c.name).ends_with(".mps");
    const std::string option = mps ? "mps-option ok\n" : "";
    // The file, then the same text on the clipboard.
    const std::string steps = option + "cmd GetFile " + (f / c.name).string() + "\nshow GpsNum(0)\n" +
                              "cmd Delete ALL\n" + option + "clipboard-set-file " + (f / c.name).string() +
                              "\nclick Paste\nshow GpsNum(0)\n";
    const std::string once = (mps ? "mps-option: ok\n" : "") + std::string("2\n");
    MeasuredRun r = RunMeasured(f, steps);
    EXPECT_EQ(r.status, 0) << c.legend;
    EXPECT_EQ(r.out, once + once) << c.legend;
  }
}

TEST(HostInput, LinesLongerThanAnyRecordAreSkippedWithinBoundedMemory) {
  struct Case {
    const char* legend;
    const char* name;
    std::string head;
    char fill;
    std::streamoff size;
    std::string tail;
    std::string steps;     // with FILE for the file's path
    std::string expected;  // the host's output
  } cases[] = {
      {"a WPT+ file with a 100 MB line", "long.txt", "Datum,WGS84,WGS84,0,0,0,0,0\r\nWP,D,LONG,", 0, 100'000'000,
       "\r\n" + kWp1 + "\r\n", "cmd GetFile FILE\nshow GpsNum(0)\n",
       "message: 読み込めなかったデータがあります（計1件）．\n行が長すぎる：1件\n1\n"},
      {"an MPS script with a 300 MB line", "long.mps", "point\toid=\"9\"\tstr=\"", 0, 300'000'000,
       "\";\n" + kPoint1 + "\n", "mps-option ok\ncmd GetFile FILE\nshow GpsNum(0)\n",
       "mps-option: ok\nmessage: 読み込めなかったデータがあります（計1件）．\n行が長すぎる：1件\n1\n"},
      {"a clipboard of 10 MB of empty lines between two waypoints", "empty-lines.txt",
       "Datum,WGS84,WGS84,0,0,0,0,0\n" + kWp1 + "\n", '\n', 10'000'000, kWp2 + "\n",
       "clipboard-set-file FILE\nclick Paste\nshow GpsNum(0)\n", "2\n"},
      {"a clipboard of 40 MB of empty lines", "40mb.txt", "", '\n', 40'000'000, kWp1 + "\n",
       "clipboard-set-file FILE\nclick Paste\nshow GpsNum(0)\n", "-\n"},
      {"a clipboard of one 300 MB line", "300mb.txt", "WP,D,", 0, 300'000'000, "\n",
       "clipboard-set-file FILE\nclick Paste\nshow GpsNum(0)\n", "-\n"},
  };
  for (const Case& c : cases) {
    Folder f("host-input-long");
    WriteLong(f / c.name, c.head, c.fill, c.size, c.tail);
    std::string steps = c.steps;
    steps.replace(steps.find("FILE"), 4, (f / c.name).string());
    MeasuredRun r = RunMeasured(f, steps);
    EXPECT_EQ(r.status, 0) << c.legend;
    EXPECT_EQ(r.out, c.expected) << c.legend;
    EXPECT_LE(r.peakKiB, kPeakLimitKiB) << c.legend;
    std::cout << "[  PEAK    ] " << c.legend << ": " << r.peakKiB / 1024 << " MiB\n";
  }
}

TEST(HostInput, SourcesThatYieldNothingSaySo) {
  Folder f("host-input-nothing");
  WriteBytes(f / "empty.mps", "mapserver script ver=\"1.0\";\r\nmapserver end;\r\n");
  MeasuredRun r = RunMeasured(f, "mps-option ok\ncmd GetFile " + (f / "empty.mps").string() +
                                     "\ndrop-text file://\nshow GpsNum(0)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "mps-option: ok\n"
            "message: MPSファイルに取り込めるデータがありません．\n"
            "message: ファイルを読み込めません．\n"
            "-\n");
}

}  // namespace
}  // namespace tess::hosttest
