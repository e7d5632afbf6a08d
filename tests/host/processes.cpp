/*
 * Starts real child processes for the tests and collects what they leave in files. Process does
 * the fork, exec and reaping, and RunHost, Simulator and WebServer build on it with output files
 * inside a test's folder. RunHost waits for its child and then reads the files back, while the two
 * servers are held until they show they are up and are stopped by their destructors. The folder
 * must therefore outlive whatever runs in it.
 */
#include "processes.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/wait_for.h"

namespace tess::hosttest {

std::filesystem::path BinaryDir() { return std::filesystem::path(TESS_BINARY_DIR) / "bin"; }

bool Has(const std::string& out, const std::string& piece) { return out.find(piece) != std::string::npos; }

int Count(const std::string& out, const std::string& piece) {
  int n = 0;
  // The search resumes one character on, so overlapping matches count: "aa" stands twice in "aaa".
  for (std::size_t at = out.find(piece); at != std::string::npos; at = out.find(piece, at + 1)) ++n;
  return n;
}

Folder::Folder(const std::string& tag) {
  static std::atomic<int> serial{0};
  // The process id keeps test programs running in parallel apart, the serial the folders within
  // one program.
  path = std::filesystem::path(TESS_BINARY_DIR) / "test-folders" /
         (tag + "-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  // An earlier run with the same process id may have left this folder behind.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

Folder::~Folder() {
  std::error_code ec;
  // With an error code a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(path, ec);
}

Process::Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const std::filesystem::path& cwd, const std::filesystem::path& out) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // In a group of its own the child does not get a Ctrl-C typed at the terminal.
    setpgid(0, 0);
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    // The child leaves by _exit, which skips the exit handlers and unflushed output copied from
    // the parent.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    if (!out.empty()) {
      FILE* o = freopen(out.c_str(), "w", stdout);
      std::string errPath = out.string() + ".err";
      FILE* e = freopen(errPath.c_str(), "w", stderr);
      if (o == nullptr || e == nullptr) _exit(126);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp fails; Wait then returns 127.
    _exit(127);
  }
}

// A child ended by a signal yields 128 plus its number, so SIGTERM (15) gives 143. The status is
// kept, since a child can be reaped only once.
int Process::Wait(std::chrono::seconds timeout) {
  if (done_) return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  if (support::WaitFor([this] { return waitpid(pid_, &status_, WNOHANG) == pid_; }, timeout)) {
    done_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status_, 0);
  done_ = true;
  return -1;
}

void Process::Signal(int sig) {
  // A reaped child's id may already belong to another process.
  if (!done_) kill(pid_, sig);
}

Process::~Process() {
  if (!done_ && pid_ > 0) {
    kill(pid_, SIGTERM);
    if (Wait(std::chrono::seconds(5)) < 0) kill(pid_, SIGKILL);
  }
}

HostRun RunHost(const std::string& script, const std::filesystem::path& cwd,
                const std::map<std::string, std::string>& env, const std::vector<std::string>& extraArgs,
                const std::vector<std::string>& prefix) {
  static std::atomic<int> serial{0};
  // The serial keeps several runs in one folder from overwriting each other's files.
  const std::filesystem::path base = cwd / ("run" + std::to_string(serial++));
  WriteBytes(base.string() + ".script", script);
  std::vector<std::string> argv = prefix;
  argv.push_back((BinaryDir() / "tessaloran-host").string());
  argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
  argv.push_back("-f");
  argv.push_back(base.string() + ".script");
  HostRun r;
  {
    Process p(argv, env, cwd, base.string() + ".out");
    r.status = p.Wait(std::chrono::seconds(240));
  }
  r.out = ReadBytes(base.string() + ".out");
  r.err = ReadBytes(base.string() + ".out.err");
  return r;
}

Simulator::Simulator(const Folder& folder, std::vector<std::string> options) {
  link_ = (folder / "gps").string();
  std::vector<std::string> argv{(BinaryDir() / "garmin-sim").string(), "--link", link_};
  argv.insert(argv.end(), options.begin(), options.end());
  process_ = new Process(argv, {}, folder.path, folder / "sim.out");
  // The link's appearance is the sign that a host can open the port.
  if (!support::WaitFor([this] { return std::filesystem::exists(link_); }, std::chrono::seconds(10)))
    throw std::runtime_error("garmin-sim did not start");
}

Simulator::~Simulator() {
  process_->Signal(SIGTERM);
  // Waiting for the exit lets a test read the complete sim.out.err after destroying the simulator.
  process_->Wait(std::chrono::seconds(5));
  delete process_;
}

WebServer::WebServer(const Folder& folder) {
  const std::filesystem::path portFile = folder / "port";
  const std::string script = std::string(TESS_SOURCE_DIR) + "/tests/host/web_server.py";
  process_ = new Process({"python3", script, folder.path.string(), portFile.string()}, {}, folder.path,
                         folder / "web.out");
  // The line end shows the number is complete; without it, 80 could be read from a half-written
  // 8080.
  support::WaitFor([&portFile] { return ReadBytes(portFile).find('\n') != std::string::npos; },
                   std::chrono::seconds(10));
  port_ = std::atoi(ReadBytes(portFile).c_str());
  if (port_ <= 0) throw std::runtime_error("the web server did not start");
}

WebServer::~WebServer() {
  process_->Signal(SIGTERM);
  process_->Wait(std::chrono::seconds(5));
  delete process_;
}

std::string WebServer::Url(const std::string& name) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

}  // namespace tess::hosttest
