#include "proatlas/convert_mps.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "text/chars.h"
#include "text/cp932_file.h"
#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// The leading number of an option text as a whole number, 0 when there is none
// or it is out of range.
long OptionNumber(std::string_view text) {
  return text::ToInt32(text::NumericPrefix(text)).value_or(0);
}

}  // namespace

std::string ConvertMps(const std::string& source, const std::string& destination,
                       std::string_view mode, std::string_view utcOffset,
                       std::string_view originName, std::string_view destinationName,
                       std::string_view rpNumbering, std::string_view step,
                       std::chrono::local_seconds now, std::size_t* longLines, unsigned helpers,
                       std::string* written) {
  const bool to_mps = text::EqualsNoCase(mode, "MPS");
  if (!to_mps && !text::EqualsNoCase(mode, "WPT")) return destination;
  const text::LineEnds ends = to_mps ? text::LineEnds::CrLfCrOrLf : text::LineEnds::CrLfOrCrElseLf;
  // The source is read line by line while the output is written, so neither is
  // ever held whole; only a source that is also the destination is read first.
  // A folder as source is no readable file: both readers refuse it.
  std::error_code ec;
  LineSource lines;
  std::optional<std::string> whole;
  std::shared_ptr<text::Cp932LineReader> reader;
  if (std::filesystem::equivalent(source, destination, ec)) {
    whole = text::ReadCp932File(source);
    if (!whole) return kConvertFailed;
    lines = text::LinesOfText(*whole, ends);
  } else {
    // The lines are decoded by the conversion, on every core.
    reader = std::make_shared<text::Cp932LineReader>(source, ends, text::TextBytes::Cp932,
                                                     text::Cp932LineReader::kPieceSize, text::CutLines::Bytes);
    if (!reader->IsOpen()) return kConvertFailed;
    lines = [reader](std::string& line) { return reader->Next(line); };
  }
  // The script's WPT+ text comes encoded from the conversion.
  text::Cp932Writer out(destination, text::Sync::None, to_mps ? text::TextBytes::Cp932 : text::TextBytes::ProgramText);
  if (!out.IsOpen()) return kConvertFailed;
  if (written != nullptr) written->clear();
  std::string* const script = to_mps ? written : nullptr;  // the WPT+ text comes out as bytes
  if (script != nullptr) {
    // The script is about as long as the WPT+ text it comes from.
    std::error_code size_ec;
    const std::uintmax_t size = std::filesystem::file_size(source, size_ec);
    if (!size_ec) script->reserve(static_cast<std::size_t>(size + size / 8));
  }
  const TextSink sink = [&out, script](std::string_view piece) {
    out.Write(piece);
    if (script != nullptr) script->append(piece);
  };
  if (to_mps) {
    WptLinesToMps(std::move(lines), sink, OptionNumber(utcOffset), OptionNumber(step), now, helpers, reader != nullptr);
  } else {
    MpsLinesToWpt(std::move(lines), sink, originName, destinationName, rpNumbering, now, helpers, true,
                  reader != nullptr);
  }
  // A destination that could not be written is as it was; a source that could
  // not be read to its end gives no output either.
  if (longLines != nullptr && reader) *longLines = reader->SkippedLines();
  if (!out.Close()) return kConvertFailed;
  if (reader && reader->Failed()) {
    std::remove(destination.c_str());  // nothing partly converted is left behind
    return kConvertFailed;
  }
  return destination;
}

}  // namespace tess::proatlas
