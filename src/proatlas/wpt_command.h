// WPT+ text as the MPS conversions see it: a stream of commands with a fixed
// number of fields each, and the lines they write.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::proatlas {

inline constexpr std::string_view kWptEof = "eof";

// The word of a command, for the conversion's many tests of it.
enum class WptWord { Other, Datum, WP, RP, RN, TP, Eof };

// The texts of a command lie in the lines its reader read or in the reader
// itself: they last until the reader reads the next command.
struct WptCommand {
  // "Datum", "WP", "RP", "RN", "TP"; empty for any other word; kWptEof at the end.
  std::string_view word;
  WptWord kind = WptWord::Other;           // the same word
  std::array<std::string_view, 7> fields;  // fields[0] is the first field after the word
};

// A source of lines: puts the next line into its argument, false at the end.
using LineSource = std::function<bool(std::string&)>;

// Reads the comma-separated fields of a WPT+ text in order, across lines. A
// field loses its surrounding spaces; a field in double quotes keeps what is
// between them, commas included, with doubled quotes made single. Lines end
// at CR LF, CR or LF.
class WptCommandReader {
 public:
  // The text in memory.
  explicit WptCommandReader(std::string_view text);
  // The lines as they come, one at a time (a file read line by line).
  explicit WptCommandReader(LineSource lines) : lines_(std::move(lines)) {}
  // The lines as they come, the first of them read from column on, as a
  // reader left it (a column at its end still holds one empty field).
  WptCommandReader(LineSource lines, std::string first, std::size_t column)
      : lines_(std::move(lines)), owned_{std::move(first)}, line_(owned_.back()), column_(column), line_open_(true) {}
  // Lines held by the caller for as long as the reader reads them, the first
  // from column on as above (npos: from its start).
  explicit WptCommandReader(std::span<const std::string> lines, std::size_t column = std::string::npos);
  // The current line may lie in the reader itself.
  WptCommandReader(const WptCommandReader&) = delete;
  WptCommandReader& operator=(const WptCommandReader&) = delete;

  // The next field; false when the text is at its end. The view lasts until
  // the next StartCommand.
  bool NextField(std::string_view& field);
  bool NextField(std::string& field);
  // The next field as a text that ends only with its line: unless it is
  // quoted, commas are part of it (earlier versions did not quote comments).
  bool NextTextField(std::string_view& field);
  // What is left of the current line after the field just read, as one text.
  std::string_view RestOfLine();
  // A new command starts: the texts of the fields read so far may go.
  void StartCommand();
  // Where the next field starts in the line last read; npos when it starts
  // the next line.
  std::size_t NextColumn() const { return line_open_ ? column_ : std::string::npos; }
  // Of held lines: how many were read, and whether a line past the last was asked for.
  std::size_t LinesRead() const { return next_; }
  bool RanOut() const { return ran_out_; }

 private:
  bool LoadLine();
  // Makes the next line the current one; false at the end.
  bool NextLine();
  // Where the field at column_ ends when it holds no double quote (the next
  // comma or the end of the line); npos when it holds one.
  std::size_t PlainFieldEnd() const;

  LineSource lines_;                  // lines as they come, read into owned_
  std::deque<std::string> owned_;     // the lines of the current command, its last one current
  std::deque<std::string> unquoted_;  // the fields of the current command that held quotes
  std::span<const std::string> held_;  // or lines the caller holds
  std::size_t next_ = 0;               // the next of held_
  bool ran_out_ = false;
  std::string_view line_;  // the current line
  std::size_t column_ = 0;
  bool line_open_ = false;  // a field (maybe empty) is still due on line_
};

// The next command: the word and its fields ("Datum": the rest of its line as
// one field; "WP", "RP": seven; "RN": two; "TP": six; any other word: none and
// an empty word). The last field of WP and RP (the comment) and of RN (the
// name) is read with NextTextField. Fields missing at the end of the text stay
// empty.
WptCommand ReadWptCommand(WptCommandReader& reader);
// The same into command.
void ReadWptCommand(WptCommandReader& reader, WptCommand& command);

// One WPT+ line for word (Datum, WP, RN, RP, TP) with its fields in order, each
// preceded by the separator of its position ("," or ", "); fields are put in
// as they are. Empty for any other word.
std::string FormatWptCommand(std::string_view word, std::initializer_list<std::string_view> fields);
// The same line appended to out.
void AppendWptCommand(std::string& out, std::string_view word, std::initializer_list<std::string_view> fields);

}  // namespace tess::proatlas
