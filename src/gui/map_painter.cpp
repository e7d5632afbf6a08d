#include "gui/map_painter.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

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

// Lines go to the painter segment by segment with square caps, which cover
// the corners where segments meet. A wide pen strokes one outline per call,
// and filling the outline of a long line that crosses itself (a route whose
// legs span the map, a track wandering about a place), or rounding its caps
// and joins, costs up to seconds; single segments cost a fraction of that.
void DrawLine(QPainter& p, const std::vector<map::ScreenLine>& parts, const QColor& colour, double width) {
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  std::vector<QLineF> segments;
  for (const map::ScreenLine& part : parts) {
    if (part.size() == 1) {
      p.drawPoint(QPointF(part[0].x, part[0].y));
      continue;
    }
    segments.clear();
    for (std::size_t i = 1; i < part.size(); ++i)
      segments.emplace_back(QPointF(part[i - 1].x, part[i - 1].y), QPointF(part[i].x, part[i].y));
    p.drawLines(segments.data(), static_cast<int>(segments.size()));
  }
}

// Smoothing the edges of lines costs about six times as much as drawing them
// plain, in proportion to their length on screen. Up to this many pixels of
// line (a hundred window widths) they are smoothed; a map holding more, which
// is a tangle anyway, is drawn plain so that it still follows the mouse.
constexpr double kSmoothLength = 80000;

QPen RoundPen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Text on a pale ground, readable over lines: one fill and one text, where a
// halo drawn around the letters would cost five texts.
const QColor kLabelGround{255, 255, 255, 200};

void LabelText(QPainter& p, QPointF base, const QString& text, const QColor& colour, double width) {
  const QFontMetricsF metrics(p.font());
  p.fillRect(QRectF(base.x() - 1, base.y() - metrics.ascent(), width + 2, metrics.height()), kLabelGround);
  p.setPen(colour);
  p.drawText(base, text);
}

void LabelText(QPainter& p, QPointF base, const QString& text, const QColor& colour) {
  LabelText(p, base, text, colour, QFontMetricsF(p.font()).horizontalAdvance(text));
}

void DrawGrid(QPainter& p, const map::View& view) {
  const map::Grid grid = map::GridOf(view);
  p.setPen(QPen(kGridColour, 1));
  for (const map::GridLine& m : grid.meridians) p.drawLine(QPointF(m.pixel, 0), QPointF(m.pixel, view.height));
  for (const map::GridLine& l : grid.parallels) p.drawLine(QPointF(0, l.pixel), QPointF(view.width, l.pixel));
  p.setFont(JapaneseFont(10));
  for (const map::GridLine& m : grid.meridians) LabelText(p, QPointF(m.pixel + 3, 12), QText(m.label), kGridText);
  // Latitudes are labelled at the left edge, except under the row of longitudes
  // and over the scale bar.
  for (const map::GridLine& l : grid.parallels) {
    if (l.pixel < 28 || l.pixel > view.height - 30.0) continue;
    LabelText(p, QPointF(3, l.pixel - 3), QText(l.label), kGridText);
  }
}

// A dot drawn once and stamped at every point: far cheaper than thousands of
// antialiased circles. ring is the width of a white ring around it.
struct Stamp {
  QImage image;
  double radius = 0;

  Stamp(const QColor& colour, double diameter, double ring, qreal pixelRatio) : radius(diameter / 2 + ring) {
    const int side = static_cast<int>(std::ceil(2 * radius * pixelRatio)) + 2;
    image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QPointF centre(side / pixelRatio / 2, side / pixelRatio / 2);
    if (ring > 0) {
      p.setBrush(kHalo);
      p.drawEllipse(centre, radius, radius);
    }
    p.setBrush(colour);
    p.drawEllipse(centre, diameter / 2, diameter / 2);
    radius = side / pixelRatio / 2;  // from the image's corner to its centre
  }
  void At(QPainter& p, map::Pixel at) const { p.drawImage(QPointF(at.x - radius, at.y - radius), image); }
};

qreal PixelRatio(const QPainter& p) { return p.device() != nullptr ? p.device()->devicePixelRatioF() : 1.0; }

void DrawRoutePoints(QPainter& p, const map::MapData& data, const map::View& view) {
  const Stamp dot(kRouteColour, 5, 0, PixelRatio(p));
  map::DotSpace drawn(view.width, view.height);
  for (const map::MapLine& route : data.routes)
    for (const map::MapPoint& q : route) {
      const map::Pixel at = view.ToPixel(q);
      if (map::InView(at, view) && drawn.Claim(at.x, at.y)) dot.At(p, at);
    }
}

void DrawWaypoints(QPainter& p, const map::MapData& data, const map::View& view) {
  const Stamp dot(kWaypointColour, 6, 1, PixelRatio(p));
  map::DotSpace drawn(view.width, view.height);
  std::vector<std::pair<map::Pixel, const std::string*>> shown;
  for (const map::MapWaypoint& w : data.waypoints) {
    const map::Pixel at = view.ToPixel(w.at);
    if (!map::InView(at, view) || !drawn.Claim(at.x, at.y)) continue;
    dot.At(p, at);
    if (!w.ident.empty()) shown.emplace_back(at, &w.ident);
  }

  const QFont font = JapaneseFont(11);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  map::LabelSpace space;
  for (const auto& [at, ident] : shown) {
    const QPointF base(at.x + 6, at.y + 4);
    const map::Rect start{base.x(), base.y() - metrics.ascent(), 1, metrics.height()};
    if (!space.Free(start)) continue;  // taken even where the label would begin
    const QString text = QText(*ident);
    const double width = metrics.horizontalAdvance(text);
    if (!space.Claim({start.x, start.y, width, start.height})) continue;
    LabelText(p, base, text, kWaypointColour, width);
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
  LabelText(p, QPointF(left + 4, base - 5), QText(bar.label), kWaypointColour);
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
  std::vector<std::vector<map::ScreenLine>> tracks, routes;
  double length = 0;
  for (const auto& [lines, screen] : {std::pair{&data.tracks, &tracks}, std::pair{&data.routes, &routes}})
    for (const map::MapLine& line : *lines) {
      screen->push_back(map::ScreenLines(line, view, kMinStep));
      length += map::ScreenLength(screen->back());
    }
  p.setRenderHint(QPainter::Antialiasing, length <= kSmoothLength);
  for (std::size_t s = 0; s < tracks.size(); ++s) DrawLine(p, tracks[s], TrackColour(s), 2);
  for (const auto& route : routes) DrawLine(p, route, kRouteColour, 2.5);
  p.setRenderHint(QPainter::Antialiasing, true);
  DrawRoutePoints(p, data, view);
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
