// Whole processes for the end-to-end benchmarks: a program run to its end
// with its time and peak memory, the receiver simulator, and tessaloran-host
// running a script.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tess::bench {

namespace fs = std::filesystem;
// Forks programs into a given working directory with standard output discarded. Run blocks until
// its program ends and reports how it went, while Simulator keeps its child running for the
// object's lifetime, so a caller can pass link in env to a Host or Run call made within that
// scope.
inline const fs::path kBin = fs::path(TESS_BINARY_DIR) / "bin";

struct Outcome {
  int status = -1;
  double seconds = 0;
  long maxRssKiB = 0;
};

inline pid_t Spawn(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& env = "") {
  std::fflush(stdout);  // the child must not print what this process has buffered
  const pid_t pid = fork();
  if (pid == 0) {
    // putenv keeps this pointer instead of copying; the child's copy of env lasts until exec.
    if (!env.empty()) putenv(const_cast<char*>(env.c_str()));
    if (chdir(cwd.c_str()) != 0) _exit(126);
    FILE* quiet = freopen("/dev/null", "w", stdout);
    (void)quiet;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if exec fails, so a program that isn't installed shows up as status 127.
    _exit(127);
  }
  return pid;
}

inline Outcome Run(const std::vector<std::string>& argv, const fs::path& cwd, const std::string& env = "") {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(argv, cwd, env);
  Outcome o;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // An exit code passes through; death by a signal gives -1.
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  o.maxRssKiB = usage.ru_maxrss;
  return o;
}

struct Simulator {
  pid_t pid = -1;
  std::string link;
  Simulator(const fs::path& dir, std::vector<std::string> options) {
    link = (dir / "gps").string();
    std::vector<std::string> argv{(kBin / "garmin-sim").string(), "--link", link};
    argv.insert(argv.end(), options.begin(), options.end());
    pid = Spawn(argv, dir);
    // Waits up to 500 x 10 ms = 5 s for the link to appear, then carries on either way.
    for (int i = 0; i < 500 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Simulator() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
};

inline Outcome Host(const fs::path& dir, const std::string& script, const std::string& env = "") {
  const fs::path file = dir / "steps";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // host starts.
  std::ofstream(file) << script;
  return Run({(kBin / "tessaloran-host").string(), "--now", "2002-07-18T09:05:03", "-f", file.string()}, dir, env);
}

}  // namespace tess::bench
