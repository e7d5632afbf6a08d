// Qt's own texts in Japanese: the buttons of message boxes (はい, いいえ,
// キャンセル), the file dialogs and the edit menus of text boxes come from
// Qt's translations (qtbase_ja), installed for as long as this object lives.
#pragma once

#include <QTranslator>

namespace tess::gui {

class QtJapaneseTexts {
 public:
  // Loads qtbase_ja from Qt's translations folder and installs it; without
  // the file Qt's texts stay English and a warning says why.
  QtJapaneseTexts();
  QtJapaneseTexts(const QtJapaneseTexts&) = delete;
  QtJapaneseTexts& operator=(const QtJapaneseTexts&) = delete;

  bool loaded() const { return loaded_; }

 private:
  QTranslator translator_;  // removes itself from the application when destroyed
  bool loaded_ = false;
};

}  // namespace tess::gui
