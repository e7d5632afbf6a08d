// The controls of the window by their names, as a script or a test names
// them: "GpsNum(1)", "Datum", "Exit.Caption", "DataType(0).BackColor",
// "Cancel.Enabled". Reading gives what the person sees; setting acts as the
// person would (running the control's rules).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tessaloran_main.h"

namespace tess::app {

// One line per control name for help texts, with what setting it takes.
std::vector<std::string> ControlNameHelp();

// The caption or text of a control (a check box: 0, 1 or 2; an option group:
// the caption of the selected option; ".Enabled": 0 or 1; ".BackColor": six
// hex digits); nullopt for an unknown name.
std::optional<std::string> ReadControl(const TessaloranMain& main, std::string_view name);

// Sets a control as a person would: check boxes 0/1 (2, indeterminate, for
// DoCheck(k)), option groups by caption, text boxes by text, Exit.Caption.
// False for an unknown name or a value the control cannot take.
bool SetControl(TessaloranMain& main, std::string_view name, std::string_view value);

// A button by name; nullopt for an unknown one.
std::optional<ButtonId> ButtonByName(std::string_view name);

}  // namespace tess::app
