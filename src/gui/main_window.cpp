#include "gui/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/port_device.h"
#include "gui/wrap_button.h"

namespace tess::gui {
namespace {

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic"),
                    QStringLiteral("sans-serif")});
  font.setPixelSize(11);
  return font;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setFont(WindowFont());
  setFixedSize(kClientWidth, kClientHeight);
  controls_ = BuildMainControls(*this);
  controls_.UTCOffsetNum->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    controls_.PortNo[i]->setToolTip(PortDeviceName(i + 1));
  }
  connect(controls_.Exit, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (controls_.Exit->text() == QString::fromUtf8(kHideCaption)) {
    event->ignore();
    hide();
    return;
  }
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.UTCOffsetNum && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tess::gui
