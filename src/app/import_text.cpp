/*
 * Works out what a pasted or downloaded text is and prepares it for import, without touching the
 * window. Text passes through LineEndNormalizer, then DetectTextFormat tries KindOfLine on each
 * line until one yields a kind. A map block goes on to ParseMapBlock, which cuts out its corner
 * texts. DownloadPath picks a free local name with the help of SplitPath and IsTemporaryName. The
 * normalizer keeps state between Feed calls, so Finish must close each text; the other functions
 * carry nothing from call to call.
 */
#include "app/import_text.h"

#include <algorithm>
#include <cstdio>

#include "formats/fields.h"
#include "formats/line_kind.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::app {
namespace {

// The kind one line gives; a later rule that matches replaces an earlier one.
std::string KindOfLine(const std::string& line) {
  const formats::FieldArray f = formats::SplitFields(line);
  // Rules run from weak to strong evidence, so their order matters. With "Datum" in field 1 and
  // "DegreeType" in field 2, rule 3 says standard and rule 6 then replaces it with WPT+.
  std::string kind;
  if (text::EqualsNoCase(f[1], "Tessaloran")) kind = kKindStandard;                      // 1
  if (text::NumericPrefix(f[1]) > 0) kind = kKindStandard;                               // 2
  if (text::EqualsNoCase(f[2], "DegreeType")) kind = kKindStandard;                      // 3
  if (text::EqualsNoCase(f[2], "nmbr")) kind = kKindStandard;                            // 4
  if (text::EqualsNoCase(f[2], "trk_pnt_num")) kind = kKindStandard;                     // 5
  if (text::IsAnyNoCase(f[2], {"Tokyo mean", "WGS84"}) || text::EqualsNoCase(f[1], "Datum"))  // 6
    kind = kKindWptPlus;
  if (text::IsAnyNoCase(f[1], {"WP", "RN", "RP", "TP"})) kind = kKindWptPlus;                  // 7
  if (text::IsAnyNoCase(f[1], {"WPT", "RTH", "RTP", "TRH", "TRP"})) kind = kKindStandard;      // 8
  // A record line is what its tag says, whatever its fields hold: a waypoint
  // named LINE or a comment "point" is no MPS statement word.
  if (formats::IsRecordTag(f[1])) return kind;
  // Rules 9 and 10 compare the raw line from its first byte, so a blank before the label prevents
  // a match.
  if (line.starts_with("左上")) kind = kKindMapBlock;                                     // 9
  if (line.starts_with("右下")) kind = kKindMapBlock;                                     // 10
  if (StartsWithNoCase(line, "//Header")) kind = kKindMps;                               // 11
  // This runs last, so a statement word in any of the first ten fields outweighs the earlier
  // rules, except on record lines, which have already returned.
  for (int i = 1; i <= 10; ++i)                                                          // 12
    if (text::IsAnyNoCase(f[i], {"POINT", "LINE"})) kind = kKindMps;
  return kind;
}

// The text between the end of `open` (searched from `from`) and the next `close`.
std::optional<std::string_view> Between(std::string_view line, std::size_t from, std::string_view close,
                                        std::size_t* end) {
  // `from` must already lie past the opening marker. `end` is set only on success, to the place
  // after `close`, so the next search can start there.
  const std::size_t stop = line.find(close, from);
  if (stop == std::string_view::npos) return std::nullopt;
  if (end != nullptr) *end = stop + close.size();
  return line.substr(from, stop - from);
}

}  // namespace

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The size test comes first because the subtraction is unsigned: a suffix longer than the text
// would wrap round and make substr throw.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text::EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Writes the owed pairs from one shared 8192-byte block. 10000 owed pairs go out as 4096, 4096 and
// 1808, so a long run of empty lines never builds a large string.
void LineEndNormalizer::PayOwed(const Sink& out) {
  static const std::string kBreaks = [] {
    std::string b;
    for (int i = 0; i < 4096; ++i) b += "\r\n";
    return b;
  }();
  while (owed_ > 0) {
    const std::size_t n = std::min(owed_, kBreaks.size() / 2);
    out(std::string_view(kBreaks).substr(0, 2 * n));
    owed_ -= n;
  }
}

// State outlives the call, so a CR ending one piece and an LF opening the next still make one line
// end. For "a\r\n\nb", "a" goes out at the CR, the CR LF pair owes one, the lone LF owes a second
// when "b" arrives, and both are paid before "b".
void LineEndNormalizer::Feed(std::string_view in, const Sink& out) {
  // Runs of ordinary characters go out whole.
  std::size_t run = 0;
  auto flushRun = [&](std::size_t end) {
    if (end > run) out(in.substr(run, end - run));
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char ch = in[i];
    const bool end = ch == '\r' || ch == '\n';
    endedInBreak_ = end;
    if (!end) {
      if (pending_ != 0) {
        ++owed_;
        pending_ = 0;
      }
      // Breaks must go out before this character's run. Nothing older is waiting, since the break
      // that preceded it flushed the run.
      if (owed_ > 0) {
        PayOwed(out);
        run = i;
      }
      continue;
    }
    flushRun(i);
    run = i + 1;
    if (pending_ == 0) {
      pending_ = ch;
    } else {
      // "\r\r\n" shows both cases: the second CR owes one and stays pending, then the LF owes
      // another and clears it, giving two line ends.
      ++owed_;
      // The partner of the pending end closes the pair; a repeat opens a new one.
      pending_ = (ch == pending_) ? pending_ : 0;
    }
  }
  // The run points into the caller's piece and is not remembered, so it has to go out before
  // returning.
  flushRun(in.size());
}

