// The map 地図: opened beside the main window without touching its layout,
// fitted to the data after an import, zoomed and panned by the mouse, and
// drawn with every kind of data where the view puts it.
#include <QAction>
#include <map>
#include <QImage>
#include <QLineEdit>
#include <QWheelEvent>

#include "desktop_fixture.h"
#include "gui/drop_button.h"
#include "gui/map_painter.h"
#include "gui/map_window.h"
#include "map/view.h"

namespace tess::gui::testing {
namespace {

const char kFixtures[] = TESS_FIXTURES "/gui";

// Whether a pixel near p (a dot's radius around it) has the colour.
bool ColourNear(const QImage& image, map::Pixel p, const QColor& colour, int radius = 1) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint at(static_cast<int>(std::lround(p.x)) + dx, static_cast<int>(std::lround(p.y)) + dy);
      if (image.rect().contains(at) && image.pixelColor(at) == colour) return true;
    }
  return false;
}

class MapTest : public DesktopTest {
 protected:
  MapWindow& map() { return desktop_.view().map(); }

  void Import() {
    person_.ChooseFile(std::string(kFixtures) + "/waypoints.tsl");
    QTest::mouseClick(c().Button("FileImport"), Qt::LeftButton);
  }
  bool Fitted() {
    const map::View fit = map::FitAll(map().data(), map().width(), map().height());
    return map().view().scale == fit.scale && map().view().centre.x == fit.centre.x &&
           map().view().centre.y == fit.centre.y;
  }
};

TEST_F(MapTest, CtrlMOpensItBesideAnUnchangedMainWindow) {
  const auto layout = [this] {
    std::vector<QRect> rects;
    for (QWidget* w : window().findChildren<QWidget*>())
      if (!w->isWindow()) rects.push_back(w->geometry());
    return rects;
  };
  const std::vector<QRect> before = layout();
  const QSize size = window().size();

  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  EXPECT_FALSE(map().isVisible());
  QTest::keyClick(&window(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map()));
  EXPECT_TRUE(map().isWindow());
  EXPECT_EQ(map().windowTitle().toStdString(), "地図");

  EXPECT_EQ(window().size(), size);
  EXPECT_EQ(layout(), before);

  // The same action is the main window's context menu.
  EXPECT_EQ(window().contextMenuPolicy(), Qt::ActionsContextMenu);
  const QList<QAction*> actions = window().actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->text().toStdString(), "地図");
  EXPECT_EQ(actions[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  map().close();
  EXPECT_TRUE(window().isVisible());  // closing the map leaves the program alone

  // With the map open, closing the main window still ends the program: the
  // event loop returns by itself (and not by the time-out).
  desktop_.view().OpenMap();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map()));
  QTimer::singleShot(0, &window(), [this] { window().close(); });
  QTimer timeOut;
  timeOut.setSingleShot(true);
  QObject::connect(&timeOut, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  timeOut.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
}

// The map's own context menu: fit all, zoom in and out about its centre.
TEST_F(MapTest, ItsContextMenuZoomsAndFitsAll) {
  desktop_.view().OpenMap();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map()));
  EXPECT_EQ(map().contextMenuPolicy(), Qt::ActionsContextMenu);
  std::map<std::string, QAction*> actions;
  for (QAction* a : map().actions()) actions[a->text().toStdString()] = a;
  ASSERT_EQ(actions.size(), 3u);
  const double fitted = map().view().scale;
  actions.at("拡大")->trigger();
  EXPECT_NEAR(map().view().scale, fitted * std::sqrt(2.0), 1e-9);
  actions.at("縮小")->trigger();
  actions.at("縮小")->trigger();
  EXPECT_NEAR(map().view().scale, fitted / std::sqrt(2.0), 1e-9);
  actions.at("全体表示")->trigger();
  EXPECT_TRUE(Fitted());
  EXPECT_EQ(actions.at("全体表示")->shortcut(), QKeySequence(Qt::Key_Home));
}

