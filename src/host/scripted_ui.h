// The user-interface port of tessaloran-host: message boxes are printed as
// "message: TEXT" and answered from a queue, file dialogs and the two dialogs
// take their results from the script, and a yield turns a pending Ctrl-C into
// a click on Cancel.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "app/ports.h"

namespace tess::app {
class TessaloranMain;
}

namespace tess::host {

// How the next MpsOption dialog is answered: settings by key, then OK or the title bar.
struct MpsOptionAnswer {
  std::map<std::string, std::string> settings;  // Step, Origin, Destination, RP
  bool ok = true;
};

// How the next ClipProAtlas dialog is answered: the point chosen, texts typed, OK or Cancel.
struct ClipAnswer {
  std::string point;  // UL, UR, LL, LR, C (upper-left ... centre)
  std::optional<std::string> ident, cmnt, smbl, dspl;
  bool ok = true;
};

class ScriptedUi final : public app::UserInterface {
 public:
  ScriptedUi(std::ostream& out, std::atomic<bool>& interrupted) : out_(out), interrupted_(interrupted) {}
  void Attach(app::TessaloranMain* main) { main_ = main; }

  // Answers for the next questions (OK, Cancel, Yes, No); false for another word.
  bool QueueAnswer(const std::string& word);
  void QueueDialog(std::optional<std::string> path) { dialogs_.push_back(std::move(path)); }
  void QueueMpsOption(MpsOptionAnswer a) { mps_.push_back(std::move(a)); }
  void QueueClip(ClipAnswer a) { clips_.push_back(std::move(a)); }

  app::MessageAnswer Message(std::string_view text, app::MessageButtons buttons, std::string_view title) override;
  std::optional<app::FileDialogResult> FileDialog(const app::FileDialogRequest& request) override;
  void ShowMpsOption(proatlas::MpsOption& dialog) override;
  void ShowClipProAtlas(proatlas::ClipProAtlas& dialog) override;
  void Yield() override;

 private:
  std::ostream& out_;
  std::atomic<bool>& interrupted_;
  app::TessaloranMain* main_ = nullptr;
  std::deque<app::MessageAnswer> answers_;
  std::deque<std::optional<std::string>> dialogs_;
  std::deque<MpsOptionAnswer> mps_;
  std::deque<ClipAnswer> clips_;
};

}  // namespace tess::host
