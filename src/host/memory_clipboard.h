// The host's clipboard: a text held in memory for the run.
#pragma once

#include <string>

#include "app/ports.h"

namespace tess::host {

class MemoryClipboard final : public app::Clipboard {
 public:
  std::string Text() override { return text_; }
  void Clear() override { text_.clear(); }
  void SetText(std::string_view text) override { text_ = std::string(text); }

 private:
  std::string text_;
};

}  // namespace tess::host
