// Keeps a window above all others without taking the input focus.
#pragma once

class QWidget;

namespace tess::gui {

// Puts window into the stay-on-top layer at its present place and size and
// shows it without activating it. Window systems without such a layer ignore
// the hint.
void SetTopMost(QWidget& window);

}  // namespace tess::gui
