/*
 * Paints in two passes: the style draws the button without a caption, then the caption goes on
 * top, broken at any character.
 */
#include "gui/wrap_button.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tess::gui {

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void WrapButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Clears only the style option's copy; otherwise the style would draw the caption too, under the
  // wrapped one.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect area = rect().adjusted(2, 2, -2, -2);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWrapAnywhere, text());
}

}  // namespace tess::gui
