// The piece-wise line reader: bytes cut into pieces anywhere (the first input
// byte chooses the piece size) give the lines the whole text gives at once,
// for every rule of line ends and bytes, fed as bytes that are copied or as
// bytes that stay, and those are the lines of a plain walk of the bytes one
// at a time; no line longer than the limit is ever kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/codec.h"
#include "text/cp932_file.h"

using namespace tess::text;

namespace {

constexpr std::size_t kSmallLimit = 64;  // bytes: small enough that inputs pass it

std::vector<std::string> Cut(std::string_view bytes, LineEnds ends, TextBytes kind, std::size_t piece,
                             std::size_t& skipped, bool kept = false) {
  Cp932LineCutter cutter(EndsFor(ends, bytes.find('\r') != std::string_view::npos), kind, kSmallLimit);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    // Kept bytes stay only until their lines are taken: a copy that is
    // spoilt once they are.
    std::string copy(bytes.substr(at, piece));
    kept ? cutter.FeedKept(copy) : cutter.Feed(copy);
    for (std::string line; cutter.TakeLine(line);) lines.push_back(line);
    copy.assign(copy.size(), '#');
  }
  cutter.Finish();
  for (std::string line; cutter.TakeLine(line);) lines.push_back(line);
  skipped = cutter.SkippedLines();
  return lines;
}

// The lines byte by byte: a CP932 lead byte takes the byte after it, CR LF
// and a lone CR end a line, a lone LF too when lfEnds, a last line without a
// line end counts when it holds anything, and a line over the limit is skipped.
std::vector<std::string> Walk(std::string_view bytes, LineEnds ends, TextBytes kind, std::size_t& skipped) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const bool lfEnds = EndsFor(ends, bytes.find('\r') != std::string_view::npos) == LineEnds::CrLfCrOrLf;
  bool utf8 = kind == TextBytes::ProgramText;
  if (kind == TextBytes::Utf8AfterMark && bytes.substr(0, kMark.size()) == kMark) {
    utf8 = true;
    bytes.remove_prefix(kMark.size());
  }
  std::vector<std::string> lines;
  std::string line;
  const auto end = [&] {
    if (line.size() > kSmallLimit) {
      ++skipped;
    } else {
      lines.push_back(utf8 ? line : FromCp932(line));
    }
    line.clear();
  };
  bool afterCr = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (afterCr) {
      afterCr = false;
      if (c == '\n') {
        ++i;
        continue;
      }
    }
    if (!utf8 && IsCp932LeadByte(static_cast<std::uint8_t>(c))) {
      line.append(bytes.substr(i, 2));
      i += 2;
    } else if (c == '\r' || (c == '\n' && lfEnds)) {
      end();
      afterCr = c == '\r';
      ++i;
    } else {
      line += c;
      ++i;
    }
  }
  if (!line.empty()) end();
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
      std::size_t skippedKept = 0, skippedWalk = 0;
      if (Cut(bytes, ends, kind, piece, skippedKept, true) != whole || skippedKept != skippedWhole) std::abort();
      if (Walk(bytes, ends, kind, skippedWalk) != whole || skippedWalk != skippedWhole) std::abort();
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
