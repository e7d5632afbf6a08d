// A clock that always reads the same local time, for reproducible outputs.
#pragma once

#include <optional>
#include <string_view>

#include "app/ports.h"

namespace tess::host {

class FixedClock final : public app::Clock {
 public:
  explicit FixedClock(app::LocalDateTime now) : now_(now) {}
  app::LocalDateTime Now() const override { return now_; }

 private:
  app::LocalDateTime now_;
};

// "YYYY-MM-DDTHH:MM:SS" (a space for the T also serves); nullopt otherwise.
std::optional<app::LocalDateTime> ParseNow(std::string_view text);

}  // namespace tess::host
