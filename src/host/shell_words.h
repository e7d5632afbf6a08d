// Splitting one script line into words as a POSIX shell would: blanks
// separate, '...' and "..." quote, a backslash escapes the next character
// (inside "..." only before " \ and $), and an unquoted # starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::host {

// The words of the line; nullopt when a quote is left open.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view line);

}  // namespace tess::host