// Only one final line end is lost: "a\n" becomes "a", while "a\n\n" keeps one CR LF. PayOwed
// leaves owed_ at zero, so after the resets the object can take another text.
void LineEndNormalizer::Finish(const Sink& out) {
  // A pending end is dropped; a pair that closed at the very end is the text's
  // last line end: dropped too.
  if (pending_ == 0 && endedInBreak_ && owed_ > 0) --owed_;
  PayOwed(out);
  pending_ = 0;
  endedInBreak_ = false;
}

std::string NormalizeLineEnds(std::string_view in) {
  std::string r;
  // A lone CR or LF grows to two bytes; the extra sixteenth leaves room for some of these, and the
  // string still grows if there are more.
  r.reserve(in.size() + in.size() / 16);
  const LineEndNormalizer::Sink append = [&r](std::string_view piece) { r += piece; };
  LineEndNormalizer normalizer;
  normalizer.Feed(in, append);
  normalizer.Finish(append);
  return r;
}

// Both separators count on every platform. A path that ends in one gives an empty name.
PathParts SplitPath(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return {std::string(path), ""};
  return {std::string(path.substr(cut + 1)), std::string(path.substr(0, cut + 1))};
}

std::string DetectTextFormat(const std::function<bool(std::string&)>& next) {
  for (std::string line; next(line);) {
    std::string kind = KindOfLine(line);
    if (!kind.empty()) return kind;
  }
  return "";
}

std::string DetectTextFormat(const std::vector<std::string>& lines) {
  std::size_t i = 0;
  // `i` is captured by reference so that each call continues at the next line.
  return DetectTextFormat([&](std::string& line) {
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  });
}

// The first label may stand anywhere in line1, but line2 must begin with its own. From "左上 北緯 :
// 35度40分12秒  東経 : 139度45分30秒" come "35度40分12" and "139度45分30": the seconds sign belongs to the
// markers and is cut off.
std::optional<std::vector<std::string>> ParseMapBlock(std::string_view line1, std::string_view line2) {
  static constexpr std::string_view kUpperLeft = "左上 北緯 : ";
  static constexpr std::string_view kLowerRight = "右下 北緯 : ";
  static constexpr std::string_view kEast = "秒  東経 : ";
  static constexpr std::string_view kSecond = "秒";
  std::vector<std::string> corners;
  const std::size_t start = line1.find(kUpperLeft);
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = 0;
  auto lat1 = Between(line1, start + kUpperLeft.size(), kEast, &end);
  if (!lat1) return std::nullopt;
  auto lon1 = Between(line1, end, kSecond, nullptr);
  if (!lon1) return std::nullopt;
  if (!line2.starts_with(kLowerRight)) return std::nullopt;
  auto lat2 = Between(line2, kLowerRight.size(), kEast, &end);
  if (!lat2) return std::nullopt;
  auto lon2 = Between(line2, end, kSecond, nullptr);
  if (!lon2) return std::nullopt;
  return std::vector<std::string>{std::string(*lat1), std::string(*lon1), std::string(*lat2), std::string(*lon2)};
}

// 7 gives "TSL007" and 1000 gives "TSL1000"; the width is a minimum, not a limit.
std::string ClipIdent(int counter) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", counter);
  return std::string("TSL") + digits;
}

// TempClip is matched as a prefix because ImportClipboard appends the detected ending to that
// name.
bool IsTemporaryName(std::string_view name) {
  return text::EqualsNoCase(name, "Temp.txt") || text::EqualsNoCase(name, "Temp.mps") ||
         StartsWithNoCase(name, "TempClip");
}

std::filesystem::path DownloadPath(const std::filesystem::path& folder, std::string_view address) {
  std::string name = SplitPath(address).name;
  // Keep only characters that name a plain file in this folder.
  std::string clean;
  for (char ch : name)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != '/' && ch != '\\' && ch != ':') clean += ch;
  // Without this, ".." would name the parent folder. It becomes empty here and so gets a fresh
  // name, while "..map.gpx" becomes "map.gpx".
  const std::size_t firstNonDot = clean.find_first_not_of('.');
  clean = (firstNonDot == std::string::npos) ? "" : clean.substr(firstNonDot);
  const std::size_t dot = clean.rfind('.');
  const std::string ending = (dot == std::string::npos) ? "" : clean.substr(dot);
  std::error_code ec;
  if (!clean.empty() && !IsTemporaryName(clean) && !std::filesystem::exists(folder / clean, ec)) return folder / clean;
  // If "map.gpx" is taken, this tries "download1.gpx", "download2.gpx" and so on, keeping the
  // ending because ImportFile also judges a file by it.
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = folder / ("download" + std::to_string(n) + ending);
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace tess::app
