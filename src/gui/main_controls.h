// The widgets of the main window, named as the controls they show, laid out
// in the window's fixed client area.
#pragma once

#include "app/control_registry.h"
#include "gui/control_widgets.h"

class QWidget;

namespace tess::gui {

// The client area in logical pixels; Qt scales it with the screen's DPI.
inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 160;

// Every widget of the window, found by its control's name: c.TextBox("GpsNum", 1).
using MainControls = ControlWidgets<app::ControlRow>;

// Creates a widget for every control of the window model's table, named as
// the control ("GpsNum(1)" for element 1 of an array) and captioned with its
// start caption, and lays them out in the client area.
MainControls BuildMainControls(QWidget& window);

}  // namespace tess::gui
