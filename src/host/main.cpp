// tessaloran-host: the window model without a display, driven step by step
// from -e arguments or script files.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/tessaloran_main.h"
#include "host/fixed_clock.h"
#include "host/memory_clipboard.h"
#include "host/script_runner.h"
#include "host/scripted_ui.h"
#include "platform/curl_http_client.h"
#include "platform/run_folder.h"
#include "platform/system_clock.h"
#include "platform/termios_serial_port.h"

namespace {

std::atomic<bool> g_interrupted{false};  // written by the signal handler only

extern "C" void OnInterrupt(int) { g_interrupted = true; }

struct Source {
  bool inline_step = false;  // -e STEP, else a file (- = standard input)
  std::string value;
};

constexpr int kFailed = 1;
constexpr int kMalformed = 2;
constexpr int kInterrupted = 130;

}  // namespace

int main(int argc, char** argv) {
  using namespace tess;
  std::vector<Source> sources;
  std::optional<app::LocalDateTime> fixedNow;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << host::HelpText();
      return 0;
    }
    if ((a == "-e" || a == "-f" || a == "--now") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--now") {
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

  // Ctrl-C (and a request to end) cancels a running transfer and stops the
  // script at the next step, so the run folder is still removed on the way out.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  std::signal(SIGHUP, OnInterrupt);
  try {
    platform::RunFolder runFolder;
    platform::TermiosSerialPort serial;
    platform::CurlHttpClient http;
    platform::SystemClock systemClock;
    host::FixedClock fixedClock(fixedNow.value_or(app::LocalDateTime{}));
    host::MemoryClipboard clipboard;
    host::ScriptedUi ui(std::cout, g_interrupted);
    const std::string name = std::filesystem::path(argv[0]).stem().string();
    app::TessaloranMain main(app::MainEnvironment{
        ui, clipboard, http, serial, fixedNow ? static_cast<const app::Clock&>(fixedClock) : systemClock,
        runFolder.path(), name});
    ui.Attach(&main);
    host::ScriptRunner runner(main, ui, clipboard, std::cout, std::cerr);

    auto runLine = [&](const std::string& line) -> int {
      if (g_interrupted.exchange(false)) return kInterrupted;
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
      std::ifstream file;
      std::istream* in = &std::cin;
      const auto cannotRead = [&s] {
        std::cerr << "tessaloran-host: cannot read " << s.value << "\n";
        return kMalformed;
      };
      if (s.value != "-") {
        // A folder opens as a stream, but its first read fails.
        std::error_code ec;
        if (std::filesystem::is_directory(s.value, ec)) return cannotRead();
        file.open(s.value);
        if (!file) return cannotRead();
        in = &file;
      }
      std::string line;
      while (std::getline(*in, line))
        if (int rc = runLine(line); rc >= 0) return rc;
      if (in->bad()) return cannotRead();
    }
    std::cout.flush();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tessaloran-host: " << e.what() << "\n";
    return 1;
  }
}
