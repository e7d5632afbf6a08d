// An MPS script to WPT+ text: the "[WP]" points, "[RT]" lines and "[TR]" lines
// that the other direction writes come back as waypoints, routes and tracks.
#include <string>
#include <vector>

#include "work/ordered_work.h"

#include "proatlas/convert_mps.h"
#include "proatlas/crtd.h"
#include "proatlas/mps_degrees.h"
#include "proatlas/mps_reader.h"
#include "proatlas/mps_statement.h"
#include "proatlas/pos_pair.h"
#include "proatlas/text_pieces.h"
#include "proatlas/track_text.h"
#include "proatlas/wpt_command.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/numeric.h"
#include "text/quoted_field.h"

namespace tess::proatlas {
namespace {

constexpr std::string_view kTokyoDatum = "Tokyo mean ,Bessel 1841,739.845,0.10037483,-128,481,664";

// A text taken from the script as one WPT+ field: between double quotes when
// it holds a comma, TAB or quote, so that the WPT+ reader gets it back whole.
// A line break inside a value (CR LF, CR or LF) becomes a space, since it
// would end the WPT+ line.
std::string WptField(std::string_view text) {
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

// The WPT+ text of some statements, with the places where the numbers of
// their routes go: a route is numbered by the routes before it, which only
// the ordered step knows.
struct NumberedText {
  std::string text;
  std::vector<std::size_t> routeNumbers;  // offsets in text, ascending

  void Clear() {
    text.clear();
    routeNumbers.clear();
  }
};

// What the conversion takes from a point or line statement.
struct ObjectValues {
  std::string_view pos;
  std::string str;   // quotes restored
  std::string info;  // quotes restored
  std::string lat;   // scratch of a DMS text
  std::string lon;
};

void ConvertPoint(std::string& out, ObjectValues& v, const DateAndTime& now) {
  if (!v.str.starts_with("[WP]")) return;
  // The whole identifier after the tag, as the other direction writes it (six
  // characters at least); the store then keeps what the layout can hold.
  const std::string written = text::MidChars(v.str, 4);
  const std::string ident = text::CharCount(written) < 6 ? text::FixedWidth(written, 6) : written;
  // The first pair; empty texts when there is none.
  const std::string_view pos = text::TrimView(v.pos);
  std::string_view lat, lon;
  PosPartCursor parts(pos);
  if (PosPartCursor::Count(pos) >= 2 && parts.Next(lat)) {
    DmsOf(lat, v.lat);
    parts.Next(lon);
    DmsOf(lon, v.lon);
  } else {
    DmsOf("", v.lat);
    DmsOf("", v.lon);
  }
  const Stamped s = StampOf(v.info, now);
  AddLine(out, "WP", {"DMS", WptField(ident), v.lat, v.lon, s.date, s.time, s.comment});
}

// The pos value without its direction marker.
std::string_view WithoutMarker(std::string_view pos) {
  if (pos.starts_with("<>") || pos.starts_with("><")) return pos.substr(2);
  if (pos.starts_with("<") || pos.starts_with(">")) return pos.substr(1);
  return pos;
}

struct RouteNaming {
  std::string_view origin;
  std::string_view destination;
  bool descending = false;
};

void ConvertLine(NumberedText& numbered, ObjectValues& v, const DateAndTime& now, const RouteNaming& naming) {
  std::string& out = numbered.text;
  const std::string& str = v.str;
  const bool route = str.starts_with("[RT]");
  if (!route && !str.starts_with("[TR]")) return;
  const std::string_view pos = WithoutMarker(text::TrimView(v.pos));
  const std::size_t n = PosPartCursor::Count(pos) / 2;
  PosPartCursor parts(pos);
  // The next pair's DMS texts, into v.lat and v.lon.
  const auto nextPair = [&parts, &v] {
    std::string_view part;
    parts.Next(part);
    DmsOf(part, v.lat);
    parts.Next(part);
    DmsOf(part, v.lon);
  };
  if (route) {
    const std::string name = text::Trim(str.substr(4));
    // The route's number goes after "RN,".
    numbered.routeNumbers.push_back(out.size() + 3);
    AddLine(out, "RN", {"", WptField(name) + " "});
    const std::string prefix = text::LeftChars(name, 3);
    const Stamped s = StampOf(v.info, now);
    for (std::size_t i = 1; i <= n; ++i) {
      std::string ident = prefix + std::to_string(naming.descending ? n + 1 - i : i);
      if (i == 1 && !naming.origin.empty()) {
        ident = naming.origin;
      } else if (i == n && i != 1 && !naming.destination.empty()) {
        ident = naming.destination;
      }
      nextPair();
      AddLine(out, "RP", {"DMS", WptField(ident), v.lat, v.lon, s.date, s.time, s.comment});
    }
  } else {
    for (std::size_t i = 1; i <= n; ++i) {
      nextPair();
      AddLine(out, "TP", {"DMS", v.lat, v.lon, now.date, now.time, i == 1 ? "1" : "0"});
    }
  }
}

// The text encoded as CP932, the places of the route numbers moved with it.
// Each character is encoded on its own and the places lie between
// characters, so the text is encoded a stretch at a time.
void EncodeCp932(NumberedText& numbered) {
  std::string bytes;
  std::size_t from = 0;
  for (std::size_t& at : numbered.routeNumbers) {
    text::AppendToCp932(bytes, std::string_view(numbered.text).substr(from, at - from));
    from = at;
    at = bytes.size();
  }
  text::AppendToCp932(bytes, std::string_view(numbered.text).substr(from));
  numbered.text.swap(bytes);
}

// A run of statements as read, and the WPT+ text they convert to.
struct StatementBatch {
  std::vector<std::string> statements;  // the first count are this batch's
  std::size_t count = 0;
  ObjectValues values;  // scratch of the conversion
  std::string decoded;  // scratch of a statement's decoding
  NumberedText out;
};

// Statements are read in batches of about this many bytes, or this many: few
// enough bytes that the batches in flight, with the text they give, take little memory.
constexpr std::size_t kBatchBytes = 8 * 1024;
constexpr std::size_t kBatchStatements = 1024;

void ConvertStatement(StatementBatch& batch, std::string_view text, const DateAndTime& now,
                      const RouteNaming& naming) {
  const std::string kind = MpsStatementKind(text);
  const bool point = kind == "point";
  if (!point && kind != "line") return;
  ObjectValues& v = batch.values;
  v.pos = MpsValueView(text, "pos");
  v.str.assign(MpsValueView(text, "str"));
  RestoreQuotes(v.str);
  v.info.assign(MpsValueView(text, "info"));
  RestoreQuotes(v.info);
  if (point) {
    ConvertPoint(batch.out.text, v, now);
  } else {
    ConvertLine(batch.out, v, now, naming);
  }
}

}  // namespace

void MpsLinesToWpt(LineSource script, const TextSink& sink, std::string_view originName,
                   std::string_view destinationName, std::string_view rpNumbering,
                   std::chrono::local_seconds now, unsigned helpers, bool cp932Out, bool cp932Lines) {
  const DateAndTime now_text = FormatMonthDayYear(now);
  const RouteNaming naming{originName, destinationName, text::NumericPrefix(rpNumbering) == 2};
  TextPieces out(sink);
  AddLine(out.text(), "Datum", {kTokyoDatum});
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
      text = cp932Lines ? ReadMpsStatementBytes(lines) : ReadMpsStatement(lines);
      bytes += text.size();
    }
    return batch.count > 0;
  };
  const auto prepare = [&](StatementBatch& batch) {
    batch.out.Clear();
    for (std::size_t i = 0; i < batch.count; ++i) {
      std::string_view statement = batch.statements[i];
      if (cp932Lines) {
        batch.decoded.clear();
        text::AppendFromCp932(batch.decoded, statement);
        statement = batch.decoded;
      }
      ConvertStatement(batch, statement, now_text, naming);
    }
    if (cp932Out) EncodeCp932(batch.out);
  };
  long route_number = 0;
  const auto finish = [&](StatementBatch& batch) {
    const std::string_view text = batch.out.text;
    std::size_t from = 0;
    for (const std::size_t at : batch.out.routeNumbers) {
      out.text() += text.substr(from, at - from);
      out.text() += std::to_string(++route_number);
      from = at;
    }
    out.text() += text.substr(from);
    out.Written();
  };
  work::RunOrdered<StatementBatch>(fill, prepare, finish, helpers);
  out.Flush();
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
