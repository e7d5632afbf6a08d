/*
 * Turns the text names of controls into reads, edits and button ids on the main window. Parse cuts
 * a name into base, index and property. ReadControl and SetControl then find the base's row in the
 * registry table, check the index against that row, and reach the control through ControlState or
 * the row's edit. A few names, such as Hidden and Exit.Caption, are answered before the table is
 * searched. Nothing is kept between calls: the state belongs to the TessaloranMain that is passed
 * in.
 */
#include "app/control_names.h"

#include <algorithm>
#include <cstdio>

#include "app/control_registry.h"

namespace tess::app {
namespace {

struct NameParts {
  std::string base;  // "GpsNum"
  int index = -1;    // the (k) part, -1 when absent
  std::string property;  // "Caption", "Enabled", "BackColor" or ""
};

// Splits at the first dot, then looks for the index only in front of it: "DataType(0).BackColor"
// gives base "DataType", index 0 and property "BackColor". A malformed index gives nullopt, but an
// unknown base or property passes here and is refused by the callers.
std::optional<NameParts> Parse(std::string_view name) {
  NameParts parts;
  std::size_t dot = name.find('.');
  std::string_view head = name.substr(0, dot);
  if (dot != std::string_view::npos) parts.property = std::string(name.substr(dot + 1));
  const std::size_t open = head.find('(');
  if (open != std::string_view::npos) {
    // The closing bracket must end the head and at least one character must stand between the
    // brackets. For "A()" open is 1 and the size 3, so 3 > 2 refuses it; "A(1)" gives 3 > 3 and
    // passes.
    if (!head.ends_with(")") || open + 2 > head.size() - 1) return std::nullopt;
    std::string_view digits = head.substr(open + 1, head.size() - open - 2);
    // One digit is enough for the three kinds and for the longest option group, which has four
    // entries; "GpsNum(10)" is refused.
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return std::nullopt;
    parts.index = digits[0] - '0';
    head = head.substr(0, open);
  }
  parts.base = std::string(head);
  return parts;
}

std::string Flag(bool v) { return v ? "1" : "0"; }
std::string StateText(CheckState s) { return std::to_string(static_cast<int>(s)); }

std::string Hex(std::uint32_t colour) {
  char b[8];
  // The mask keeps the number to six digits, which with the terminator fit the eight bytes of b.
  std::snprintf(b, sizeof b, "%06X", colour & 0xFFFFFFu);
  return b;
}

// The match is exact, so "01" or "true" gives nullopt, and "2" passes only for a row marked
// tristate.
std::optional<CheckState> StateOf(std::string_view v, bool allowIndeterminate) {
  if (v == "0") return CheckState::Unchecked;
  if (v == "1") return CheckState::Checked;
  if (v == "2" && allowIndeterminate) return CheckState::Indeterminate;
  return std::nullopt;
}

bool KindIndex(int k) { return k >= 0 && k < kKinds; }

// The setting a row takes, for the help.
std::string Takes(const ControlRow& row) {
  switch (row.kind) {
    case ControlKind::Label: return "label (read only)";
    case ControlKind::Frame: return "frame (read only)";
    case ControlKind::TextBox:
    case ControlKind::ComboBox: return "text box: set by text";
    case ControlKind::CheckBox: return row.tristate ? "0, 1 or 2 (indeterminate)" : "0 or 1";
    case ControlKind::Button: return "button (click NAME; NAME.Enabled to read)";
    case ControlKind::OptionGroup: break;
  }
  // Only option groups get here; their items are joined, as in "Tokyo | WGS84".
  std::string options;
  for (int i = 0; i < ElementCount(row); ++i)
    options += (i ? " | " : "") + std::string(row.items[static_cast<std::size_t>(i)]);
  return options;
}

}  // namespace

std::vector<std::string> ControlNameHelp() {
  std::vector<std::string> help = {"  Caption                      window title (read only)"};
  for (const ControlRow& row : ControlRows()) {
    if (row.kind == ControlKind::Frame) continue;  // nothing to read or set
    std::string name(row.name);
    if (PerKind(row)) name += "(k)";
    if (row.kind == ControlKind::Label && PerKind(row)) name += "[.BackColor]";
    // Pads to 29 characters so that the descriptions line up; a name of 29 or more still gets one
    // space after it.
    name.resize(std::max<std::size_t>(name.size() + 1, 29), ' ');
    help.push_back("  " + name + Takes(row));
  }
  for (const char* line : {
           "  NAME(i)                      option i of a group: 1 when selected; NAME(i).Enabled",
           "  OutputTypeOption GPX         FileExport writes GPX 1.1, as choosing GPX in the save dialog",
           "                               does; Copy keeps the button's format; selecting a button",
           "                               again ends it",
           "  Exit.Caption                 終了, or 閉じる so that closing only hides the window",
           "  Hidden                       1 when the close rule hid the window (read only)",
       })
    help.emplace_back(line);
  return help;
}

std::optional<std::string> ReadControl(const TessaloranMain& main, std::string_view name) {
  const std::optional<NameParts> n = Parse(name);
  if (!n) return std::nullopt;
  const MainControls& c = main.Controls();
  const std::string& b = n->base;
  const std::string& prop = n->property;
  // Caption and Hidden have no row in the table, so they must be answered before FindControl.
  // While GPX export is chosen, the bare group name reads "GPX" instead of the selected option.
  if (n->index < 0 && prop.empty()) {
    if (b == "Caption") return main.BaseCaption();
    if (b == "Hidden") return Flag(main.Hidden());
    if (b == "OutputTypeOption" && main.ExportsGpx()) return std::string("GPX");
  }
  const ControlRow* row = FindControl(b);
  if (row == nullptr || row->kind == ControlKind::Frame) return std::nullopt;
  const int k = n->index;
  if (row->kind == ControlKind::OptionGroup) {
    const OptionGroup& g = *ControlState<OptionGroup>(c, *row, 0);
    // Without an index the group reads as its selected caption. No selection gives an empty
    // string, not nullopt, which is kept for names that cannot be read.
    if (k < 0) {
      if (!prop.empty()) return std::nullopt;
      return g.selected < 0 ? std::string() : g.captions[static_cast<std::size_t>(g.selected)];
    }
    if (k >= static_cast<int>(g.captions.size())) return std::nullopt;
    if (prop == "Enabled") return Flag(g.enabled[static_cast<std::size_t>(k)]);
    if (prop == "Caption") return g.captions[static_cast<std::size_t>(k)];
    // With option 0 of Datum selected, "Datum(0)" reads "1" and "Datum(1)" reads "0".
    if (prop.empty()) return Flag(g.selected == k);
    return std::nullopt;
  }
  // A row with one control per kind needs an index from 0 to kKinds - 1 and a single control must
  // have none, so both "GpsNum" and "Exit(0)" are refused.
  if (PerKind(*row) ? !KindIndex(k) : k >= 0) return std::nullopt;
  // The types are tried in turn. A property that the control's own type does not offer, such as
  // "GpsInfo.Enabled", ends at the final nullopt.
  if (const Label* l = ControlState<Label>(c, *row, k)) {
    if (prop.empty() || prop == "Caption") return l->caption;
    if (prop == "BackColor") return Hex(l->background);
  }
  if (const Button* x = ControlState<Button>(c, *row, k)) {
    if (prop.empty() || prop == "Caption") return x->caption;
    if (prop == "Enabled") return Flag(x->enabled);
  }
  if (const CheckBox* x = ControlState<CheckBox>(c, *row, k)) {
    if (prop.empty()) return StateText(x->state);
    if (prop == "Caption") return x->caption;
    if (prop == "Enabled") return Flag(x->enabled);
  }
  if (const TextBox* x = ControlState<TextBox>(c, *row, k)) {
    if (prop.empty()) return x->text;
    if (prop == "Enabled") return Flag(x->enabled);
  }
  return std::nullopt;
}

// False means that nothing was changed. For a text box, true says only that the text was handed to
// the row's edit, not that the model accepted it.
bool SetControl(TessaloranMain& main, std::string_view name, std::string_view value) {
  const std::optional<NameParts> n = Parse(name);
  if (!n) return false;
  const std::string& b = n->base;
  if (b == "Exit" && n->property == "Caption" && n->index < 0) {
    main.SetExitCaption(std::string(value));
    return true;
  }
  // Exit.Caption, handled above, is the only property that can be set.
  if (!n->property.empty()) return false;
  const ControlRow* row = FindControl(b);
  if (row == nullptr) return false;
  const int k = n->index;
  // Option groups are single rows, so "Datum(1)" cannot be set; the option is chosen by its
  // caption instead.
  if (PerKind(*row) ? !KindIndex(k) : k >= 0) return false;
  switch (row->kind) {
    case ControlKind::TextBox:
      EditText(main, *row, k, std::string(value));
      return true;
    case ControlKind::CheckBox: {
      std::optional<CheckState> s = StateOf(value, row->tristate);
      if (!s) return false;
      EditCheck(main, *row, k, *s);
      return true;
    }
    case ControlKind::OptionGroup: {
      // GPX is not among the group's items, so the caption search below would not find it.
      if (b == "OutputTypeOption" && value == "GPX") {
        main.ChooseGpxExport();
        return true;
      }
      const OptionGroup& g = *ControlState<OptionGroup>(main.Controls(), *row, 0);
      for (std::size_t i = 0; i < g.captions.size(); ++i)
        if (g.captions[i] == value) {
          EditSelect(main, *row, static_cast<int>(i));
          return true;
        }
      return false;
    }
    default: return false;
  }
}

// The name goes to FindControl whole, without Parse. What makes a row a button here is the
// ButtonId in its edit, not its kind.
std::optional<ButtonId> ButtonByName(std::string_view name) {
  const ControlRow* row = FindControl(name);
  if (row == nullptr) return std::nullopt;
  if (auto id = std::get_if<ButtonId>(&row->edit)) return *id;
  return std::nullopt;
}

}  // namespace tess::app
