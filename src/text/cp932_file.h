// CP932 text files read line by line and written piece by piece, so that a
// large file never lies in memory whole, neither as bytes nor as text.
#pragma once

#include <cstddef>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/replacing_file.h"

namespace tess::text {

// What ends a line.
enum class LineEnds {
  CrLfCrOrLf,  // CR LF, a lone CR and a lone LF
  CrLfOrCr,    // CR LF and a lone CR; a lone LF stays inside its line
  // As CrLfOrCr in a text that holds a CR anywhere; in a text without any CR
  // (one saved on Linux) a lone LF ends the line. The reader decides before
  // the first line.
  CrLfOrCrElseLf,
};

// The line ends a text holding (or not holding) a CR is cut at.
LineEnds EndsFor(LineEnds ends, bool holdsCr);

// The longest line the readers keep, in bytes: a hundred times the longest
// record of any format. A longer line is skipped as it is read, never held.
inline constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// What the bytes are.
enum class TextBytes {
  Cp932,               // always CP932
  Utf8AfterMark,       // CP932, or UTF-8 when the text opens with the UTF-8 byte-order mark (dropped)
  ProgramText,         // already program text (UTF-8): only cut
};

// What a cutter hands on: lines of program text, or each line's bytes as they
// stand, to be decoded later (on any thread) by what Utf8() says they are.
enum class CutLines { Decoded, Bytes };

// Cuts bytes into lines of program text as they arrive, in pieces of any
// size; a last line without a line end still counts. A CP932 lead byte always
// takes the byte after it, CR or LF included, as the decoder pairs them, so
// every line holds whole characters and decodes to what the same bytes give
// when the whole text is decoded at once and then cut.
class Cp932LineCutter {
 public:
  // ends is CrLfCrOrLf or CrLfOrCr (see EndsFor).
  Cp932LineCutter(LineEnds ends, TextBytes bytes, std::size_t maxLine = kMaxLineBytes,
                  CutLines cut = CutLines::Decoded)
      : ends_(ends), bytes_(bytes), maxLine_(maxLine), cut_(cut) {}

  // Takes the next bytes; the lines they complete wait for TakeLine.
  void Feed(std::string_view bytes);
  // As Feed, for bytes that stay as they are until TakeLine has given every
  // line: a line that lies whole in them and is not decoded is given from
  // them, without a copy of its own.
  void FeedKept(std::string_view bytes);
  // The text is at its end: a last line without a line end is complete too.
  void Finish();
  // The next complete line, oldest first; false when none is waiting.
  bool TakeLine(std::string& line);
  // Lines longer than the limit, skipped so far.
  std::size_t SkippedLines() const { return skipped_; }
  // With CutLines::Bytes: the lines are UTF-8 (or program text) as they
  // stand, otherwise CP932. Known once a line has been taken.
  bool Utf8() const { return utf8_; }

 private:
  void FeedBytes(std::string_view bytes, bool kept);
  void Cut(std::string_view bytes);
  void Append(std::string_view bytes);
  // Ends the line of pending_ followed by tail.
  void EndLine(std::string_view tail);

  LineEnds ends_;
  TextBytes bytes_;
  std::size_t maxLine_;
  CutLines cut_;
  bool overlong_ = false;   // the line being cut passed maxLine_: its bytes are dropped
  std::size_t skipped_ = 0;
  std::string head_;        // the first bytes, until the mark can be told
  bool started_ = false;    // head_ has been judged
  bool utf8_ = false;       // the text opened with the byte-order mark
  bool trailDue_ = false;   // the last byte of pending_ is a lead byte
  bool lfAfterCr_ = false;  // a CR ended the last line: an LF next is its pair
  bool kept_ = false;       // the bytes being cut stay until their lines are taken
  std::string pending_;     // bytes of the line not yet ended
  // Complete lines: in the kept bytes they were cut from, or one after the
  // other in ready_, so that a line costs no allocation of its own.
  struct ReadyLine {
    const char* kept;  // the kept bytes it lies in; nullptr: in ready_
    std::size_t start, size;
  };
  std::string ready_;
  std::vector<ReadyLine> readyLines_;
  std::size_t next_ = 0;  // the first line not yet taken
};

// The lines of program text in memory, cut as Cp932LineCutter cuts them, one
// at a time: the function puts the next line into its argument, false at the end.
// Lines beyond kMaxLineBytes are left out.
std::function<bool(std::string&)> LinesOfText(std::string_view text, LineEnds ends);

// The lines of a file, read a piece at a time.
class Cp932LineReader {
 public:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  Cp932LineReader(const std::string& path, LineEnds ends, TextBytes bytes, std::size_t pieceSize = kPieceSize,
                  CutLines cut = CutLines::Decoded);
  // False when the file cannot be opened or is a folder.
  bool IsOpen() const { return open_; }
  // The next line; false at the end of the file (a piece that cannot be read
  // ends it too).
  bool Next(std::string& line);
  // A piece could not be read: the lines given are not the whole file.
  bool Failed() const { return failed_; }
  // Lines longer than kMaxLineBytes, skipped so far.
  std::size_t SkippedLines() const { return cutter_.SkippedLines(); }
  // As Cp932LineCutter::Utf8.
  bool Utf8() const { return cutter_.Utf8(); }

 private:
  std::ifstream in_;
  bool open_ = false;
  bool finished_ = false;
  bool failed_ = false;
  std::vector<char> piece_;
  Cp932LineCutter cutter_;
};

// Creates or replaces a file and writes program text into it as CP932, a
// piece at a time: the bytes are the same as the whole text encoded at once.
// The text goes to a temporary file that takes the name only at Close, so a
// failure leaves what stood at the name before.
// With TextBytes::ProgramText the text goes out as it stands (UTF-8), for the
// documents whose format is UTF-8 (GPX).
class Cp932Writer {
 public:
  static constexpr std::size_t kPieceSize = 256 * 1024;

  explicit Cp932Writer(const std::string& path, Sync sync = Sync::None, TextBytes bytes = TextBytes::Cp932);
  bool IsOpen() const { return file_.IsOpen(); }
  void Write(std::string_view text);
  // Writes what is left and puts the file in place; false when any of it
  // could not be written (the old file, if any, then stands).
  bool Close();

 private:
  // Writes the bytes made so far once they fill a piece (all: whatever is there).
  void Flush(bool all);

  ReplacingFile file_;
  bool encode_ = true;
  std::string tail_;  // the start of a character the next text completes
  std::string out_;   // bytes not yet written
};

// The bytes of a whole file; nullopt when the path is a folder or the file
// cannot be opened or read to its end.
std::optional<std::string> ReadFileBytes(const std::string& path);

// A whole file decoded from CP932; nullopt as for ReadFileBytes.
std::optional<std::string> ReadCp932File(const std::string& path);

// Creates or replaces path with text encoded as CP932 (or as it stands, with
// TextBytes::ProgramText), through Cp932Writer. False when the file cannot be
// written; path is then as it was.
bool WriteCp932File(const std::string& path, std::string_view text, Sync sync = Sync::None,
                    TextBytes bytes = TextBytes::Cp932);

}  // namespace tess::text
