// Text files of the formats on disk: CP932 bytes, lines ending in CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp932_file.h"

namespace tess::formats {

// The lines of a file as the file reader takes them, read a piece at a time:
// CR LF, LF and CR all end a line, and a last line without a line end still
// counts. The text is CP932, except that a file opening with the UTF-8
// byte-order mark is UTF-8 (the mark itself is dropped).
class TextLineReader {
 public:
  explicit TextLineReader(const std::string& path, std::size_t pieceSize = text::Cp932LineReader::kPieceSize,
                          text::CutLines cut = text::CutLines::Decoded)
      : reader_(path, text::LineEnds::CrLfCrOrLf, text::TextBytes::Utf8AfterMark, pieceSize, cut) {}
  bool IsOpen() const { return reader_.IsOpen(); }
  bool Next(std::string& line) { return reader_.Next(line); }
  // With CutLines::Bytes: whether the lines are UTF-8 (see DecodeLine).
  bool Utf8() const { return reader_.Utf8(); }
  // A piece could not be read: the lines given are not the whole file.
  bool Failed() const { return reader_.Failed(); }
  // Lines longer than any record, skipped so far.
  std::size_t SkippedLines() const { return reader_.SkippedLines(); }

 private:
  text::Cp932LineReader reader_;
};

// A line a TextLineReader cut as bytes, as program text: the bytes themselves
// when utf8 (its Utf8()), otherwise decoded from CP932 into out.
std::string_view DecodeLine(std::string_view bytes, bool utf8, std::string& out);

// The lines of a file's bytes in memory, cut as TextLineReader cuts them.
std::vector<std::string> DecodeTextLines(std::string_view bytes);

// The lines of the file at path; nullopt when it is a folder or cannot be
// opened or read to its end.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Creates or replaces path with text encoded as CP932, written as it stands
// (the writers already end lines in CR LF), through a temporary file that
// takes the name only when complete; with TextBytes::ProgramText the text is
// written as UTF-8 (GPX). False when the file cannot be written; path is then
// as it was.
bool WriteTextFile(const std::string& path, std::string_view text, text::Sync sync = text::Sync::None,
                   text::TextBytes bytes = text::TextBytes::Cp932);

}  // namespace tess::formats
