// Drawing the state of a dialog model's control into its widget.
#pragma once

#include "gui/qt_text.h"
#include "proatlas/dialog_control.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace tess::gui {

void Mirror(QLabel* widget, const proatlas::DialogControl& control);
void Mirror(QGroupBox* widget, const proatlas::DialogControl& control);
void Mirror(QAbstractButton* widget, const proatlas::DialogControl& control);  // option buttons: checked too
void Mirror(QLineEdit* widget, const proatlas::DialogControl& control);
void Mirror(QComboBox* widget, const proatlas::DialogControl& control);  // list and text

}  // namespace tess::gui
