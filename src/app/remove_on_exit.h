// Files that live only for one command, removed when the scope ends, whichever
// way it ends (return, message, exception).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// A folder of one command's own inside the run folder, removed with what it
// holds. The temporary files keep their names ("Temp.txt", "TempClip.mps"),
// whose endings the readers go by, while a command started during another's
// yields (an import leaves BusyFlag clear) never replaces, reads or removes
// the files the other is still reading.
class CommandFolder {
 public:
  explicit CommandFolder(const std::filesystem::path& runFolder) {
    for (int n = 1; n <= kAttempts; ++n) {
      std::error_code ec;
      const std::filesystem::path candidate = runFolder / ("command" + std::to_string(n));
      if (std::filesystem::create_directory(candidate, ec)) {
        path_ = candidate;
        return;
      }
    }
  }
  CommandFolder(const CommandFolder&) = delete;
  CommandFolder& operator=(const CommandFolder&) = delete;
  ~CommandFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  bool made() const { return !path_.empty(); }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

 private:
  static constexpr int kAttempts = 1000;
  std::filesystem::path path_;
};

}  // namespace tess::app
