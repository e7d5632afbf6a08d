// garmin-sim started as a separate process, for the tests of the program itself.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tess::support {

inline const std::string kSimProgram = std::string(TESS_BINARY_DIR) + "/bin/garmin-sim";

// Starts garmin-sim with args; its first line of output (the terminal's path)
// is appended to firstLine. Returns the child's pid, or -1.
inline pid_t StartSim(const std::vector<std::string>& args, std::string& firstLine) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv{const_cast<char*>(kSimProgram.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, kSimProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') firstLine += c;
  ::close(out[0]);
  return pid;
}

// Ends the process with SIGTERM and waits for it; its exit code, or -1 when it
// did not exit on its own (killed by the signal).
inline int StopSim(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tess::support
