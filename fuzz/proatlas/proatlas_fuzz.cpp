// MPS scripts from outside (files, dropped files, downloads): the statement
// reader, the parser and the conversion to WPT+; and the same bytes read as a
// WPT+ text, as commands and converted to a script.
#include <chrono>
#include <memory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "proatlas/convert_mps.h"
#include "proatlas/mps_reader.h"
#include "proatlas/mps_statement.h"
#include "proatlas/mps_writer.h"
#include "proatlas/wpt_command.h"
#include "text/codec.h"
#include "text/cp932_file.h"

using namespace tess::proatlas;

namespace {

// The commands read from lines the caller holds, from column on in the first,
// are those read from the same lines as they come.
void CompareHeldLines(const std::string& text, std::size_t column) {
  std::vector<std::string> held;
  const LineSource all = tess::text::LinesOfText(text, tess::text::LineEnds::CrLfCrOrLf);
  for (std::string line; all(line);) held.push_back(line);
  if (held.empty()) return;
  column %= held[0].size() + 1;
  std::size_t next = 1;
  WptCommandReader coming([&held, &next](std::string& line) {
    if (next == held.size()) return false;
    line = held[next++];
    return true;
  }, held[0], column);
  WptCommandReader fromHeld{std::span<const std::string>(held), column};
  for (;;) {
    const WptCommand a = ReadWptCommand(coming);
    const WptCommand b = ReadWptCommand(fromHeld);
    if (a.word != b.word || a.kind != b.kind || a.fields != b.fields) std::abort();
    if (a.kind == WptWord::Eof) break;
  }
  if (!fromHeld.RanOut() || fromHeld.LinesRead() != held.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tess::text::FromCp932(
      std::string_view(reinterpret_cast<const char*>(data), size));
  const auto now = std::chrono::local_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{13};

  // Every statement is made of the script's own characters, so the reader
  // ends after at most one statement per line, and each one writes back.
  MpsScriptLines lines(text);
  std::size_t statements = 0;
  do {
    MpsStatement st;
    ParseMpsStatement(ReadMpsStatement(lines), st);
    (void)FormatMpsStatement(st);
    if (++statements > text.size() + 1) std::abort();
  } while (!lines.AtEnd());

  const std::string wpt = MpsTextToWpt(text, "O", "D", size % 2 ? "1" : "2", now);
  if (!wpt.starts_with("Datum,Tokyo mean ,")) std::abort();

  // The same script read as CP932 lines, decoded where each statement is
  // converted, gives the same WPT+ text as its decoded lines.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto cutLines = [bytes](tess::text::CutLines cut) {
    auto cutter = std::make_shared<tess::text::Cp932LineCutter>(
        tess::text::EndsFor(tess::text::LineEnds::CrLfOrCrElseLf, bytes.find('\r') != std::string_view::npos),
        tess::text::TextBytes::Cp932, tess::text::kMaxLineBytes, cut);
    cutter->Feed(bytes);
    cutter->Finish();
    return LineSource([cutter](std::string& line) { return cutter->TakeLine(line); });
  };
  std::string fromBytes;
  std::string fromText;
  MpsLinesToWpt(
      cutLines(tess::text::CutLines::Bytes), [&](std::string_view piece) { fromBytes += piece; }, "O", "D", "1", now, 0,
      false, true);
  MpsLinesToWpt(
      cutLines(tess::text::CutLines::Decoded), [&](std::string_view piece) { fromText += piece; }, "O", "D", "1", now, 0);
  if (fromBytes != fromText) std::abort();

  CompareHeldLines(text, size > 1 ? data[1] : 0);

  const long step = size > 0 ? static_cast<long>(data[0] % 9) - 4 : -2;
  const std::string script = WptTextToMps(text, size % 13, step, now);
  if (!script.ends_with("mapserver end;\r\n")) std::abort();
  return 0;
}
