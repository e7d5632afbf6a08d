// The two things the link layer asks of the user interface: a chance for
// pending events to run while output drains, and a message box with OK.
#pragma once

#include <string_view>

namespace tess::garmin {

class YieldHook {
 public:
  virtual ~YieldHook() = default;
  // Lets pending events run (a click on Cancel sets AbortFlag meanwhile).
  virtual void Yield() = 0;
};

class MessageHook {
 public:
  virtual ~MessageHook() = default;
  // A modal message box with an OK button; returns when it is closed.
  virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace tess::garmin
