// Reading the statements of an MPS script, one at a time, from its text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tess::proatlas {

// The lines of a script's text. A line ends at CR LF or at a lone CR; a lone
// LF stays inside its line (long pos values carry them), unless the text holds
// no CR at all (a script saved on Linux), where LF ends a line.
class MpsScriptLines {
 public:
  // A source of lines: puts the next line into its argument, false at the end.
  using Source = std::function<bool(std::string&)>;

  // The text in memory.
  explicit MpsScriptLines(std::string_view text);
  // The lines as they come, one at a time (a file read line by line).
  explicit MpsScriptLines(Source lines);
  bool AtEnd() const { return !has_next_; }
  // The next line; it stays valid until the next call.
  std::string_view ReadLine();

 private:
  Source lines_;
  std::string line_;
  std::string next_;
  bool has_next_ = false;
};

// The longest statement kept: a track of 30000 points is well within it. A
// longer one (lines that never reach a ";") is read to its end and dropped.
inline constexpr std::size_t kMaxStatementBytes = 4 * 1024 * 1024;

// The text of the next statement: a comment line, or the lines up to the one
// holding ";", joined directly after a line ending in "," and with CR LF
// otherwise. Empty when the script is at its end or the statement was longer
// than kMaxStatementBytes; at the end a statement without ";" is returned as read.
std::string ReadMpsStatement(MpsScriptLines& lines);
// The same over lines of CP932 bytes, as the file holds them: the bytes of
// the statement, which decode to the statement ReadMpsStatement gives for
// the decoded lines (the length limit applies to the decoded text).
std::string ReadMpsStatementBytes(MpsScriptLines& lines);
// The same two into statement, whose room is kept for the next.
void ReadMpsStatement(MpsScriptLines& lines, std::string& statement);
void ReadMpsStatementBytes(MpsScriptLines& lines, std::string& statement);

}  // namespace tess::proatlas
