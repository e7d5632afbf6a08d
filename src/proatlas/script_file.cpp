#include "proatlas/script_file.h"

#include <cstdio>
#include <fstream>
#include <ios>
#include <iterator>
#include <vector>

#include "text/codec.h"

namespace tess::proatlas {

std::optional<std::string> ReadCp932File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  try {
    // A read error (a folder opens but cannot be read) throws out of the buffer.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return text::FromCp932(std::string_view(bytes));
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
