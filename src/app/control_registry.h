// Every control of the main window in one table (rows of control/control_row.h):
// its name, where its state lives in MainControls, its kind, its start caption
// and state, and the edit of the model that a person's change of it runs. The
// start state, reading and setting by name, the host's help and the views'
// build, drawing and wiring all come from this table; adding a control is one
// row here (plus its place in a view's layout).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/controls.h"
#include "control/control_row.h"
#include "app/tessaloran_main.h"

namespace tess::app {

using control::ControlKind;

// The model's edit for a change of the control. Read-only controls have none;
// a single check box is set through TessaloranMain::SetCheck with its member.
using CheckEdit = void (TessaloranMain::*)(int k, CheckState state);
using TextEdit = void (TessaloranMain::*)(int k, std::string text);
using SingleTextEdit = void (TessaloranMain::*)(std::string text);
using SelectEdit = void (TessaloranMain::*)(int index);
using ControlEdit = std::variant<std::monostate, CheckEdit, TextEdit, SingleTextEdit, SelectEdit, ButtonId>;

using ControlRow = control::ControlRow<MainControls, ControlEdit, kKinds>;

// Every row, in the window's order.
std::span<const ControlRow> ControlRows();

// The row of a control name ("GpsNum", "Datum"), nullptr for none.
const ControlRow* FindControl(std::string_view name);

using control::ControlState;
using control::ElementCount;
using control::ElementName;
inline bool PerKind(const ControlRow& row) { return control::PerElement(row); }

// The edits a person makes, run through the row's edit of the model.
void EditCheck(TessaloranMain& main, const ControlRow& row, int k, CheckState state);
void EditText(TessaloranMain& main, const ControlRow& row, int k, std::string text);
void EditSelect(TessaloranMain& main, const ControlRow& row, int index);
void EditClick(TessaloranMain& main, const ControlRow& row);

}  // namespace tess::app
