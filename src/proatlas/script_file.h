// Reading and writing the CP932 files of the MPS conversions as program text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess::proatlas {

// The whole file decoded from CP932; nullopt when it cannot be opened or read.
std::optional<std::string> ReadCp932File(const std::string& path);

// Creates or replaces path with text encoded as CP932. False when the file
// cannot be written; a partly written file is removed.
bool WriteCp932File(const std::string& path, std::string_view text);

}  // namespace tess::proatlas
