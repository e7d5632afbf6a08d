// A push button whose caption wraps to the button's width, so a tall narrow
// button shows "取込み" one character a line. text() stays the caption as set.
#pragma once

#include <QPushButton>

namespace tess::gui {

class WrapButton : public QPushButton {
  Q_OBJECT
 public:
  explicit WrapButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tess::gui
