#include "gui/map_painter.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <array>

#include "gui/japanese_font.h"
#include "gui/qt_text.h"
#include "map/grid.h"
#include "map/label_space.h"
#include "map/screen_lines.h"

namespace tess::gui {
namespace {

const QColor kGridColour{212, 216, 222};
const QColor kGridText{110, 118, 128};
const QColor kHalo{255, 255, 255};

// Points closer than this on screen are drawn as one: the pen cannot show
// them apart, and a fitted track of thirty thousand points shrinks to what
// the window can show.
constexpr double kMinStep = 0.75;

QPolygonF Polygon(const map::ScreenLine& line) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(line.size()));
  for (const map::Pixel& p : line) polygon << QPointF(p.x, p.y);
  return polygon;
}

void DrawLine(QPainter& p, const map::MapLine& line, const map::View& view, const QPen& pen) {
  p.setPen(pen);
  for (const map::ScreenLine& part : map::ScreenLines(line, view, kMinStep)) {
    if (part.size() == 1) {
      p.drawPoint(QPointF(part[0].x, part[0].y));
    } else {
      p.drawPolyline(Polygon(part));
    }
  }
}

QPen RoundPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Text with a white halo, readable over lines.
void HaloText(QPainter& p, QPointF at, const QString& text, const QColor& colour) {
  p.setPen(kHalo);
  for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) p.drawText(at + d, text);
  p.setPen(colour);
  p.drawText(at, text);
}

void DrawGrid(QPainter& p, const map::View& view) {
  const map::Grid grid = map::GridOf(view);
  p.setPen(QPen(kGridColour, 1));
  for (const map::GridLine& m : grid.meridians) p.drawLine(QPointF(m.pixel, 0), QPointF(m.pixel, view.height));
  for (const map::GridLine& l : grid.parallels) p.drawLine(QPointF(0, l.pixel), QPointF(view.width, l.pixel));
  p.setFont(JapaneseFont(10));
  for (const map::GridLine& m : grid.meridians) HaloText(p, QPointF(m.pixel + 3, 12), QText(m.label), kGridText);
  for (const map::GridLine& l : grid.parallels) HaloText(p, QPointF(3, l.pixel - 3), QText(l.label), kGridText);
}

void DrawWaypoints(QPainter& p, const map::MapData& data, const map::View& view) {
  QPolygonF dots;
  std::vector<const map::MapWaypoint*> shown;
  for (const map::MapWaypoint& w : data.waypoints) {
    const map::Pixel at = view.ToPixel(w.at);
    if (!map::InView(at, view)) continue;
    dots << QPointF(at.x, at.y);
    shown.push_back(&w);
  }
  p.setPen(RoundPen(kHalo, 8));
  p.drawPoints(dots);
  p.setPen(RoundPen(kWaypointColour, 6));
  p.drawPoints(dots);

  const QFont font = JapaneseFont(11);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  map::LabelSpace space;
  for (qsizetype i = 0; i < dots.size(); ++i) {
    const QString ident = QText(shown[static_cast<std::size_t>(i)]->ident);
    if (ident.isEmpty()) continue;
    const QPointF at = dots[i] + QPointF(6, 4);
    if (!space.Claim({at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(ident), metrics.height()})) continue;
    HaloText(p, at, ident, kWaypointColour);
  }
}

void DrawScaleBar(QPainter& p, const map::View& view) {
  const map::ScaleBar bar = map::ScaleBarOf(view);
  const double left = 12, base = view.height - 12.0;
  p.setPen(RoundPen(kWaypointColour, 2));
  p.drawLine(QPointF(left, base), QPointF(left + bar.pixels, base));
  p.drawLine(QPointF(left, base - 5), QPointF(left, base));
  p.drawLine(QPointF(left + bar.pixels, base - 5), QPointF(left + bar.pixels, base));
  p.setFont(JapaneseFont(11));
  HaloText(p, QPointF(left + 4, base - 5), QText(bar.label), kWaypointColour);
}

}  // namespace

QColor TrackColour(std::size_t segment) {
  static const std::array<QColor, 8> palette = {
      QColor(214, 39, 40), QColor(31, 119, 180), QColor(44, 160, 44),  QColor(255, 127, 14),
      QColor(148, 103, 189), QColor(140, 86, 75), QColor(227, 119, 194), QColor(23, 190, 207)};
  return palette[segment % palette.size()];
}

void PaintMap(QPainter& p, const map::MapData& data, const map::View& view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(QRectF(0, 0, view.width, view.height), kMapGround);
  DrawGrid(p, view);
  for (std::size_t s = 0; s < data.tracks.size(); ++s) DrawLine(p, data.tracks[s], view, RoundPen(TrackColour(s), 2));
  for (const map::MapLine& route : data.routes) {
    DrawLine(p, route, view, RoundPen(kRouteColour, 2.5));
    QPolygonF points;
    for (const map::MapPoint& q : route) {
      const map::Pixel at = view.ToPixel(q);
      if (map::InView(at, view)) points << QPointF(at.x, at.y);
    }
    p.setPen(RoundPen(kRouteColour, 5));
    p.drawPoints(points);
  }
  DrawWaypoints(p, data, view);
  DrawScaleBar(p, view);
  if (data.empty()) {
    p.setFont(JapaneseFont(14));
    p.setPen(kGridText);
    p.drawText(QRectF(0, 0, view.width, view.height), Qt::AlignCenter, QStringLiteral("内部データがありません"));
  }
  p.restore();
}

}  // namespace tess::gui
