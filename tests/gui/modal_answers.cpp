#include "modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace tess::gui::testing {

ModalAnswers::ModalAnswers() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswers::Look);
  timer_.start(10);
}

std::vector<std::string> ModalAnswers::texts() const {
  std::vector<std::string> out;
  for (const ShownMessage& m : messages_) out.push_back(m.text);
  return out;
}

void ModalAnswers::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  // A box is answered once; the mark goes with the object, not its address.
  if (modal == nullptr || !modal->isVisible() || modal->property("answered").toBool()) return;
  modal->setProperty("answered", true);

  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    messages_.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
    QAbstractButton* button = nullptr;
    if (!answers_.empty()) {
      button = box->button(answers_.front());
      answers_.pop_front();
    }
    for (auto fallback : {QMessageBox::Ok, QMessageBox::Yes}) {
      if (button == nullptr) button = box->button(fallback);
    }
    if (button != nullptr) button->click();
    return;
  }
  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    if (!fileLooks_.empty()) {
      fileLooks_.front()(*files);
      fileLooks_.pop_front();
    }
    const std::string path = files_.empty() ? std::string() : files_.front();
    if (!files_.empty()) files_.pop_front();
    if (path.empty()) {
      files->reject();
    } else {
      files->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(files)->accept();  // QFileDialog makes it protected
    }
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && !dialogs_.empty()) {
    auto act = std::move(dialogs_.front());
    dialogs_.pop_front();
    act(*dialog);
    return;
  }
  modal->setProperty("answered", false);  // not ours to answer yet
}

}  // namespace tess::gui::testing
