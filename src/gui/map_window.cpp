/*
 * Shows the model's data as a map that can be zoomed and dragged. Refresh compares what was last
 * loaded with the model's current state and reloads only while the window is visible; painting
 * uses the data collected then and the current view. While fitted_ is set the view follows the
 * window's size, until a zoom or a drag clears it.
 */
#include "gui/map_window.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "app/program.h"
#include "gui/map_painter.h"
#include "map/map_source.h"

namespace tess::gui {

MapWindow::MapWindow(app::TessaloranMain& model, QWidget* parent) : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("MapWindow"));
  setWindowTitle(QStringLiteral("地図"));
  // The main window alone decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(720, 540);
  setMinimumSize(200, 150);
  setCursor(Qt::OpenHandCursor);
  const auto action = [this](const char* text, const QList<QKeySequence>& keys, auto&& run) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setShortcuts(keys);
    connect(a, &QAction::triggered, this, run);
    addAction(a);
  };
  action("全体表示", {QKeySequence(Qt::Key_Home)}, [this] { FitAll(); });
  action("拡大", {QKeySequence(Qt::Key_Plus), QKeySequence::ZoomIn}, [this] { ZoomAtCentre(kNotch); });
  action("縮小", {QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut}, [this] { ZoomAtCentre(1 / kNotch); });
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

// The selected types are part of the comparison because Reload passes them to CollectMapData, so a
// new selection makes the map stale even at the same revision.
MapWindow::Source MapWindow::Current() const {
  const ProtocolSelection& sel = model_.program().protocols;
  return {model_.DataRevision(), {sel.WaypointType, sel.RouteHeaderType, sel.TrackPointType}};
}

void MapWindow::Open() {
  show();
  raise();
  activateWindow();
}

void MapWindow::Refresh() {
  if (Current() != source_) stale_ = true;
  // A hidden map waits until it is shown: a transfer pays nothing for it.
  if (stale_ && isVisible()) Reload();
}

// New data comes up fitted, so an earlier zoom or drag is lost.
void MapWindow::Reload() {
  source_ = Current();
  stale_ = false;
  data_ = map::CollectMapData(model_.program().data, model_.program().protocols);
  FitAll();
}

void MapWindow::FitAll() {
  view_ = map::FitAll(data_, width(), height());
  fitted_ = true;
  update();
}

void MapWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintMap(painter, data_, view_);
}

// A zoomed or dragged view keeps its scale and takes only the new size.
void MapWindow::resizeEvent(QResizeEvent*) {
  if (fitted_) {
    view_ = map::FitAll(data_, width(), height());
  } else {
    view_.width = width();
    view_.height = height();
  }
}

void MapWindow::showEvent(QShowEvent*) {
  Refresh();
}

void MapWindow::Zoom(double factor, map::Pixel fixed) {
  view_ = map::ZoomAt(view_, factor, fixed);
  fitted_ = false;
  update();
}

void MapWindow::ZoomAtCentre(double factor) { Zoom(factor, {width() / 2.0, height() / 2.0}); }

// The power makes steps multiply: 240 units give kNotch squared, -120 give 1 / kNotch, and the
// small steps of a touchpad add up to the same zoom as one notch.
void MapWindow::wheelEvent(QWheelEvent* event) {
  // A notch of the wheel is 120 units of its angle.
  Zoom(std::pow(kNotch, event->angleDelta().y() / 120.0), {event->position().x(), event->position().y()});
  event->accept();
}

void MapWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

// dragFrom_ moves along with the mouse, so each event pans only by the new distance: going from x
// 100 to 110 and then 115 pans by 10 and then 5.
void MapWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  const QPointF d = event->position() - dragFrom_;
  dragFrom_ = event->position();
  view_ = map::PanBy(view_, d.x(), d.y());
  fitted_ = false;
  update();
}

void MapWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  setCursor(Qt::OpenHandCursor);
}

}  // namespace tess::gui
