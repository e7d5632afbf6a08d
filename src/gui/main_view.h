// Binds the main window's widgets to the TessaloranMain model both ways: the
// model's controls are drawn into the widgets, and every edit a person makes
// becomes the model's edit of that control. No rule lives here.
#pragma once

#include <QObject>

#include "app/control_registry.h"
#include "app/tessaloran_main.h"
#include "gui/main_window.h"
#include "gui/map_window.h"

namespace tess::gui {

class MainView : public QObject {
  Q_OBJECT
 public:
  MainView(MainWindow& window, app::TessaloranMain& model);

  // Draws every control of the model into its widget.
  void Refresh();

  // The map 地図, opened from the main window's context menu or with Ctrl+M.
  void OpenMap() { map_->Open(); }
  MapWindow& map() { return *map_; }

  MainWindow& window() { return window_; }
  app::TessaloranMain& model() { return model_; }

 private:
  void Connect();
  void Edited();  // after each edit: the model may have changed more controls

  MainWindow& window_;
  app::TessaloranMain& model_;
  MapWindow* map_ = nullptr;  // owned by the main window
};

}  // namespace tess::gui
