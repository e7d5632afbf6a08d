#include "proatlas/script_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

bool WriteCp932File(const std::string& path, std::string_view text) {
  const std::vector<std::uint8_t> bytes = text::ToCp932(text);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace tess::proatlas
