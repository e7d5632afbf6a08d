// The window as the transfer drivers see it, with nobody watching: yields do
// nothing, messages are only counted, the status line is only kept.
#pragma once

#include <string>
#include <string_view>

#include "garmin/hooks.h"

namespace tess::support {

class QuietHooks final : public garmin::YieldHook, public garmin::MessageHook, public garmin::StatusLine {
 public:
  void Yield() override {}
  void ShowMessage(std::string_view) override { ++messages; }
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& c) override { caption_ = c; }

  int messages = 0;

 private:
  std::string caption_ = "Status";
};

}  // namespace tess::support
