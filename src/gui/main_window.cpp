#include "gui/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "app/messages.h"
#include "gui/japanese_font.h"
#include "gui/qt_text.h"

namespace tess::gui {
namespace {

// The character a key press stands for: Enter as CR (13), as the keyboard of
// a text box delivers it; otherwise the first character typed, 0 for none.
char32_t KeyCharacter(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return U'\r';
  const QList<uint> characters = key.text().toUcs4();
  return characters.isEmpty() ? char32_t{0} : static_cast<char32_t>(characters.first());
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setFont(JapaneseFont(11));
  setFixedSize(kClientWidth, kClientHeight);
  controls_ = BuildMainControls(*this);
  controls_.TextBox("UTCOffsetNum")->installEventFilter(this);
  for (int i = 0; i < app::kPortCount; ++i) controls_.Option("PortNo", i)->installEventFilter(this);
}

void MainWindow::SetPortDevices(std::function<std::string(int)> devices) {
  portDevices_ = std::move(devices);
  for (int i = 0; i < app::kPortCount; ++i) ShowPortDevice(i);
}

void MainWindow::ShowPortDevice(int index) {
  if (!portDevices_) return;
  const int number = index + 1;
  controls_.Option("PortNo", index)->setToolTip(QText(app::PortDeviceText(portDevices_(number))));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closeRequest_ && !closeRequest_()) {
    event->ignore();
    hide();
    return;
  }
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    for (int i = 0; i < app::kPortCount; ++i) {
      if (watched == controls_.Option("PortNo", i)) ShowPortDevice(i);
    }
  }
  // The event's type first: the widgets are found by name, and most events are of no interest.
  if (event->type() == QEvent::KeyPress && keyFilter_ && watched == controls_.TextBox("UTCOffsetNum") &&
      keyFilter_(KeyCharacter(*static_cast<QKeyEvent*>(event)))) {
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tess::gui
