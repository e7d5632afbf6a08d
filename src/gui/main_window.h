// The main window on screen: the controls of TessaloranMain in their fixed
// client area. Whether a close ends the program and which keys the UTC box
// swallows are asked of the model through two hooks.
#pragma once

#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>

#include "gui/main_controls.h"

namespace tess::gui {

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  const MainControls& controls() const { return controls_; }

  // Asked when the window is to close: true lets it close, false keeps the
  // program running with the window hidden.
  void SetCloseRequest(std::function<bool()> request) { closeRequest_ = std::move(request); }
  // Asked for every key typed into the UTC box: true swallows it.
  void SetKeyFilter(std::function<bool(char32_t)> filter) { keyFilter_ = std::move(filter); }
  // Asked for the device of each port number ("" for none), whenever a port
  // button's tooltip is about to show, so that an adapter plugged in after
  // the start shows up.
  void SetPortDevices(std::function<std::string(int)> devices);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainControls controls_;
  std::function<bool()> closeRequest_;
  std::function<bool(char32_t)> keyFilter_;
  void ShowPortDevice(int index);  // the tooltip of PortNo(index)

  std::function<std::string(int)> portDevices_;
};

}  // namespace tess::gui
