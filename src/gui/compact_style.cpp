/*
 * Narrows the gap between a check or option indicator and its caption to 2 pixels and leaves other
 * metrics to the base style.
 */
#include "gui/compact_style.h"

namespace tess::gui {

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return 2;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

}  // namespace tess::gui
