// A window model on fakes of its ports: messages and dialogs answered from
// queues, an in-memory clipboard, canned HTTP answers, a serial port that no
// receiver is behind, a fixed clock and a private folder per test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tessaloran_main.h"
#include "garmin/serial_port.h"
#include "support/absent_port.h"
#include "support/file_bytes.h"

namespace tess::app::testing {

struct FakeUi final : UserInterface {
  std::vector<std::string> messages;   // every message box text, in order
  std::vector<std::string> titles;
  std::deque<MessageAnswer> answers;   // for questions; default OK / Yes
  std::deque<std::optional<std::string>> dialogs;  // default cancel
  std::deque<int> dialogFilters;  // the filter each answered dialog closes with; default: the one selected
  std::vector<FileDialogRequest> dialogRequests;
  std::function<void(proatlas::MpsOption&)> onMpsOption;      // default: OK as it stands
  std::function<void(proatlas::ClipProAtlas&)> onClip;        // default: Cancel
  std::function<void()> onYield;
  int yields = 0;
  int mpsShown = 0;

  MessageAnswer Message(std::string_view text, MessageButtons buttons, std::string_view title) override {
    messages.emplace_back(text);
    titles.emplace_back(title);
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    MessageAnswer a = buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    if (!answers.empty()) {
      a = answers.front();
      answers.pop_front();
    }
    return a;
  }
  std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override {
    dialogRequests.push_back(request);
    if (dialogs.empty()) return std::nullopt;
    auto r = dialogs.front();
    dialogs.pop_front();
    int filter = request.selectedFilter;
    if (!dialogFilters.empty()) {
      filter = dialogFilters.front();
      dialogFilters.pop_front();
    }
    if (!r) return std::nullopt;
    return FileDialogResult{*r, filter};
  }
  void ShowMpsOption(proatlas::MpsOption& dialog) override;
  void ShowClipProAtlas(proatlas::ClipProAtlas& dialog) override;
  void Yield() override {
    ++yields;
    if (onYield) onYield();
  }
};

struct FakeClipboard final : Clipboard {
  std::string text;
  int clears = 0;
  std::string Text() override { return text; }
  void Clear() override {
    ++clears;
    text.clear();
  }
  void SetText(std::string_view t) override { text = std::string(t); }
};

struct FakeHttp final : HttpClient {
  std::map<std::string, HttpResult> documents;  // by address; others: 404
  std::vector<std::string> fetched;
  HttpResult Fetch(std::string_view url) override {
    fetched.emplace_back(url);
    auto it = documents.find(std::string(url));
    if (it != documents.end()) return it->second;
    HttpResult r;
    r.status = 404;
    r.error = "not found";
    return r;
  }
  void Serve(const std::string& url, const std::string& body) {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = body;
    documents[url] = r;
  }
};

struct FixedClock final : Clock {
  LocalDateTime now{2002, 7, 18, 9, 5, 3};
  LocalDateTime Now() const override { return now; }
};

// A fresh folder under the build tree, removed afterwards.
struct TestFolder {
  std::filesystem::path path;
  TestFolder();
  ~TestFolder();
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  std::vector<std::string> Names() const;  // the files it holds, sorted
};

using support::ReadBytes;
using support::WriteBytes;

struct Harness {
  FakeUi ui;
  FakeClipboard clipboard;
  FakeHttp http;
  support::AbsentPort serial;
  FixedClock clock;
  TestFolder temp;   // the run folder
  TestFolder files;  // where a test keeps its own files
  std::unique_ptr<TessaloranMain> main;

  explicit Harness(std::string applicationName = "tessaloran",
                   ProgramVersion version = ProjectVersion()) {
    Start(serial, std::move(applicationName), version);
  }
  // The model on `port` (which must outlive it) in place of the absent one.
  explicit Harness(garmin::SerialPort& port) { Start(port, "tessaloran", ProjectVersion()); }
  TessaloranMain& m() { return *main; }

 private:
  void Start(garmin::SerialPort& port, std::string applicationName, ProgramVersion version) {
    main = std::make_unique<TessaloranMain>(
        MainEnvironment{ui, clipboard, http, port, clock, temp.path, std::move(applicationName), version});
  }
};

// WPT+ text of three waypoints on WGS84, CR LF line ends.
std::string ThreeWaypointsWptPlus();

// Imports the three waypoints from a WPT+ file.
inline void LoadThreeWaypoints(Harness& h) {
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  h.m().TessaloranCmd("GetFile", (h.files / "three.txt").string(), "");
  ASSERT_EQ(h.m().Controls().GpsNum[0].text, "3");
}

}  // namespace tess::app::testing
