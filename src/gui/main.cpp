// tessaloran: the desktop window.
#include <QApplication>

#include "gui/main_window.h"
#include "gui/top_most.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tess::gui::MainWindow window;
  window.setWindowTitle(QStringLiteral("Tessaloran"));
  tess::gui::SetTopMost(window);
  return QApplication::exec();
}
