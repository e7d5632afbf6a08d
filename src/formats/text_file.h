// Text files of the formats on disk: CP932 bytes, lines ending in CR LF.
#pragma once

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::formats {

// Cuts the bytes of a text into decoded lines as the bytes arrive, in pieces of
// any size: CR LF, LF and CR all end a line, and a last line without a line end
// still counts. The text is CP932, except that a text opening with the UTF-8
// byte-order mark is UTF-8 (the mark itself is dropped). A CP932 lead byte
// always takes the byte after it, CR or LF included, exactly as the decoder
// pairs them, so a line holds whole characters and decodes on its own.
class TextLineCutter {
 public:
  // Takes the next bytes; the lines they complete wait for TakeLine.
  void Feed(std::string_view bytes);
  // The text is at its end: a last line without a line end is complete too.
  void Finish();
  // The next complete line, oldest first; false when none is waiting.
  bool TakeLine(std::string& line);

 private:
  void Cut(std::string_view bytes);
  void EndLine();

  std::string head_;          // the first bytes, until the mark can be told
  bool started_ = false;      // head_ has been judged
  bool utf8_ = false;         // the text opened with the byte-order mark
  bool trailDue_ = false;     // the last byte of pending_ is a lead byte
  bool lfAfterCr_ = false;    // a CR ended the last line: an LF next is its pair
  std::string pending_;       // bytes of the line not yet ended
  std::vector<std::string> ready_;  // complete lines, decoded
  std::size_t next_ = 0;            // the first of ready_ not yet taken
};

// The lines of a file, read a piece at a time so that a large file never lies
// in memory whole.
class TextLineReader {
 public:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  explicit TextLineReader(const std::string& path, std::size_t pieceSize = kPieceSize);
  // False when the file cannot be opened.
  bool IsOpen() const { return open_; }
  // The next line; false at the end of the file (a piece that cannot be read
  // ends it too).
  bool Next(std::string& line);

 private:
  std::ifstream in_;
  bool open_ = false;
  bool finished_ = false;
  std::vector<char> piece_;
  TextLineCutter cutter_;
};

// The lines of a file's bytes in memory, cut as TextLineCutter cuts them.
std::vector<std::string> DecodeTextLines(std::string_view bytes);

// The lines of the file at path; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Creates or replaces path with text encoded as CP932, written as it stands
// (the writers already end lines in CR LF). False when the file cannot be written.
bool WriteTextFile(const std::string& path, std::string_view text);

}  // namespace tess::formats
