// tessaloran: the desktop window of the Garmin data loader.
#include <QApplication>
#include <QFileInfo>

#include "gui/desktop.h"
#include "gui/top_most.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The receive timing factor comes from the executable's name.
  tess::gui::Desktop desktop(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString());
  tess::gui::SetTopMost(desktop.window());
  return QApplication::exec();
}
