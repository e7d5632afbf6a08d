/*
 * Passes each call to the application's one QClipboard, converting between UTF-8 and Qt's strings;
 * the QGuiApplication must exist first.
 */
#include "gui/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "gui/qt_text.h"

namespace tess::gui {

std::string QtClipboard::Text() { return StdText(QGuiApplication::clipboard()->text()); }

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(std::string_view text) {
  QGuiApplication::clipboard()->setText(QText(text));
}

}  // namespace tess::gui
