// The piece-wise line reader: bytes cut into pieces anywhere (the first input
// byte chooses the piece size) give the lines the whole text gives at once,
// for every rule of line ends and bytes, and no line longer than the limit is
// ever kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp932_file.h"

using namespace tess::text;

namespace {

constexpr std::size_t kSmallLimit = 64;  // bytes: small enough that inputs pass it

std::vector<std::string> Cut(std::string_view bytes, LineEnds ends, TextBytes kind, std::size_t piece,
                             std::size_t& skipped) {
  Cp932LineCutter cutter(EndsFor(ends, bytes.find('\r') != std::string_view::npos), kind, kSmallLimit);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    cutter.Feed(bytes.substr(at, piece));
    for (std::string line; cutter.TakeLine(line);) lines.push_back(line);
  }
  cutter.Finish();
  for (std::string line; cutter.TakeLine(line);) lines.push_back(line);
  skipped = cutter.SkippedLines();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 17;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (LineEnds ends : {LineEnds::CrLfCrOrLf, LineEnds::CrLfOrCr, LineEnds::CrLfOrCrElseLf}) {
    for (TextBytes kind : {TextBytes::Cp932, TextBytes::Utf8AfterMark, TextBytes::ProgramText}) {
      std::size_t skippedWhole = 0, skippedPieces = 0;
      const std::vector<std::string> whole = Cut(bytes, ends, kind, bytes.size() + 1, skippedWhole);
      if (Cut(bytes, ends, kind, piece, skippedPieces) != whole || skippedPieces != skippedWhole) std::abort();
      // Program text is only cut: every kept line is at most the limit long.
      if (kind == TextBytes::ProgramText) {
        for (const std::string& line : whole)
          if (line.size() > kSmallLimit) std::abort();
      }
    }
  }
  // The lines of a text in memory are those of the cutter fed whole.
  std::size_t skipped = 0;
  const std::vector<std::string> expected =
      Cut(bytes, LineEnds::CrLfOrCrElseLf, TextBytes::ProgramText, bytes.size() + 1, skipped);
  if (skipped == 0) {
    std::vector<std::string> got;
    auto next = LinesOfText(bytes, LineEnds::CrLfOrCrElseLf);
    for (std::string line; next(line);) got.push_back(line);
    if (got != expected) std::abort();
  }
  return 0;
}
