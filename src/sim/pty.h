// A pseudo-terminal whose master the simulator drives. The simulator keeps a
// descriptor of the slave open for its whole life, so a host may open and
// close the slave as often as it likes without the master seeing a hang-up,
// and the raw mode set here stays in force between the host's openings.
#pragma once

#include <string>

namespace tess::sim {

class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Opens master and slave; false with error() set on failure.
  bool Open();
  void Close();

  int MasterFd() const { return master_; }
  const std::string& SlavePath() const { return slavePath_; }
  const std::string& Error() const { return error_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string error_;
};

}  // namespace tess::sim
