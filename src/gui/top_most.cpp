#include "gui/top_most.h"

#include <QWidget>

namespace tess::gui {

void SetTopMost(QWidget& window) {
  const QRect place = window.geometry();
  window.setAttribute(Qt::WA_ShowWithoutActivating, true);
  // Changing the flags hides the window; it is shown again at the same place.
  window.setWindowFlags(window.windowFlags() | Qt::WindowStaysOnTopHint);
  window.setGeometry(place);
  window.show();
}

}  // namespace tess::gui
