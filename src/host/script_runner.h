// The step language of tessaloran-host: one step a line, words split as a
// shell would. Each step acts on the window model as a person or a hosting
// caller would.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/tessaloran_main.h"
#include "host/memory_clipboard.h"
#include "host/scripted_ui.h"

namespace tess::host {

enum class StepResult {
  Done,       // the step ran (or the line held none)
  Malformed,  // unknown step, wrong arguments or an unknown control
  Failed,     // the step could not do its work (a map not written); the script stops
  Exit,       // the window closed and the program ends
};

// The device that a port number stands for ("" for none).
using PortDevice = std::function<std::string(int portNumber)>;

class ScriptRunner {
 public:
  ScriptRunner(app::TessaloranMain& main, ScriptedUi& ui, MemoryClipboard& clipboard, std::ostream& out,
               std::ostream& err, PortDevice ports)
      : main_(main), ui_(ui), clipboard_(clipboard), out_(out), err_(err), ports_(std::move(ports)) {}

  StepResult Run(std::string_view line);

 private:
  StepResult Step(const std::vector<std::string>& w);
  StepResult Bad(const std::string& why);

  app::TessaloranMain& main_;
  ScriptedUi& ui_;
  MemoryClipboard& clipboard_;
  std::ostream& out_;
  std::ostream& err_;
  PortDevice ports_;
};

// One line per port of the window: its number, a TAB, its device or "(なし)".
std::string PortListing(const PortDevice& ports);

// The help text: usage, the steps, the control names and the ports as they
// stand on this machine.
std::string HelpText(const PortDevice& ports);

}  // namespace tess::host
