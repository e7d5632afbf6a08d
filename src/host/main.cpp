// tessaloran-host: the window model without a display, driven step by step
// from -e arguments or script files.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/tessaloran_main.h"
#include "host/fixed_clock.h"
#include "host/memory_clipboard.h"
#include "host/script_runner.h"
#include "host/script_lines.h"
#include "host/scripted_ui.h"
#include "host/stop_signals.h"
#include "platform/curl_http_client.h"
#include "platform/logged_serial_port.h"
#include "platform/run_folder.h"
#include "platform/system_clock.h"
#include "platform/termios_serial_port.h"
#include "text/numeric.h"

namespace {

// Steps and script files share one list, so they run in the order given on the command line.
struct Source {
  bool inline_step = false;  // -e STEP, else a file (- = standard input)
  std::string value;
};

// Exit statuses: kMalformed also covers bad arguments and unreadable scripts, and an exception
// ends with the same 1 as a failed step.
constexpr int kFailed = 1;
constexpr int kMalformed = 2;

}  // namespace

int main(int argc, char** argv) {
  using namespace tess;
  std::vector<Source> sources;
  std::optional<app::LocalDateTime> fixedNow;
  std::chrono::milliseconds httpDeadline = platform::CurlHttpClient::kDeadline;
  const host::PortDevice ports = platform::PortDevicesOf();
  // The traffic log: --log wins over the environment.
  std::string logPath;
  if (const char* env = std::getenv("TESSALORAN_LOG"); env != nullptr) logPath = env;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << host::HelpText(ports);
      return 0;
    }
    if ((a == "-e" || a == "-f" || a == "--now" || a == "--log" || a == "--http-deadline") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--http-deadline") {
        const std::optional<std::int32_t> seconds = text::ToInt32(text::NumericPrefix(v));
        if (!seconds || *seconds <= 0) {
          std::cerr << "tessaloran-host: --http-deadline takes a number of seconds above 0\n";
          return kMalformed;
        }
        httpDeadline = std::chrono::seconds(*seconds);
      } else if (a == "--log") {
        logPath = v;
      } else if (a == "--now") {
        fixedNow = host::ParseNow(v);
        if (!fixedNow) {
          std::cerr << "tessaloran-host: --now takes YYYY-MM-DDTHH:MM:SS\n";
          return kMalformed;
        }
      } else {
        sources.push_back({a == "-e", v});
      }
      continue;
    }
    std::cerr << "tessaloran-host: unknown argument " << a << " (see --help)\n";
    return kMalformed;
  }

  // A stop signal ends the script between steps, so the run folder is still
  // removed on the way out.
  host::InstallStopSignals();
  try {
    platform::SerialLine serial(std::make_unique<platform::TermiosSerialPort>());
    if (!logPath.empty() && !serial.StartLog(logPath)) {
      std::cerr << "tessaloran-host: cannot write the traffic log " << logPath << "\n";
      return kMalformed;
    }
    platform::RunFolder runFolder;
    platform::CurlHttpClient http(httpDeadline);
    platform::SystemClock systemClock;
    host::FixedClock fixedClock(fixedNow.value_or(app::LocalDateTime{}));
    host::MemoryClipboard clipboard;
    host::ScriptedUi ui(std::cout, host::InterruptFlag());
    const std::string name = std::filesystem::path(argv[0]).stem().string();
    // The window model holds nothing but memory once a step has returned (each
    // command closes and removes its files before it ends), so it is left to the
    // process's exit rather than freed table by table.
    app::TessaloranMain& main = *new app::TessaloranMain(app::MainEnvironment{
        ui, clipboard, http, serial.Port(), fixedNow ? static_cast<const app::Clock&>(fixedClock) : systemClock,
        runFolder.path(), name});
    ui.Attach(&main);
    host::ScriptRunner runner(main, ui, clipboard, std::cout, std::cerr, ports);

    auto runLine = [&](const std::string& line) -> int {
      if (const int stop = host::StopStatus(); stop != 0) return stop;
      switch (runner.Run(line)) {
        case host::StepResult::Done: return -1;
        case host::StepResult::Malformed: return kMalformed;
        case host::StepResult::Failed: return kFailed;
        case host::StepResult::Exit: return 0;
      }
      return -1;
    };
    for (const Source& s : sources) {
      if (s.inline_step) {
        if (int rc = runLine(s.value); rc >= 0) return rc;
        continue;
      }
      const auto cannotRead = [&s](const char* why) {
        std::cerr << "tessaloran-host: " << why << " " << s.value << "\n";
        return kMalformed;
      };
      host::ScriptLines lines(s.value);
      if (!lines.IsOpen()) return cannotRead("cannot read");
      for (std::string line; lines.Next(line);)
        if (int rc = runLine(line); rc >= 0) return rc;
      // A stop signal interrupts a script that waits for its next line.
      if (const int stop = host::StopStatus(); stop != 0) return stop;
      if (lines.TooLong()) return cannotRead("a line too long in");
      if (lines.Failed()) return cannotRead("cannot read");
    }
    std::cout.flush();
    return host::StopStatus();
  } catch (const std::exception& e) {
    std::cerr << "tessaloran-host: " << e.what() << "\n";
    return 1;
  }
}
