#include "host/scripted_ui.h"

#include <csignal>

#include "app/tessaloran_main.h"
#include "host/stop_signals.h"
#include "text/chars.h"

namespace tess::host {
namespace {

using app::MessageAnswer;
using app::MessageButtons;

const char* AnswerText(MessageAnswer a) {
  switch (a) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
  }
  return "OK";
}

// A queued answer fitted to the buttons shown: OK and Yes accept, Cancel and No decline.
MessageAnswer Fit(MessageAnswer a, MessageButtons buttons) {
  const bool accept = a == MessageAnswer::Ok || a == MessageAnswer::Yes;
  if (buttons == MessageButtons::YesNo) return accept ? MessageAnswer::Yes : MessageAnswer::No;
  return accept ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace

bool ScriptedUi::QueueAnswer(const std::string& word) {
  if (text::EqualsNoCase(word, "OK")) answers_.push_back(MessageAnswer::Ok);
  else if (text::EqualsNoCase(word, "Cancel")) answers_.push_back(MessageAnswer::Cancel);
  else if (text::EqualsNoCase(word, "Yes")) answers_.push_back(MessageAnswer::Yes);
  else if (text::EqualsNoCase(word, "No")) answers_.push_back(MessageAnswer::No);
  else return false;
  return true;
}

app::MessageAnswer ScriptedUi::Message(std::string_view text, app::MessageButtons buttons, std::string_view title) {
  out_ << "message: " << text;
  if (title != "Tessaloran") out_ << "  [" << title << "]";
  out_ << "\n";
  if (buttons == MessageButtons::Ok) {
    out_.flush();
    return MessageAnswer::Ok;  // a box with one button takes no queued answer
  }
  MessageAnswer a = buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  if (!answers_.empty()) {
    a = Fit(answers_.front(), buttons);
    answers_.pop_front();
  }
  out_ << "answer: " << AnswerText(a) << "\n";
  out_.flush();
  return a;
}

std::optional<app::FileDialogResult> ScriptedUi::FileDialog(const app::FileDialogRequest& request) {
  std::optional<std::string> result;
  if (!dialogs_.empty()) {
    result = dialogs_.front();
    dialogs_.pop_front();
  }
  out_ << "dialog: " << (request.save ? "save" : "open");
  if (request.selectedFilter >= 1 && request.selectedFilter <= static_cast<int>(request.filters.size()))
    out_ << " [" << request.filters[static_cast<std::size_t>(request.selectedFilter - 1)].description << "]";
  out_ << " -> " << (result ? *result : std::string("cancel")) << "\n";
  out_.flush();
  // The filter stays the one the window selected; a name's ending may still choose GPX.
  if (!result) return std::nullopt;
  return app::FileDialogResult{*result, request.selectedFilter};
}

void ScriptedUi::Yield() {
  if (main_ == nullptr || !interrupted_.load()) return;
  // Ctrl-C while a transfer runs is the Cancel button.
  if (main_->Controls().Cancel.enabled) {
    interrupted_ = false;
    out_ << "interrupt: Cancel\n";
    main_->Cancel_Click();
    return;
  }
  // A request to end during another GPS command (情報取得 has no Cancel):
  // the command winds down as it does when the window is closed under it.
  const int stop = StopStatus();
  if (stop != 0 && stop != 128 + SIGINT && main_->BusyFlag()) {
    interrupted_ = false;
    main_->RequestClose();
  }
}

}  // namespace tess::host
