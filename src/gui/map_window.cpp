#include "gui/map_window.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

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
  auto* fit = new QAction(QStringLiteral("全体表示"), this);
  fit->setShortcut(Qt::Key_Home);
  connect(fit, &QAction::triggered, this, &MapWindow::FitAll);
  addAction(fit);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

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

void MapWindow::wheelEvent(QWheelEvent* event) {
  // One notch of the wheel (120) zooms by the square root of two.
  const double factor = std::pow(2.0, event->angleDelta().y() / 240.0);
  view_ = map::ZoomAt(view_, factor, {event->position().x(), event->position().y()});
  fitted_ = false;
  update();
  event->accept();
}

void MapWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragFrom_ = event->position();
  setCursor(Qt::ClosedHandCursor);
}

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
