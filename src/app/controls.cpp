/*
 * Builds the window's start state by walking the control table and filling whichever member each
 * row points to.
 */
#include "app/controls.h"

#include "app/control_registry.h"

namespace tess::app {

MainControls DefaultControls() {
  MainControls c;
  for (const ControlRow& row : ControlRows()) {
    const std::string caption(row.caption);
    const int n = ElementCount(row);
    for (int k = 0; k < n; ++k) {
      const std::string item(row.items[static_cast<std::size_t>(k)]);
      // Per-kind labels take their text from items, so DataType(1) starts as "Route"; other labels
      // use the row's caption.
      if (Label* l = ControlState<Label>(c, row, k)) *l = {PerKind(row) ? item : caption, kNormalRowColour};
      if (Button* b = ControlState<Button>(c, row, k)) *b = {caption, row.enabled};
      if (CheckBox* x = ControlState<CheckBox>(c, row, k))
        *x = {caption, static_cast<CheckState>(row.start), row.enabled};
      if (TextBox* t = ControlState<TextBox>(c, row, k)) *t = {caption, row.enabled};
    }
    // A group is one object holding all its options, so it is filled once, outside the element
    // loop.
    if (OptionGroup* g = ControlState<OptionGroup>(c, row, 0)) {
      g->frame = caption;
      g->captions.assign(row.items.begin(), row.items.begin() + n);
      g->enabled.assign(static_cast<std::size_t>(n), row.enabled);
      g->selected = row.start;
    }
    if (std::string* frame = ControlState<std::string>(c, row, 0)) *frame = caption;
  }
  return c;
}

}  // namespace tess::app
