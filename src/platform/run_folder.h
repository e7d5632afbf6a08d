// The private folder of one run: made at start with mode 0700 under the
// system's temporary folder, holding the temporary and downloaded files of the
// commands, and removed with everything in it when the run ends.
#pragma once

#include <filesystem>
#include <string>

namespace tess::platform {

class RunFolder {
 public:
  // Creates a fresh folder (mkdtemp under $TMPDIR or /tmp). Throws
  // std::runtime_error when none can be made.
  RunFolder();
  ~RunFolder();  // removes the folder and its contents
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tess::platform
