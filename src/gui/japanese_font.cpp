/*
 * Builds a font of the given pixel height from a list of families, tried in order of preference.
 */
#include "gui/japanese_font.h"

#include <QStringList>

namespace tess::gui {

QFont JapaneseFont(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic"),
                    QStringLiteral("sans-serif")});
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace tess::gui
