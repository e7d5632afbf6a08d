// Reading the statements of an MPS script, one at a time, from its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess::proatlas {

// The lines of a script's text. A line ends at CR LF or at a lone CR; a lone
// LF stays inside its line (long pos values carry them).
class MpsScriptLines {
 public:
  explicit MpsScriptLines(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::string_view ReadLine();

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The text of the next statement: a comment line, or the lines up to the one
// holding ";", joined directly after a line ending in "," and with CR LF
// otherwise. Empty when the script is at its end; at the end a statement
// without ";" is returned as read.
std::string ReadMpsStatement(MpsScriptLines& lines);

}  // namespace tess::proatlas
