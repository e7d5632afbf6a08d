// The renderer module: the map drawn into an image and saved as a PNG, for
// programs without a window. Qt needs its application object before it can
// lay out text; one on the offscreen platform is made on first use and kept
// for the rest of the process.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "gui/map_painter.h"
#include "map/map_png.h"
#include "map/view.h"

namespace {

void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 3;
  static char name[] = "tessaloran-host", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  new QGuiApplication(argc, argv);  // lives to the end of the process, like the module
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool TessRenderMapPng(const tess::map::MapData& data, int width,
                                                                        int height, const std::string& path,
                                                                        std::string& error) {
  static_assert(std::is_same_v<decltype(&TessRenderMapPng), tess::map::RenderMapPngFunction>);
  EnsureApplication();
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) {
    error = "no image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return false;
  }
  {
    QPainter painter(&image);
    tess::gui::PaintMap(painter, data, tess::map::FitAll(data, width, height));
  }
  if (!image.save(QString::fromStdString(path), "PNG")) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
