/*
 * Builds the program's parts in order of dependence: the serial line and its log, the model over
 * the ports, the window, then the view joining the two. The window is declared after the model, so
 * it and its view are destroyed first.
 */
#include "gui/desktop.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/termios_serial_port.h"

namespace tess::gui {

Desktop::Desktop(std::string applicationName, platform::DeviceTree devices)
    : serial_(std::make_unique<platform::TermiosSerialPort>(platform::PortDevicesOf(devices))) {
  // An unset or empty variable means no log.
  if (const char* log = std::getenv("TESSALORAN_LOG"); log != nullptr && *log != '\0' && !serial_.StartLog(log)) {
    std::cerr << "tessaloran: cannot write the traffic log " << log << "\n";
  }
  model_ = std::make_unique<app::TessaloranMain>(app::MainEnvironment{
      .ui = ui_,
      .clipboard = clipboard_,
      .http = http_,
      .serial = serial_.Port(),
      .clock = clock_,
      .tempFolder = folder_.path(),
      .applicationName = std::move(applicationName),
  });
  window_ = std::make_unique<MainWindow>();
  window_->SetPortDevices(platform::PortDevicesOf(std::move(devices)));
  view_ = new MainView(*window_, *model_);
  ui_.Attach(view_);
}

}  // namespace tess::gui
