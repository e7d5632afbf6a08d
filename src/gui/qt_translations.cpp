/*
 * Loads and installs Qt's Japanese texts in its constructor, so the application object must exist
 * before it.
 */
#include "gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QtDebug>

namespace tess::gui {

QtJapaneseTexts::QtJapaneseTexts() {
  // For this locale load() tries the longer name qtbase_ja_JP before it falls back to qtbase_ja.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The window is Japanese whatever the desktop's language.
  loaded_ = translator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(&translator_);
  if (!loaded_) qWarning().noquote() << "tessaloran: Qt's Japanese texts (qtbase_ja) not found in" << folder;
}

}  // namespace tess::gui
