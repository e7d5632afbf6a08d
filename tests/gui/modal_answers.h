// Answers the modal windows a command opens, the way a person would: message
// boxes with the queued answers (OK or Yes when none is queued), file dialogs
// with a queued path or a cancel, other dialogs with a queued action.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QFileDialog;

namespace tess::gui::testing {

struct ShownMessage {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;  // the captions, left to right
};

class ModalAnswers : public QObject {
  Q_OBJECT
 public:
  ModalAnswers();

  void Answer(QMessageBox::StandardButton button) { answers_.push_back(button); }
  // The next file dialog: the path typed in and accepted, or cancelled when empty.
  void ChooseFile(std::string path) { files_.push_back(std::move(path)); }
  // Runs look on the next file dialog before it is answered.
  void OnFileDialog(std::function<void(QFileDialog&)> look) { fileLooks_.push_back(std::move(look)); }
  // The next dialog of another kind: act is run on it once it is shown.
  void OnDialog(std::function<void(QDialog&)> act) { dialogs_.push_back(std::move(act)); }

  const std::vector<ShownMessage>& messages() const { return messages_; }
  std::vector<std::string> texts() const;
  void clear() { messages_.clear(); }

 private:
  void Look();

  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
  std::deque<std::string> files_;
  std::deque<std::function<void(QFileDialog&)>> fileLooks_;
  std::deque<std::function<void(QDialog&)>> dialogs_;
  std::vector<ShownMessage> messages_;
};

}  // namespace tess::gui::testing
