// Program text (UTF-8 std::string) to and from Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tess::gui {

inline QString QText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string StdText(const QString& text) { return text.toStdString(); }

}  // namespace tess::gui
