// The import sources on input from outside: a file of any format imported by
// ImportFile (under each ending), a pasted text, a file address with its
// percent escapes, and the name a downloaded document gets. The window model
// runs on fakes that answer every dialog and message as a person pressing OK.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/import_text.h"
#include "app/tessaloran_main.h"
#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"
#include "support/absent_port.h"

using namespace tess;
using namespace tess::app;

namespace {

struct OkUi final : UserInterface {
  MessageAnswer Message(std::string_view, MessageButtons buttons, std::string_view) override {
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
  std::optional<FileDialogResult> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  void ShowMpsOption(proatlas::MpsOption& dialog) override { dialog.Ok(); }
  void ShowClipProAtlas(proatlas::ClipProAtlas& dialog) override { dialog.Ok(); }
  void Yield() override {}
};

struct TextClipboard final : Clipboard {
  std::string text;
  std::string Text() override { return text; }
  void Clear() override { text.clear(); }
  void SetText(std::string_view t) override { text = std::string(t); }
};

// Every address answers with the same document.
struct EchoHttp final : HttpClient {
  std::string body;
  HttpResult Fetch(std::string_view) override {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = body;
    return r;
  }
};

struct FixedClock final : Clock {
  LocalDateTime Now() const override { return {2002, 7, 18, 9, 5, 3}; }
};

struct World {
  OkUi ui;
  TextClipboard clipboard;
  EchoHttp http;
  support::AbsentPort port;
  FixedClock clock;
  std::filesystem::path folder;
  std::unique_ptr<TessaloranMain> main;
  World() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    main = std::make_unique<TessaloranMain>(
        MainEnvironment{ui, clipboard, http, port, clock, folder / "run", "tessaloran", ProjectVersion()});
    std::filesystem::create_directory(folder / "run");
  }
};

World& TheWorld() {
  static World* world = new World;  // one model for the run: building one per input is slow
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  World& w = TheWorld();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  static constexpr const char* kEndings[] = {".tsl", ".txt", ".mps", ".gpx", ""};
  switch (data[0] % 5) {
    case 0: {  // a file of any format
      const std::filesystem::path file = w.folder / (std::string("in") + kEndings[data[0] / 5 % 5]);
      std::ofstream(file, std::ios::binary | std::ios::trunc) << input;
      w.main->TessaloranCmd("GetFile", file.string(), "");
      break;
    }
    case 1:  // the clipboard's text, or a web document it names
      w.clipboard.text = input;
      w.http.body = input;
      w.main->Paste_Click();
      if (data[0] / 5 % 2) {
        w.clipboard.text = "http://127.0.0.1/a.tsl";
        w.main->Paste_Click();
      }
      break;
    case 2: {  // a file address: no escape turns into a NUL that would cut the path short
      if (input.find('\0') != std::string::npos) break;
      const std::string local = w.main->ResolveDroppedUrl("file://" + input);
      if (local.find('\0') != std::string::npos) std::abort();
      break;
    }
    case 3: {  // the name of a downloaded document stays a plain name in the folder
      const std::filesystem::path p = DownloadPath(w.folder, "http://host/" + input);
      const std::string name = p.filename().string();
      if (p.parent_path() != w.folder || name.empty() || name[0] == '.' || name.find('/') != std::string::npos)
        std::abort();
      break;
    }
    default: {  // line ends made CR LF a piece at a time are those of the whole text
      std::string pieces;
      const LineEndNormalizer::Sink append = [&pieces](std::string_view s) { pieces += s; };
      LineEndNormalizer normalizer;
      const std::size_t step = 1 + data[0] / 5 % 7;
      for (std::size_t at = 0; at < input.size(); at += step)
        normalizer.Feed(std::string_view(input).substr(at, step), append);
      normalizer.Finish(append);
      if (pieces != NormalizeLineEnds(input)) std::abort();
    }
  }
  // Memory stays what the tables hold: every kind is emptied before the next input.
  w.main->TessaloranCmd("Delete", "ALL", "");
  return 0;
}
