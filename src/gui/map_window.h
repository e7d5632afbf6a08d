// The window 地図: the map of what InternalData holds. It fits all the data
// when it opens and whenever a command has filled or emptied InternalData;
// the wheel zooms about the pointer, dragging pans, and its context menu
// fits all again or zooms about the centre. It is a window of its
// own beside the main window, whose layout it leaves alone.
#pragma once

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <numbers>
#include <string>

#include "app/program.h"
#include "app/tessaloran_main.h"
#include "map/map_data.h"
#include "map/view.h"

namespace tess::gui {

class MapWindow : public QWidget {
  Q_OBJECT
 public:
  MapWindow(app::TessaloranMain& model, QWidget* parent);

  // Shows the window in front, with the data as it is now.
  void Open();
  // After any change of the model: takes the data again, fitted, when the
  // model's data or record layouts have changed since it last looked.
  void Refresh();
  void FitAll();

  const map::MapData& data() const { return data_; }
  const map::View& view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Source {  // what the data shown was taken from
    std::uint64_t revision = 0;
    std::array<Layout, 3> layouts{};
    bool operator==(const Source&) const = default;
  };
  static constexpr double kNotch = std::numbers::sqrt2;  // the zoom of one wheel notch or key press
  Source Current() const;
  void Reload();
  void Zoom(double factor, map::Pixel fixed);
  void ZoomAtCentre(double factor);

  app::TessaloranMain& model_;
  Source source_;
  bool stale_ = true;    // the data shown is not the model's
  bool fitted_ = true;   // no zoom or pan since the last fit: a resize fits again
  map::MapData data_;
  map::View view_;
  bool dragging_ = false;
  QPointF dragFrom_;
};

}  // namespace tess::gui
