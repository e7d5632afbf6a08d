// The application's style with the check and option indicators set close to
// their captions, so the window's many small controls fit its fixed width.
#pragma once

#include <QProxyStyle>

namespace tess::gui {

class CompactStyle : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace tess::gui
