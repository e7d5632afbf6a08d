// The desktop program put together: the real platform parts, the Qt ports,
// the TessaloranMain model and its window. The program and the gui tests
// both build one.
#pragma once

#include <memory>
#include <string>

#include "app/tessaloran_main.h"
#include "gui/main_view.h"
#include "gui/main_window.h"
#include "gui/qt_clipboard.h"
#include "gui/qt_translations.h"
#include "gui/qt_user_interface.h"
#include "platform/curl_http_client.h"
#include "platform/logged_serial_port.h"
#include "platform/run_folder.h"
#include "platform/serial_devices.h"
#include "platform/system_clock.h"

namespace tess::gui {

class Desktop {
 public:
  // applicationName is the name the receive timing factor is taken from;
  // devices is where the serial ports are looked for. TESSALORAN_LOG names a
  // traffic log of the serial line (a warning on standard error when it
  // cannot be written; the window works on without it).
  explicit Desktop(std::string applicationName, platform::DeviceTree devices = {});
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  app::TessaloranMain& model() { return *model_; }
  MainWindow& window() { return *window_; }
  MainView& view() { return *view_; }

 private:
  QtJapaneseTexts texts_;  // before any widget, so every Qt text is Japanese
  QtUserInterface ui_;
  QtClipboard clipboard_;
  platform::CurlHttpClient http_;
  platform::SerialLine serial_;
  platform::SystemClock clock_;
  platform::RunFolder folder_;
  std::unique_ptr<app::TessaloranMain> model_;
  std::unique_ptr<MainWindow> window_;
  MainView* view_ = nullptr;  // owned by the window
};

}  // namespace tess::gui
