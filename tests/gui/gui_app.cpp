#include "gui_app.h"

#include <QApplication>

namespace tess::gui::testing {

QApplication& App() {
  static int argc = 1;
  static char name[] = "tessaloran-test";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: Qt must not be torn down among the
  // static destructors.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace tess::gui::testing
