// The main window on screen: the controls of TessaloranMain in their fixed
// client area.
#pragma once

#include <QWidget>

#include "gui/main_controls.h"

namespace tess::gui {

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  const MainControls& controls() const { return controls_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainControls controls_;
};

// The caption of Exit that turns closing into hiding.
inline constexpr char kHideCaption[] = "閉じる";

}  // namespace tess::gui
