// The state of one control of a dialog model, as a view mirrors it: labels,
// frames and buttons show caption; text boxes and combo boxes hold text (and
// the combo box its list); option buttons are checked.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tess::proatlas {

struct DialogControl {
  std::string caption;
  std::string text;
  bool checked = false;
  bool enabled = true;
  std::vector<std::string> items;
};

inline DialogControl Captioned(std::string caption) {
  DialogControl control;
  control.caption = std::move(caption);
  return control;
}

inline DialogControl WithText(std::string text) {
  DialogControl control;
  control.text = std::move(text);
  return control;
}

}  // namespace tess::proatlas
