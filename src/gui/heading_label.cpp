/*
 * Splits a caption into words and paints each at its own left edge, falling back to QLabel's
 * drawing when words and edges differ in number, as before SetColumns is called.
 */
#include "gui/heading_label.h"

#include <QPainter>
#include <QRegularExpression>

namespace tess::gui {

HeadingLabel::HeadingLabel(QWidget* parent) : QLabel(parent) {}

void HeadingLabel::SetColumns(QList<int> lefts) {
  lefts_ = std::move(lefts);
  update();
}

QStringList HeadingWords(const QString& caption) {
  // Runs of blanks count as one, and blanks at either end give no empty word.
  static const QRegularExpression blanks(QStringLiteral("[ \\x{3000}]+"));
  return caption.split(blanks, Qt::SkipEmptyParts);
}

void HeadingLabel::paintEvent(QPaintEvent* event) {
  const QStringList words = HeadingWords(text());
  if (words.size() != lefts_.size()) {
    // A caption of another shape is shown as it stands.
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  for (qsizetype i = 0; i < words.size(); ++i) {
    // The cell reaches to the widget's right edge, so a long word may run past the next column's
    // start.
    const QRect cell(lefts_[i], 0, width() - lefts_[i], height());
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, words[i]);
  }
}

}  // namespace tess::gui
