// The one QApplication of a gui test program, made on first use.
#pragma once

class QApplication;

namespace tess::gui::testing {

QApplication& App();

}  // namespace tess::gui::testing
