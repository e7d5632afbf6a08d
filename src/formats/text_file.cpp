/*
 * Reads whole texts into lines, from memory or from disk, and hands finished text to the CP932
 * file writer.
 */
#include "formats/text_file.h"

#include "text/codec.h"

namespace tess::formats {

std::vector<std::string> DecodeTextLines(std::string_view bytes) {
  text::Cp932LineCutter cutter(text::LineEnds::CrLfCrOrLf, text::TextBytes::Utf8AfterMark);
  cutter.Feed(bytes);
  // Ends the input, so that a last line without a line end is also given out.
  cutter.Finish();
  std::vector<std::string> lines;
  for (std::string line; cutter.TakeLine(line);) lines.push_back(std::move(line));
  return lines;
}

std::string_view DecodeLine(std::string_view bytes, bool utf8, std::string& out) {
  // Here the result views the caller's bytes and out is left alone; otherwise it lasts only until
  // out changes.
  if (utf8) return bytes;
  out.clear();
  text::AppendFromCp932(out, bytes);
  return out;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);) lines.push_back(std::move(line));
  // The loop also ends on a read error, so a partial list is dropped here.
  if (reader.Failed()) return std::nullopt;
  return lines;
}

bool WriteTextFile(const std::string& path, std::string_view text, text::Sync sync, text::TextBytes bytes) {
  return text::WriteCp932File(path, text, sync, bytes);
}

}  // namespace tess::formats
