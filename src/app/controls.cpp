/*
 * Builds the window's start state from the registry's control rows.
 */
#include "app/controls.h"

#include "app/control_registry.h"

namespace tess::app {

MainControls DefaultControls() {
  MainControls c;
  control::SetStartState(c, ControlRows());
  return c;
}

}  // namespace tess::app
