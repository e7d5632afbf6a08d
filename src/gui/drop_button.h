// The import button: a wrapped-caption button that takes dropped files and
// dropped text (addresses) and hands them on as plain values.
#pragma once

#include <QStringList>

#include "gui/wrap_button.h"

class QMimeData;

namespace tess::gui {

// What a drop carried: the local files of a file list, and its text.
struct DropContent {
  QStringList files;
  QString text;
};

// Local files become the file list; an address that is not a local file
// (http://, ftp://) is kept as text, as is plain dropped text.
DropContent ReadDrop(const QMimeData& data);

class DropButton : public WrapButton {
  Q_OBJECT
 public:
  explicit DropButton(const QString& text, QWidget* parent = nullptr);

 signals:
  void dropped(const tess::gui::DropContent& content);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace tess::gui
