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
#include "proatlas/mps_degrees.h"
#include "proatlas/mps_reader.h"
#include "proatlas/mps_statement.h"
#include "proatlas/mps_writer.h"
#include "proatlas/pos_pair.h"
#include "proatlas/track_text.h"
#include "proatlas/wpt_command.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/quoted_field.h"

using namespace tess::proatlas;

namespace {

constexpr auto kNow = std::chrono::local_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{13};

// The lines of bytes cut as the file reader cuts them.
LineSource CutLines(std::string_view bytes, tess::text::CutLines cut) {
  auto cutter = std::make_shared<tess::text::Cp932LineCutter>(
      tess::text::EndsFor(tess::text::LineEnds::CrLfOrCrElseLf, bytes.find('\r') != std::string_view::npos),
      tess::text::TextBytes::Cp932, tess::text::kMaxLineBytes, cut);
  cutter->Feed(bytes);
  cutter->Finish();
  return LineSource([cutter](std::string& line) { return cutter->TakeLine(line); });
}

// The values found in one walk of a statement are those of a search for each
// key; over its CP932 bytes they are the bytes of the decoded statement's
// values, and the parts of a pos value of bytes are those of the decoded one.
void CheckValues(std::string_view bytes, std::string_view ownKey) {
  const std::string text = tess::text::FromCp932(bytes);
  const std::string_view keys[] = {"pos", "str", "info", "oid", "url=", "a", "\"", "", ownKey};
  std::string_view fromText[std::size(keys)];
  std::string_view fromBytes[std::size(keys)];
  MpsValueViews(text, keys, fromText);
  MpsValueViews(bytes, keys, fromBytes);
  for (std::size_t k = 0; k < std::size(keys); ++k) {
    if (fromText[k] != MpsValueView(text, keys[k])) std::abort();
    // The key of the input may hold bytes outside ASCII, found only in the text.
    if (k + 1 < std::size(keys) && tess::text::FromCp932(fromBytes[k]) != fromText[k]) std::abort();
  }
  PosPartCursor cursor(fromBytes[0], true);
  std::string_view part;
  for (const std::string& expected : PosParts(fromText[0])) {
    if (!cursor.Next(part) || part != expected) std::abort();
  }
  if (cursor.Next(part)) std::abort();
}

// A track of the bytes as its pos value (quotes and CRs taken out) gives a
// track point line for each whole pair of the value's parts, over the bytes
// and over their text.
void CheckTrack(std::string_view data) {
  std::string pos;
  for (const char c : data)
    if (c != '"' && c != '\r') pos += c;
  const std::string script = "line pos=\"<>" + pos + "\" str=\"[TR]\";\r\n";
  const std::string text = tess::text::FromCp932(script);
  const std::string value = tess::text::FromCp932(pos);
  const std::vector<std::string> parts = PosParts(tess::text::TrimView("<>" + value).substr(2));
  const DateAndTime now = FormatMonthDayYear(kNow);
  std::string expected;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string lat, lon;
    AppendDmsFromMps(lat, parts[i]);
    AppendDmsFromMps(lon, parts[i + 1]);
    expected += FormatWptCommand("TP", {"DMS", lat, lon, now.date, now.time, i == 0 ? "1" : "0"}) + "\r\n";
  }
  std::string fromBytes;
  MpsLinesToWpt(
      CutLines(script, tess::text::CutLines::Bytes), [&](std::string_view piece) { fromBytes += piece; }, "", "", "1",
      kNow, 0, false, true);
  const std::string fromText = MpsTextToWpt(text, "", "", "1", kNow, 0);
  for (const std::string& wpt : {fromBytes, fromText}) {
    if (wpt.substr(wpt.find('\n') + 1) != expected) std::abort();
  }
}

