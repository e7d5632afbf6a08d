// The clipboard port on the system clipboard (QClipboard).
#pragma once

#include "app/ports.h"

namespace tess::gui {

class QtClipboard final : public app::Clipboard {
 public:
  std::string Text() override;
  void Clear() override;
  void SetText(std::string_view text) override;
};

}  // namespace tess::gui
