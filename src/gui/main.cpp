// tessaloran: the desktop window of the Garmin data loader.
#include <QApplication>
#include <QFileInfo>

#include <csignal>

#include "gui/desktop.h"
#include "gui/signal_close.h"
#include "gui/top_most.h"

int main(int argc, char** argv) {
  // A file-size limit fails the export that meets it (the old file stands)
  // instead of killing the window.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  // The receive timing factor comes from the executable's name.
  tess::gui::Desktop desktop(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString());
  tess::gui::SetTopMost(desktop.window());
  // A signal ends the program through the window's close: nothing is left mid-transfer.
  tess::gui::SignalClose onSignal([&desktop](int signal) {
    tess::gui::CloseForSignal(desktop);
    QCoreApplication::exit(128 + signal);
  });
  return QApplication::exec();
}
