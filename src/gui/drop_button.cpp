#include "gui/drop_button.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace tess::gui {

DropContent ReadDrop(const QMimeData& data) {
  DropContent content;
  QStringList others;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) {
      content.files << url.toLocalFile();
    } else {
      others << url.toString();
    }
  }
  if (data.hasText()) {
    content.text = data.text();
  } else if (!others.isEmpty()) {
    content.text = others.first();
  }
  // A file manager drops a file as a file:// list and often the same address as
  // text; the file list is what the drop means then.
  if (!content.files.isEmpty() && content.text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
    content.text.clear();
  }
  return content;
}

DropButton::DropButton(const QString& text, QWidget* parent) : WrapButton(text, parent) {
  setAcceptDrops(true);
}

void DropButton::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) {
    event->acceptProposedAction();
  }
}

void DropButton::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void DropButton::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  emit dropped(ReadDrop(*event->mimeData()));
}

}  // namespace tess::gui
