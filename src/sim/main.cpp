// garmin-sim: plays a Garmin receiver on a pseudo-terminal until interrupted.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sim/cli.h"
#include "sim/simulator.h"
#include "sim/transfer_side.h"

// Sets everything up in an order that matters: options, signal mask, data, handlers, replay and
// log, then the simulator, then the link and the printed path. Returns 2 for a bad command line, 1
// for a failed setup and 0 after a stop signal.
int main(int argc, char** argv) {
  using namespace tess::sim;
  CliOptions options;
  std::string error;
  if (!ParseCli(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::cerr << "garmin-sim: " << error << "\n" << CliHelp();
    return 2;
  }
  if (options.help) {
    std::cout << CliHelp();
    return 0;
  }

  // Block the stop signals here and take them synchronously below, so the
  // simulator thread never sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // A new thread inherits the mask of its creator, so this has to come before sim.Start().
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // The receiver's memory and its transfer side, made before the simulator
  // so that they outlive its thread.
  auto data = std::make_unique<tess::InternalData>();
  // ParseCli refuses a --model that FindModel does not know, which is why the result is
  // dereferenced without a test.
  TransferSide transfers(*data, SelectionFor(*FindModel(options.sim.model)), options.dumpPath);
  GenerateData(*data, transfers.Selection(), options.data);
  Simulator sim(options.sim);
  // The transfer handlers go in before Start, so they are in place when the first host packet
  // arrives.
  sim.With([&](Receiver& r) {
    transfers.Install(r);
    return 0;
  });
  if (!options.replayPath.empty() && !sim.SetReplay(options.replayPath)) {
    std::cerr << "garmin-sim: " << sim.Error() << "\n";
    return 1;
  }
  if (!options.logPath.empty() && !sim.SetLogFile(options.logPath)) {
    std::cerr << "garmin-sim: " << sim.Error() << "\n";
    return 1;
  }
  if (!sim.Start()) {
    std::cerr << "garmin-sim: " << sim.Error() << "\n";
    return 1;
  }
  if (!options.linkPath.empty()) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling one left by an earlier run is found and
    // replaced. Anything other than a symbolic link is left alone and ends the program.
    if (::lstat(options.linkPath.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        std::cerr << "garmin-sim: " << options.linkPath << " exists and is not a symbolic link\n";
        return 1;
      }
      ::unlink(options.linkPath.c_str());
    }
    if (::symlink(sim.SlavePath().c_str(), options.linkPath.c_str()) != 0) {
      std::cerr << "garmin-sim: cannot link " << options.linkPath << "\n";
      return 1;
    }
  }
  // std::endl flushes, so a script reading the path through a pipe gets it at once. The messages
  // go to stderr to keep stdout to that one line.
  std::cout << sim.SlavePath() << std::endl;
  const std::string playing = options.replayPath.empty() ? sim.With([](Receiver& r) { return std::string(r.Model().key); })
                                                         : "the replay of " + options.replayPath;
  std::cerr << "garmin-sim: " << playing << " on " << sim.SlavePath() << "\n";

  int signal = 0;
  // Sleeps until one of the blocked signals is pending; one that arrived during setup is picked up
  // here as well.
  sigwait(&stopSignals, &signal);
  sim.Stop();
  if (!options.replayPath.empty()) {
    const auto [matched, unmatched] = sim.ReplayCounts();
    std::cerr << "garmin-sim: replayed answers to " << matched << " frames; " << unmatched
              << " frames of the host were not in the log\n";
  }
  if (!options.linkPath.empty()) ::unlink(options.linkPath.c_str());
  return 0;
}
