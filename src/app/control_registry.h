// Every control of the main window in one table: its name, where its state
// lives in MainControls, its kind, its start caption and state, and the edit
// of the model that a person's change of it runs. The start state, reading and
// setting by name, the host's help and the views' build, drawing and wiring
// all come from this table; adding a control is one row here (plus its place
// in a view's layout).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/controls.h"
#include "app/tessaloran_main.h"

namespace tess::app {

enum class ControlKind { Label, Button, CheckBox, TextBox, OptionGroup, Frame };

// Where a control's state lives: one member, or a member with one element per
// kind index (the control then appears as "Name(k)").
using ControlMember =
    std::variant<Label MainControls::*, Button MainControls::*, CheckBox MainControls::*, TextBox MainControls::*,
                 OptionGroup MainControls::*, std::string MainControls::*, std::array<Label, kKinds> MainControls::*,
                 std::array<CheckBox, kKinds> MainControls::*, std::array<TextBox, kKinds> MainControls::*>;

// The model's edit for a change of the control. Read-only controls have none;
// a single check box is set through TessaloranMain::SetCheck with its member.
using CheckEdit = void (TessaloranMain::*)(int k, CheckState state);
using TextEdit = void (TessaloranMain::*)(int k, std::string text);
using SingleTextEdit = void (TessaloranMain::*)(std::string text);
using SelectEdit = void (TessaloranMain::*)(int index);
using ControlEdit = std::variant<std::monostate, CheckEdit, TextEdit, SingleTextEdit, SelectEdit, ButtonId>;

struct ControlRow {
  std::string_view name;  // as the window names it: "GpsNum" for GpsNum(0)..GpsNum(2)
  ControlMember member;
  ControlKind kind;
  // Start caption of a label, button or check box, start text of a text box,
  // caption of an option group's frame.
  std::string_view caption{};
  // Option captions of a group; one caption per kind index for a per-kind label.
  std::array<std::string_view, 4> items{};
  int start = 0;         // a check box's CheckState; a group's selected option
  bool enabled = true;   // at start
  bool tristate = false; // a check box that may be set indeterminate (2)
  // The object name of the frame that holds the control: an option group's
  // own frame ("DatumList", captioned with caption), or a frame row.
  std::string_view frame{};
  ControlEdit edit{};
};

// Every row, in the window's order.
std::span<const ControlRow> ControlRows();

// The row of a control name ("GpsNum", "Datum"), nullptr for none.
const ControlRow* FindControl(std::string_view name);

// How many widgets the row stands for: 1, kKinds for a per-kind row, the
// options of a group.
int ElementCount(const ControlRow& row);

// The widget name of element i: "Exit", "GpsNum(1)", "Datum(0)".
std::string ElementName(const ControlRow& row, int i);

bool PerKind(const ControlRow& row);

// Element k of a row's state (k is ignored for single members); nullptr when
// the row holds another type.
template <typename V, typename A>
inline constexpr bool kHolds = false;
template <typename... Vs, typename A>
inline constexpr bool kHolds<std::variant<Vs...>, A> = (std::is_same_v<Vs, A> || ...);

template <typename T>
const T* ControlState(const MainControls& c, const ControlRow& row, int k) {
  using Single = T MainControls::*;
  using Kinds = std::array<T, kKinds> MainControls::*;
  if constexpr (kHolds<ControlMember, Single>)
    if (auto m = std::get_if<Single>(&row.member)) return &(c.**m);
  if constexpr (kHolds<ControlMember, Kinds>)
    if (auto m = std::get_if<Kinds>(&row.member)) return &(c.**m)[static_cast<std::size_t>(k)];
  return nullptr;
}
template <typename T>
T* ControlState(MainControls& c, const ControlRow& row, int k) {
  return const_cast<T*>(ControlState<T>(static_cast<const MainControls&>(c), row, k));
}

// The edits a person makes, run through the row's edit of the model.
void EditCheck(TessaloranMain& main, const ControlRow& row, int k, CheckState state);
void EditText(TessaloranMain& main, const ControlRow& row, int k, std::string text);
void EditSelect(TessaloranMain& main, const ControlRow& row, int index);
void EditClick(TessaloranMain& main, const ControlRow& row);

}  // namespace tess::app
