// The command line of garmin-sim: one table of options, each with its help
// line and what it sets.
#pragma once

#include <string>
#include <vector>

#include "sim/receiver.h"
#include "sim/sim_data.h"

namespace tess::sim {

struct CliOptions {
  SimOptions sim;
  std::string linkPath;  // --link: a symbolic link to the slave
  std::string logPath;   // --log: hex of both directions
  DataOptions data;      // --waypoints, --routes, --track: what the receiver holds
  std::string dumpPath;  // --dump: what a host uploaded, one line per record
  std::string replayPath;  // --replay: a traffic log whose receiver side is played back
  bool help = false;
};

// Parses the arguments after the program name; false with error set on a
// bad option or value.
bool ParseCli(const std::vector<std::string>& args, CliOptions& options, std::string& error);

// The --help text.
std::string CliHelp();

}  // namespace tess::sim
