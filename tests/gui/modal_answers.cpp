#include "modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>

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
  if (modal == nullptr || !modal->isVisible()) return;

  if (auto* files = qobject_cast<QFileDialog*>(modal)) {
    // A file dialog may refuse the first accept while its folder is still being
    // read; the answer is given again on the next look until it closes.
    if (!modal->property("answered").toBool()) {
      modal->setProperty("answered", true);
      if (!fileLooks_.empty()) {
        fileLooks_.front()(*files);
        fileLooks_.pop_front();
      }
      modal->setProperty("path", QString::fromStdString(files_.empty() ? std::string() : files_.front()));
      if (!files_.empty()) files_.pop_front();
    }
    const QString path = modal->property("path").toString();
    if (path.isEmpty()) {
      files->reject();
    } else {
      // Typed into the file name box, as a person does; selectFile() leaves a
      // focused box alone.
      if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(path);
      } else {
        files->selectFile(path);
      }
      static_cast<QDialog*>(files)->accept();  // QFileDialog makes it protected
    }
    return;
  }

  // A box is answered once; the mark goes with the object, not its address.
  if (modal->property("answered").toBool()) return;
  modal->setProperty("answered", true);

  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    ShownMessage shown{box->windowTitle().toStdString(), box->text().toStdString(), {}};
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* b : buttons) shown.buttons.push_back(b->text().toStdString());
    messages_.push_back(std::move(shown));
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
  if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && !dialogs_.empty()) {
    auto act = std::move(dialogs_.front());
    dialogs_.pop_front();
    act(*dialog);
    return;
  }
  modal->setProperty("answered", false);  // not ours to answer yet
}

}  // namespace tess::gui::testing