// After an import the map shows all of it: the westernmost and easternmost
// waypoints of the fixture on the margins, the dots where the view puts them.
TEST_F(MapTest, FitsAllAfterAnImportAndAgainAfterZoomAndPan) {
  desktop_.view().OpenMap();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map()));
  EXPECT_TRUE(map().data().empty());
  Import();
  ASSERT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "3");
  ASSERT_EQ(map().data().waypoints.size(), 3u);
  EXPECT_TRUE(Fitted());
  const map::View& v = map().view();
  const map::Pixel nagoya = v.ToPixel(map().data().waypoints[0].at);  // 名古屋駅, the westernmost
  const map::Pixel tokyo = v.ToPixel(map().data().waypoints[2].at);   // TOKYO, the easternmost
  EXPECT_NEAR(nagoya.x, map::kFitMargin, 1e-6);
  EXPECT_NEAR(tokyo.x, map().width() - map::kFitMargin, 1e-6);
  EXPECT_NEAR((nagoya.y + tokyo.y) / 2, map().height() / 2.0, 1e-6);
  const QImage shown = map().grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const map::MapWaypoint& w : map().data().waypoints)
    EXPECT_TRUE(ColourNear(shown, v.ToPixel(w.at), kWaypointColour)) << w.ident;

  // A notch of the wheel zooms in about the pointer; a drag pans.
  const double fitted = v.scale;
  const QPointF pointer(100, 80);
  QWheelEvent wheel(pointer, map().mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&map(), &wheel);
  EXPECT_NEAR(map().view().scale, fitted * std::sqrt(2.0), 1e-9);
  const map::MapPoint centre = map().view().centre;
  QTest::mousePress(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(&map(), QPoint(260, 230));
  QTest::mouseRelease(&map(), Qt::LeftButton, Qt::NoModifier, QPoint(260, 230));
  EXPECT_NEAR((centre.x - map().view().centre.x) * map().view().scale, 60, 1e-6);
  EXPECT_FALSE(Fitted());

  Import();  // the next import fits all again
  EXPECT_EQ(map().data().waypoints.size(), 6u);
  EXPECT_TRUE(Fitted());
}

// Drawn on an image: waypoints, a route and two track segments in their
// colours where the view puts them.
TEST_F(MapTest, PainterDrawsEveryKindWhereTheViewPutsIt) {
  map::MapData data;
  data.waypoints = {{map::Project({35, 139}), "西"}, {map::Project({35, 140}), "東"}};
  data.routes = {{map::Project({35.2, 139.2}), map::Project({35.2, 139.8})}};
  data.tracks = {{map::Project({34.8, 139.2}), map::Project({34.8, 139.4})},
                 {map::Project({34.8, 139.6}), map::Project({34.8, 139.8})}};
  const map::View v = map::FitAll(data, 400, 300);
  QImage image(400, 300, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintMap(painter, data, v);
  }
  EXPECT_TRUE(ColourNear(image, {map::kFitMargin, 150}, kWaypointColour));
  EXPECT_TRUE(ColourNear(image, {400 - map::kFitMargin, 150}, kWaypointColour));
  EXPECT_TRUE(ColourNear(image, v.ToPixel(map::Project({35.2, 139.5})), kRouteColour));
  EXPECT_TRUE(ColourNear(image, v.ToPixel(map::Project({34.8, 139.3})), TrackColour(0)));
  EXPECT_TRUE(ColourNear(image, v.ToPixel(map::Project({34.8, 139.7})), TrackColour(1)));
  EXPECT_FALSE(ColourNear(image, v.ToPixel(map::Project({34.8, 139.5})), TrackColour(0), 3));  // between the segments
  int ground = 0;  // the ground is most of the picture
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ground += image.pixelColor(x, y) == kMapGround;
  EXPECT_GT(ground, image.width() * image.height() * 8 / 10);
}

}  // namespace
}  // namespace tess::gui::testing
