/*
 * Stands in for the user and the disk in the window's tests: dialogs are answered by a test's
 * callback or a default, and each folder exists as long as its object.
 */
#include "harness.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"

namespace tess::app::testing {

// Without a callback the dialog is accepted, whereas the clip dialog below is cancelled.
void FakeUi::ShowMpsOption(proatlas::MpsOption& dialog) {
  ++mpsShown;
  if (onMpsOption)
    onMpsOption(dialog);
  else
    dialog.Ok();
}

void FakeUi::ShowClipProAtlas(proatlas::ClipProAtlas& dialog) {
  if (onClip)
    onClip(dialog);
  else
    dialog.Cancel();
}

TestFolder::TestFolder() {
  static std::atomic<int> serial{0};
  path = std::filesystem::path(TESS_BINARY_DIR) / "test-folders" /
         ("app-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  // Process ids get reused, so a folder left by an earlier run may have this name.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

TestFolder::~TestFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::vector<std::string> TestFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting makes comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ThreeWaypointsWptPlus() {
  return "Datum,WGS84,WGS84,0,0,0,0,0\r\n"
         "WP,D,P1,35.6700944,139.7000000,07/18/2002,09:05:03,memo\r\n"
         "WP,D,P2,35.5000000,139.5000000,07/18/2002,09:05:03,second\r\n"
         "WP,D,P3,35.4000000,139.4000000,07/18/2002,09:05:03,third\r\n";
}

}  // namespace tess::app::testing
