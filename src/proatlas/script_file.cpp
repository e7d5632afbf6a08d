#include "proatlas/script_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "text/codec.h"

namespace tess::proatlas {

std::optional<std::string> ReadCp932File(const std::string& path) {
  // A folder opens as a stream here but gives no content: not a readable file.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();  // in one piece, not byte by byte
  if (in.bad()) return std::nullopt;
  return text::FromCp932(std::string_view(bytes.view()));
}

}  // namespace tess::proatlas
