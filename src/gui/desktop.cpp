#include "gui/desktop.h"

#include <utility>

namespace tess::gui {

Desktop::Desktop(std::string applicationName) {
  model_ = std::make_unique<app::TessaloranMain>(app::MainEnvironment{
      .ui = ui_,
      .clipboard = clipboard_,
      .http = http_,
      .serial = serial_,
      .clock = clock_,
      .tempFolder = folder_.path(),
      .applicationName = std::move(applicationName),
  });
  window_ = std::make_unique<MainWindow>();
  view_ = new MainView(*window_, *model_);
  ui_.Attach(view_);
}

}  // namespace tess::gui
