#include "platform/run_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tess::platform {

RunFolder::RunFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  std::string pattern = base + "/tessaloran-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp makes the folder with mode 0700 and a name nobody else can predict.
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot create a folder under " + base);
  path_ = buffer.data();
  chmod(path_.c_str(), S_IRWXU);
}

RunFolder::~RunFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tess::platform
