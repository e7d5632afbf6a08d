// What the link, the transfers and the file reader ask of the window, answered
// by the window model: yields, OK message boxes and the status line.
#pragma once

#include <string>
#include <string_view>

#include "garmin/hooks.h"
#include "garmin/transfer_status.h"

namespace tess::app {

class TessaloranMain;

class MainHooks final : public garmin::YieldHook, public garmin::MessageHook, public garmin::StatusLine {
 public:
  explicit MainHooks(TessaloranMain& main) : main_(main) {}
  void Yield() override;
  void ShowMessage(std::string_view text) override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;

 private:
  TessaloranMain& main_;
};

}  // namespace tess::app
