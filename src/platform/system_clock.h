// The clock port on the system's local time.
#pragma once

#include "app/ports.h"

namespace tess::platform {

class SystemClock final : public app::Clock {
 public:
  app::LocalDateTime Now() const override;
};

}  // namespace tess::platform
