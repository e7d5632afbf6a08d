// An MPS script to WPT+ text: the "[WP]" points, "[RT]" lines and "[TR]" lines
// that the other direction writes come back as waypoints, routes and tracks.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "work/ordered_work.h"

#include "proatlas/convert_mps.h"
#include "geo/degree_text.h"
#include "proatlas/crtd.h"
#include "proatlas/mps_degrees.h"
#include "proatlas/mps_reader.h"
#include "proatlas/mps_statement.h"
#include "proatlas/pos_pair.h"
#include "proatlas/track_text.h"
#include "proatlas/wpt_command.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/number_text.h"
#include "text/numeric.h"
#include "text/quoted_field.h"

namespace tess::proatlas {
namespace {

constexpr std::string_view kTokyoDatum = "Tokyo mean ,Bessel 1841,739.845,0.10037483,-128,481,664";

// A text that holds no line break, comma, TAB or quote is its WptField as it stands.
bool IsPlainWptField(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == ',' || c == '\t' || c == '"'; });
}

// A text taken from the script as one WPT+ field: between double quotes when
// it holds a comma, TAB or quote, so that the WPT+ reader gets it back whole.
// A line break inside a value (CR LF, CR or LF) becomes a space, since it
// would end the WPT+ line.
std::string WptField(std::string_view text) {
  // Most texts hold nothing to change: one look at each character.
  if (IsPlainWptField(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      out += ' ';
    } else if (c == '\r') {
      out += ' ';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  // The padding of a six-character identifier stays outside the quotes, where
  // the reader drops it.
  const std::string body = text::TrimRight(out);
  const std::string quoted = text::CsvQuoted(body);
  return quoted == body ? out : quoted + out.substr(body.size());
}

// A script value has no escapes: the other direction writes a double quote of
// a label or an information text as the full-width one, which turns back here.
void RestoreQuotes(std::string& value) {
  static constexpr std::string_view kFullWidthQuote = "\xEF\xBC\x82";  // U+FF02
  for (std::size_t at = value.find(kFullWidthQuote); at != std::string::npos; at = value.find(kFullWidthQuote, at + 1)) {
    value.replace(at, kFullWidthQuote.size(), "\"");
  }
}

// A text as the output holds it: CP932 bytes when cp932. The encoder takes a
// text one character at a time, so a line encoded in pieces, with the ASCII
// digits of its coordinates left as they are between them, gives the bytes of
// the whole line encoded.
std::string OutText(std::string text, bool cp932) { return cp932 ? text::ToCp932String(text) : text; }

// The DMS text of an MPS one appended to out as the output holds it: the
// digits of the plain shape are ASCII.
void AppendDms(std::string& out, std::string_view mps, bool cp932) {
  if (AppendPlainDmsFromMps(out, mps)) return;
  const std::string dms = geo::ConvertDegreeText(mps, "MPS", "DMS");
  if (cp932) {
    text::AppendToCp932(out, dms);
  } else {
    out += dms;
  }
}

// The DMS text of the next part of a pos value appended to out as the output
// holds it; false after the last part. A part of the plain shape is read
// straight from the value, in the one walk that finds its end.
bool AppendNextDms(std::string& out, PosPartCursor& parts, bool cp932) {
  std::size_t n = 0;
  if (AppendPlainDmsFromMpsPart(out, parts.Rest(), n)) {
    parts.Skip(n);
    return true;
  }
  std::string_view part;
  if (!parts.Next(part)) return false;
  AppendDms(out, part, cp932);
  return true;
}

struct Stamped {
  std::string date;
  std::string time;
  std::string comment;
};

// The object's date and time from the creation stamp in its info, or now.
Stamped StampOf(const std::string& info, const DateAndTime& now) {
  if (info.find("CRTD") != std::string::npos) {
    const DateAndTime stamp = ParseCrtd(ExtractCrtd(info));
    return {stamp.date, stamp.time, WptField(info)};
  }
  return {now.date, now.time, WptField(info)};
}

// The DMS text of an MPS one, in dms (which keeps its room for the next).
std::string_view DmsOf(std::string_view mps, std::string& dms) {
  dms.clear();
  AppendDmsFromMps(dms, mps);
  return dms;
}

// One WPT+ line and its CR LF.
void AddLine(std::string& out, std::string_view word, std::initializer_list<std::string_view> fields) {
  AppendWptCommand(out, word, fields);
  out += "\r\n";
}

// The same line appended as the output holds it, made in scratch (which keeps
// its room for the next) when it is to be encoded.
void AddLine(std::string& out, std::string_view word, std::initializer_list<std::string_view> fields, bool cp932,
             std::string& scratch) {
  if (!cp932) return AddLine(out, word, fields);
  scratch.clear();
  AddLine(scratch, word, fields);
  text::AppendToCp932(out, scratch);
}

// The WPT+ text of some statements as the output holds it, with the places
// where the numbers of their routes go: a route is numbered by the routes
// before it, which only the ordered step knows.
struct NumberedText {
  std::string text;
  std::vector<std::size_t> routeNumbers;  // offsets in text, ascending

  void Clear() {
    text.clear();
    routeNumbers.clear();
  }
};

struct RouteNaming {
  std::string_view origin;
  std::string_view destination;
  bool descending = false;
};

// What the conversion takes from a point or line statement.
struct ObjectValues {
  std::string_view pos;  // as the statement holds it
  bool cp932 = false;    // pos is CP932 bytes
  std::string str;       // decoded, quotes restored
  std::string info;      // decoded, quotes restored
  std::string lat;       // scratch of a DMS text
  std::string lon;
  std::string line;      // scratch of a line to be encoded
};

// The lines of a kind whose fields but a few are the same on every line, cut
// once, by the one writer of WPT+ lines, around the fields that vary (given
// as kVaries, and none after a text that may hold it): a line is pieces[0],
// the first field that varies, pieces[1], and so on, its CR LF in the last.
struct LinePattern {
  static constexpr char kVariesMark = '\x01';
  static constexpr std::string_view kVaries{&kVariesMark, 1};
  std::vector<std::string> pieces;  // as the output holds them

  LinePattern(std::string_view word, std::initializer_list<std::string_view> fields, bool cp932) {
    std::string line;
    AddLine(line, word, fields);
    const auto varying = static_cast<std::size_t>(std::count(fields.begin(), fields.end(), kVaries));
    std::size_t from = 0;
    for (std::size_t k = 0; k < varying; ++k) {
      const std::size_t at = line.find(kVariesMark, from);
      pieces.push_back(OutText(line.substr(from, at - from), cp932));
      from = at + 1;
    }
    pieces.push_back(OutText(line.substr(from), cp932));
  }
};

// What every statement of a conversion is converted with.
struct Conversion {
  DateAndTime now;
  RouteNaming naming;
  bool cp932Out;  // the output is CP932 bytes
  // A track point's line, the first of its track and the others: all but the
  // coordinates are the same in every track.
  LinePattern firstTrackPoint;
  LinePattern trackPoint;
};

// A point whose str opens with "[WP]".
void ConvertPoint(std::string& out, ObjectValues& v, const Conversion& c) {
  // The whole identifier after the tag, as the other direction writes it (six
  // characters at least); the store then keeps what the layout can hold.
  const std::string written = text::MidChars(v.str, 4);
  const std::string ident = text::CharCount(written) < 6 ? text::FixedWidth(written, 6) : written;
  // The first pair; empty texts when there is none.
  const std::string_view pos = text::TrimView(v.pos);
  std::string_view lat, lon;
  PosPartCursor parts(pos, v.cp932);
  if (PosPartCursor::Count(pos) >= 2 && parts.Next(lat)) {
    DmsOf(lat, v.lat);
    parts.Next(lon);
    DmsOf(lon, v.lon);
  } else {
    DmsOf("", v.lat);
    DmsOf("", v.lon);
  }
  const Stamped s = StampOf(v.info, c.now);
  AddLine(out, "WP", {"DMS", WptField(ident), v.lat, v.lon, s.date, s.time, s.comment}, c.cp932Out, v.line);
}

// The pos value without its direction marker.
std::string_view WithoutMarker(std::string_view pos) {
  if (pos.starts_with("<>") || pos.starts_with("><")) return pos.substr(2);
  if (pos.starts_with("<") || pos.starts_with(">")) return pos.substr(1);
  return pos;
}

// A line whose str opens with "[RT]" or "[TR]".
void ConvertLine(NumberedText& numbered, ObjectValues& v, const Conversion& c) {
  std::string& out = numbered.text;
  const std::string& str = v.str;
  const bool route = str.starts_with("[RT]");
  const std::string_view pos = WithoutMarker(text::TrimView(v.pos));
  PosPartCursor parts(pos, v.cp932);
  if (route) {
    const std::size_t n = PosPartCursor::Count(pos) / 2;
    const std::string name = text::Trim(str.substr(4));
    // The route's number goes after "RN,".
    numbered.routeNumbers.push_back(out.size() + 3);
    AddLine(out, "RN", {"", WptField(name) + " "}, c.cp932Out, v.line);
    const std::string prefix = text::LeftChars(name, 3);
    const Stamped s = StampOf(v.info, c.now);
    constexpr std::string_view kVaries = LinePattern::kVaries;
    const LinePattern line("RP", {"DMS", kVaries, kVaries, kVaries, s.date, s.time, s.comment}, c.cp932Out);
    // A point is named by the prefix and its number; when the prefix needs no
    // quotes, neither does the name, and the number follows the prefix's
    // bytes, worked out once.
    const bool plainPrefix = IsPlainWptField(prefix);
    const std::string prefixOut = plainPrefix ? OutText(prefix, c.cp932Out) : std::string();
    for (std::size_t i = 1; i <= n; ++i) {
      const std::size_t number = c.naming.descending ? n + 1 - i : i;
      // The DMS texts go straight into the line.
      out += line.pieces[0];
      if (i == 1 && !c.naming.origin.empty()) {
        out += OutText(WptField(c.naming.origin), c.cp932Out);
      } else if (i == n && i != 1 && !c.naming.destination.empty()) {
        out += OutText(WptField(c.naming.destination), c.cp932Out);
      } else if (plainPrefix) {
        out += prefixOut;
        text::AppendInteger(out, static_cast<std::int64_t>(number));
      } else {
        out += OutText(WptField(prefix + std::to_string(number)), c.cp932Out);
      }
      out += line.pieces[1];
      AppendNextDms(out, parts, c.cp932Out);
      out += line.pieces[2];
      AppendNextDms(out, parts, c.cp932Out);
      out += line.pieces[3];
    }
  } else {
    // Every whole pair; a last part alone is no point.
    for (bool first = true;; first = false) {
      const LinePattern& line = first ? c.firstTrackPoint : c.trackPoint;
      const std::size_t start = out.size();
      out += line.pieces[0];
      const bool lat = AppendNextDms(out, parts, c.cp932Out);
      out += line.pieces[1];
      if (!lat || !AppendNextDms(out, parts, c.cp932Out)) {
        out.resize(start);
        break;
      }
      out += line.pieces[2];
    }
  }
}

// A run of statements as read, and the WPT+ text they convert to.
struct StatementBatch {
  std::vector<std::string> statements;  // the first count are this batch's
  std::size_t count = 0;
  ObjectValues values;  // scratch of the conversion
  NumberedText out;
};

// Statements are read in batches of about this many bytes, or this many: few
// enough bytes that the batches in flight, with the text they give, take little memory.
constexpr std::size_t kBatchBytes = 8 * 1024;
constexpr std::size_t kBatchStatements = 1024;
// A statement's text keeps its room for the next statement read into its place
// when it is no longer than this (a point's is a few hundred bytes), so that
// a short statement costs no allocation and a batch holds little room unused.
constexpr std::size_t kKeptStatementRoom = 512;

// A value of the statement as program text in to.
void TakeValue(std::string& to, std::string_view value, bool cp932) {
  to.clear();
  if (cp932) {
    text::AppendFromCp932(to, value);
  } else {
    to.assign(value);
  }
}

// The statement is CP932 bytes when cp932 is set. Only the values it takes
// are decoded: its kind and its keys are ASCII, and no bytes of another
// character decode to ASCII, so they are found in the bytes as in the text.
void ConvertStatement(StatementBatch& batch, std::string_view statement, bool cp932, const Conversion& c) {
  const std::string kind = MpsStatementKind(statement);
  const bool point = kind == "point";
  if (!point && kind != "line") return;
  static constexpr std::string_view kKeys[] = {"pos", "str", "info"};
  std::string_view values[std::size(kKeys)];
  MpsValueViews(statement, kKeys, values);
  // Only the objects the other direction writes are converted, known by the
  // ASCII tag that opens their str value; the info of a track is not used.
  const std::string_view str = values[1];
  const bool track = !point && str.starts_with("[TR]");
  if (point ? !str.starts_with("[WP]") : !track && !str.starts_with("[RT]")) return;
  ObjectValues& v = batch.values;
  v.pos = values[0];
  v.cp932 = cp932;
  TakeValue(v.str, str, cp932);
  RestoreQuotes(v.str);
  TakeValue(v.info, track ? std::string_view() : values[2], cp932);
  RestoreQuotes(v.info);
  if (point) {
    ConvertPoint(batch.out.text, v, c);
  } else {
    ConvertLine(batch.out, v, c);
  }
}

}  // namespace

void MpsLinesToWpt(LineSource script, const TextSink& sink, std::string_view originName,
                   std::string_view destinationName, std::string_view rpNumbering,
                   std::chrono::local_seconds now, unsigned helpers, bool cp932Out, bool cp932Lines) {
  const DateAndTime now_text = FormatMonthDayYear(now);
  constexpr std::string_view kVaries = LinePattern::kVaries;
  const Conversion conversion{
      now_text,
      {originName, destinationName, text::NumericPrefix(rpNumbering) == 2},
      cp932Out,
      LinePattern("TP", {"DMS", kVaries, kVaries, now_text.date, now_text.time, "1"}, cp932Out),
      LinePattern("TP", {"DMS", kVaries, kVaries, now_text.date, now_text.time, "0"}, cp932Out)};
  std::string datum;
  AddLine(datum, "Datum", {kTokyoDatum});
  sink(OutText(datum, cp932Out));
  MpsScriptLines lines(std::move(script));
  // The statements are read in order here; each batch is converted on any
  // thread and written here in order, where the routes are numbered.
  bool first = true;  // an empty script is read once, as one empty statement
  const auto fill = [&](StatementBatch& batch) {
    batch.count = 0;
    std::size_t bytes = 0;
    while (batch.count < kBatchStatements && bytes < kBatchBytes && (first || !lines.AtEnd())) {
      first = false;
      if (batch.statements.size() == batch.count) batch.statements.emplace_back();
      std::string& text = batch.statements[batch.count++];
      if (text.capacity() > kKeptStatementRoom) std::string().swap(text);
      if (cp932Lines) {
        ReadMpsStatementBytes(lines, text);
      } else {
        ReadMpsStatement(lines, text);
      }
      bytes += text.size();
    }
    return batch.count > 0;
  };
  const auto prepare = [&](StatementBatch& batch) {
    batch.out.Clear();
    for (std::size_t i = 0; i < batch.count; ++i) ConvertStatement(batch, batch.statements[i], cp932Lines, conversion);
  };
  // A batch's text is a piece of a few kilobytes, handed on as it is; the
  // text of one with routes is put together with their numbers first.
  long route_number = 0;
  std::string numbered;
  const auto finish = [&](StatementBatch& batch) {
    std::string_view text = batch.out.text;
    if (!batch.out.routeNumbers.empty()) {
      numbered.clear();
      std::size_t from = 0;
      for (const std::size_t at : batch.out.routeNumbers) {
        numbered += text.substr(from, at - from);
        numbered += std::to_string(++route_number);
        from = at;
      }
      numbered += text.substr(from);
      text = numbered;
    }
    if (!text.empty()) sink(text);
  };
  work::RunOrdered<StatementBatch>(fill, prepare, finish, helpers);
}

std::string MpsTextToWpt(std::string_view script, std::string_view originName,
                         std::string_view destinationName, std::string_view rpNumbering,
                         std::chrono::local_seconds now, unsigned helpers) {
  std::string out;
  MpsLinesToWpt(
      text::LinesOfText(script, text::LineEnds::CrLfOrCrElseLf), [&out](std::string_view piece) { out += piece; },
      originName, destinationName, rpNumbering, now, helpers);
  return out;
}

}  // namespace tess::proatlas
