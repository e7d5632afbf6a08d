// The state of the controls of a window or dialog as plain data: what a view
// draws and what a person can change. The models own them; views mirror them
// both ways.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess::control {

// Background of a label: white, or the system's button face (a view may draw
// its own button colour for it).
inline constexpr std::uint32_t kNormalRowColour = 0xFFFFFF;
inline constexpr std::uint32_t kFullRowColour = 0xF0F0F0;

// Check box states; a tristate box may also be indeterminate, which every
// command treats as not checked.
enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

struct Label {
  std::string caption;
  std::uint32_t background = kNormalRowColour;
  bool enabled = true;
};

struct Button {
  std::string caption;
  bool enabled = true;
};

struct CheckBox {
  std::string caption;
  CheckState state = CheckState::Unchecked;
  bool enabled = true;
  bool checked() const { return state == CheckState::Checked; }
};

struct TextBox {
  std::string text;
  bool enabled = true;
};

// A text box with a list to pick its text from.
struct ComboBox {
  std::string text;
  std::vector<std::string> items;
  bool enabled = true;
};

// A frame of option buttons; selected is the index of the chosen one, -1 for none.
struct OptionGroup {
  std::string frame;                  // caption of the frame
  std::vector<std::string> captions;  // one per option button
  std::vector<bool> enabled;          // one per option button
  int selected = -1;
};

}  // namespace tess::control
