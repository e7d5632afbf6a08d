// One row of a table that describes the controls of a window or dialog: its
// name, where its state lives, its kind, its start caption and state, and the
// model's edit a person's change of it runs. The start state, the widget
// names and the views' build and drawing follow from the rows, so adding a
// control is one row (plus its place in a view's layout).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "control/controls.h"

namespace tess::control {

enum class ControlKind { Label, Button, CheckBox, TextBox, ComboBox, OptionGroup, Frame };

// Where a control's state lives in Controls: one member, or a member with N
// elements (the control then appears as "Name(k)"). A frame's state is its caption.
template <typename C, std::size_t N>
using MemberOf =
    std::variant<Label C::*, Button C::*, CheckBox C::*, TextBox C::*, ComboBox C::*, OptionGroup C::*,
                 std::string C::*, std::array<Label, N> C::*, std::array<CheckBox, N> C::*,
                 std::array<TextBox, N> C::*>;

template <typename C, typename Edit = std::monostate, std::size_t N = 1>
struct ControlRow {
  using Controls = C;
  std::string_view name;  // as the window names it: "GpsNum" for GpsNum(0)..GpsNum(2)
  MemberOf<C, N> member;
  ControlKind kind;
  // Start caption of a label, button or check box, start text of a text or
  // combo box, caption of a frame or of an option group's frame.
  std::string_view caption{};
  // Option captions of a group; one caption per element of a per-element label.
  std::array<std::string_view, 5> items{};
  // The widget names of a group's options where they are not "Name(i)".
  std::array<std::string_view, 5> names{};
  int options = 0;       // how many options a group has whose options have no caption
  int start = 0;         // a check box's CheckState; a group's selected option (-1 none)
  bool enabled = true;   // at start
  bool tristate = false; // a check box that may be set indeterminate (2)
  // The object name of the frame that holds the control: an option group's
  // own frame ("DatumList", captioned with caption), or a frame row.
  std::string_view frame{};
  Edit edit{};
};

template <typename V, typename A>
inline constexpr bool kHolds = false;
template <typename... Vs, typename A>
inline constexpr bool kHolds<std::variant<Vs...>, A> = (std::is_same_v<Vs, A> || ...);

// Whether the row has one element per index of an array member.
template <typename C, typename E, std::size_t N>
bool PerElement(const ControlRow<C, E, N>& row) {
  return std::holds_alternative<std::array<Label, N> C::*>(row.member) ||
         std::holds_alternative<std::array<CheckBox, N> C::*>(row.member) ||
         std::holds_alternative<std::array<TextBox, N> C::*>(row.member);
}

// How many widgets the row stands for: 1, N for a per-element row, the
// options of a group.
template <typename C, typename E, std::size_t N>
int ElementCount(const ControlRow<C, E, N>& row) {
  if (PerElement(row)) return static_cast<int>(N);
  if (row.kind != ControlKind::OptionGroup) return 1;
  if (row.options > 0) return row.options;
  int n = 0;
  while (n < static_cast<int>(row.items.size()) && !row.items[static_cast<std::size_t>(n)].empty()) ++n;
  return n;
}

// The widget name of element i: "Exit", "GpsNum(1)", "Datum(0)".
template <typename C, typename E, std::size_t N>
std::string ElementName(const ControlRow<C, E, N>& row, int i) {
  if (row.kind == ControlKind::OptionGroup && !row.names[static_cast<std::size_t>(i)].empty())
    return std::string(row.names[static_cast<std::size_t>(i)]);
  std::string name(row.name);
  if (PerElement(row) || row.kind == ControlKind::OptionGroup) name += "(" + std::to_string(i) + ")";
  return name;
}

// Element k of a row's state (k is ignored for single members); nullptr when
// the row holds another type.
template <typename T, typename C, typename E, std::size_t N>
const T* ControlState(const C& c, const ControlRow<C, E, N>& row, int k) {
  using Single = T C::*;
  using Elements = std::array<T, N> C::*;
  if constexpr (kHolds<MemberOf<C, N>, Single>)
    if (auto m = std::get_if<Single>(&row.member)) return &(c.**m);
  if constexpr (kHolds<MemberOf<C, N>, Elements>)
    if (auto m = std::get_if<Elements>(&row.member)) return &(c.**m)[static_cast<std::size_t>(k)];
  return nullptr;
}
template <typename T, typename C, typename E, std::size_t N>
T* ControlState(C& c, const ControlRow<C, E, N>& row, int k) {
  return const_cast<T*>(ControlState<T>(static_cast<const C&>(c), row, k));
}

// The row of a control name, nullptr for none.
template <typename Row>
const Row* FindRow(std::span<const Row> rows, std::string_view name) {
  for (const Row& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

// Gives every control of the rows its start state.
template <typename C, typename E, std::size_t N>
void SetStartState(C& c, std::span<const ControlRow<C, E, N>> rows) {
  for (const ControlRow<C, E, N>& row : rows) {
    const std::string caption(row.caption);
    const int n = ElementCount(row);
    for (int k = 0; k < n; ++k) {
      const std::string item(row.items[static_cast<std::size_t>(k)]);
      if (Label* l = ControlState<Label>(c, row, k))
        *l = {PerElement(row) ? item : caption, kNormalRowColour, row.enabled};
      if (Button* b = ControlState<Button>(c, row, k)) *b = {caption, row.enabled};
      if (CheckBox* x = ControlState<CheckBox>(c, row, k))
        *x = {caption, static_cast<CheckState>(row.start), row.enabled};
      if (TextBox* t = ControlState<TextBox>(c, row, k)) *t = {caption, row.enabled};
    }
    if (ComboBox* box = ControlState<ComboBox>(c, row, 0)) {
      box->text = caption;
      box->enabled = row.enabled;
    }
    if (OptionGroup* g = ControlState<OptionGroup>(c, row, 0)) {
      g->frame = caption;
      g->captions.clear();
      for (int i = 0; i < n; ++i) g->captions.emplace_back(row.items[static_cast<std::size_t>(i)]);
      g->enabled.assign(static_cast<std::size_t>(n), row.enabled);
      g->selected = row.start;
    }
    if (std::string* frame = ControlState<std::string>(c, row, 0)) *frame = caption;
  }
}

}  // namespace tess::control