// A route of the bytes as its pos value gives its name line and a route
// point line for each whole pair, named by the options, over the bytes and
// over their text.
void CheckRoute(std::string_view data, bool descending, const std::string& name) {
  std::string pos;
  for (const char c : data)
    if (c != '"' && c != '\r') pos += c;
  const std::string script =
      "line pos=\"<>" + pos + "\" str=\"[RT]" + tess::text::ToCp932String(name) + "\" info=\"i\";\r\n";
  const std::vector<std::string> parts = PosParts(tess::text::TrimView("<>" + tess::text::FromCp932(pos)).substr(2));
  const DateAndTime now = FormatMonthDayYear(kNow);
  const std::size_t n = parts.size() / 2;
  std::string expected = FormatWptCommand("RN", {"1", tess::text::CsvQuoted(name) + " "}) + "\r\n";
  for (std::size_t i = 1; i <= n; ++i) {
    std::string ident = tess::text::CsvQuoted(tess::text::LeftChars(name, 3) + std::to_string(descending ? n + 1 - i : i));
    if (i == 1) ident = "O";
    if (i == n && i != 1) ident = "D";
    std::string lat, lon;
    AppendDmsFromMps(lat, parts[2 * i - 2]);
    AppendDmsFromMps(lon, parts[2 * i - 1]);
    expected += FormatWptCommand("RP", {"DMS", ident, lat, lon, now.date, now.time, "i"}) + "\r\n";
  }
  const char* numbering = descending ? "2" : "1";
  std::string fromBytes;
  MpsLinesToWpt(
      CutLines(script, tess::text::CutLines::Bytes), [&](std::string_view piece) { fromBytes += piece; }, "O", "D",
      numbering, kNow, 0, true, true);
  const std::string fromText = MpsTextToWpt(tess::text::FromCp932(script), "O", "D", numbering, kNow, 0);
  if (fromText.substr(fromText.find('\n') + 1) != expected) std::abort();
  if (fromBytes != tess::text::ToCp932String(fromText)) std::abort();
}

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
  const auto now = kNow;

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
  std::string fromBytes;
  std::string fromText;
  MpsLinesToWpt(
      CutLines(bytes, tess::text::CutLines::Bytes), [&](std::string_view piece) { fromBytes += piece; }, "O", "D", "1",
      now, 0, false, true);
  MpsLinesToWpt(
      CutLines(bytes, tess::text::CutLines::Decoded), [&](std::string_view piece) { fromText += piece; }, "O", "D",
      "1", now, 0);
  if (fromBytes != fromText) std::abort();
  // Output as CP932 bytes, encoded a text at a time where it is made, is the
  // whole output encoded.
  const std::string encoded = tess::text::ToCp932String(fromText);
  for (const bool cp932Lines : {true, false}) {
    std::string out;
    MpsLinesToWpt(
        CutLines(bytes, cp932Lines ? tess::text::CutLines::Bytes : tess::text::CutLines::Decoded),
        [&](std::string_view piece) { out += piece; }, "O", "D", "1", now, 0, true, cp932Lines);
    if (out != encoded) std::abort();
  }

  // Each statement of bytes, and the whole input as one, with a key of its own
  // (its first word).
  CheckValues(bytes, bytes.substr(0, bytes.find_first_of(" =\t\"")));
  MpsScriptLines byteLines(CutLines(bytes, tess::text::CutLines::Bytes));
  for (std::size_t n = 0; n <= size && !byteLines.AtEnd(); ++n) CheckValues(ReadMpsStatementBytes(byteLines), "gid");
  CheckTrack(bytes);
  // Names whose first three characters need quotes, or are ASCII, or are not.
  const std::string names[] = {"Rte", "R,te", "ルートA"};
  CheckRoute(bytes, size % 2 == 0, names[size % 3]);

  CompareHeldLines(text, size > 1 ? data[1] : 0);

  const long step = size > 0 ? static_cast<long>(data[0] % 9) - 4 : -2;
  const std::string script = WptTextToMps(text, size % 13, step, now);
  if (!script.ends_with("mapserver end;\r\n")) std::abort();
  return 0;
}
