// Real processes for the host tests: tessaloran-host itself, the receiver
// simulator on a pseudo-terminal, and a web server on 127.0.0.1.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace tess::hosttest {

std::filesystem::path BinaryDir();  // build/bin

// A WPT+ file of three waypoints on WGS84, CR LF line ends.
inline const std::string kThreeWaypoints =
    "Datum,WGS84,WGS84,0,0,0,0,0\r\n"
    "WP,D,P1,35.6700944,139.7000000,07/18/2002,09:05:03,memo\r\n"
    "WP,D,P2,35.5000000,139.5000000,07/18/2002,09:05:03,second\r\n"
    "WP,D,P3,35.4000000,139.4000000,07/18/2002,09:05:03,third\r\n";

// Whether piece stands in out, and how many times.
bool Has(const std::string& out, const std::string& piece);
int Count(const std::string& out, const std::string& piece);
using support::ReadBytes;
using support::WriteBytes;

// A fresh folder under the build tree, removed afterwards.
struct Folder {
  std::filesystem::path path;
  explicit Folder(const std::string& tag);
  ~Folder();
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// A child process with its standard output (and error) in files.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::filesystem::path& cwd, const std::filesystem::path& out);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Waits for the exit; -1 after the time-out (the process is then killed).
  int Wait(std::chrono::seconds timeout);
  void Signal(int sig);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool done_ = false;
  int status_ = 0;
};

struct HostRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs tessaloran-host with the steps as a script on standard input
// (through a file), in folder cwd, with env added; prefix is a command that
// runs the host (setpriv, to run it as another user).
HostRun RunHost(const std::string& script, const std::filesystem::path& cwd,
                const std::map<std::string, std::string>& env = {},
                const std::vector<std::string>& extraArgs = {}, const std::vector<std::string>& prefix = {});

// garmin-sim linked at folder/gps with the given options.
class Simulator {
 public:
  Simulator(const Folder& folder, std::vector<std::string> options);
  ~Simulator();
  const std::string& link() const { return link_; }
  // The environment that points port 2 at the simulator.
  std::map<std::string, std::string> Port2() const { return {{"TESSALORAN_COM2", link_}}; }

 private:
  std::string link_;
  Process* process_ = nullptr;
};

// python3's web server over folder, on 127.0.0.1 and a free port.
class WebServer {
 public:
  explicit WebServer(const Folder& folder);
  ~WebServer();
  std::string Url(const std::string& name) const;

 private:
  int port_ = 0;
  Process* process_ = nullptr;
};

}  // namespace tess::hosttest
