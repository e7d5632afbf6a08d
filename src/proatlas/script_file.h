// Reading a CP932 file of the MPS conversions whole, as program text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess::proatlas {

// The whole file decoded from CP932; nullopt when it cannot be opened or read.
std::optional<std::string> ReadCp932File(const std::string& path);

}  // namespace tess::proatlas
