// The font of the program's windows and of the map: a Japanese face where the
// system has one, so that kana and kanji are never drawn from a fallback.
#pragma once

#include <QFont>

namespace tess::gui {

QFont JapaneseFont(int pixelSize);

}  // namespace tess::gui
