// A file that lives only for one command: removed when the scope ends,
// whichever way it ends (return, message, exception).
#pragma once

#include <filesystem>
#include <system_error>

namespace tess::app {

struct RemoveOnExit {
  std::filesystem::path path;  // empty: nothing to remove
  RemoveOnExit() = default;
  explicit RemoveOnExit(std::filesystem::path p) : path(std::move(p)) {}
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;
  ~RemoveOnExit() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

}  // namespace tess::app
