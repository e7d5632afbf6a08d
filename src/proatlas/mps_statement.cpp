#include "proatlas/mps_statement.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "text/chars.h"

namespace tess::proatlas {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsKeyDelimiter(char c) { return c == ' ' || c == '=' || c == '\t' || c == '"'; }

// The ";" is what makes "disp all;" give the word "all". CR and LF are not separators, so a word
// directly followed by a line break runs on into it.
bool IsWordSeparator(char c) {
  return c == ' ' || c == '\t' || c == '"' || c == ';' || c == '=';
}

// The statement kinds whose slots are all plain key lookups, in slot order.
struct KindKeys {
  std::string_view kind;
  std::initializer_list<std::string_view> keys;
};

// A key's place in its list is its slot number, so reordering a list changes what a[2] or a[7]
// means to the converter and the writer. A list may hold at most kMpsSlotCount keys, since the
// slots are filled without a bounds check; group uses all 16.
const KindKeys kKindKeys[] = {
    {"init", {"file"}},
    {"kanji", {"code"}},
    {"georef", {"system"}},
    {"group",
     {"gid", "gname", "textrgb", "linergb", "areargb", "bodrrgb", "textstyle", "linestyle",
      "areastyle", "pointstyle", "bodrstyle", "iconsize", "linewidth", "bodrwidth", "textsize",
      "textoff"}},
    {"icon", {"name", "file", "format"}},
    {"theme", {"str"}},
    {"message", {"str", "url=", "urltype"}},
    {"point", {"oid", "gid", "pos", "str", "strformat", "url", "urltype", "info"}},
    {"line", {"oid", "gid", "pos", "str", "strformat", "url", "urltype", "info"}},
    {"circle",
     {"oid", "gid", "pos", "r", "rmax", "str", "strpos", "strformat", "url", "urltype", "info"}},
    {"rect",
     {"oid", "gid", "pos", "width", "height", "widthmax", "heightmax", "str", "strpos",
      "strformat", "url", "urltype", "info"}},
    {"area", {"oid", "gid", "pos", "str", "url", "urltype", "info"}},
    {"pick", {"str", "cgi", "param", "method"}},
    {"input", {"type", "str", "cgi", "param", "method", "format", "precision"}},
    {"addon", {"title", "author", "updatable", "url"}},
};

// The first word: blanks and line breaks before it skipped, line breaks inside
// it dropped, ended by a space or TAB.
std::string FirstWord(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == '\r' || text[i] == '\n')) ++i;
  std::string word;
  for (; i < text.size() && !IsBlank(text[i]); ++i) {
    if (text[i] != '\r' && text[i] != '\n') word += text[i];
  }
  return word;
}

// The word after "disp" chooses the mode and, for pos, oid and area, is also the key of the value:
// disp pos="X" gives a[0] = "pos" and a[1] = "X". An unknown or missing mode becomes "all". The
// scale goes to slot 2 in every mode.
void ParseDisp(std::string_view text, MpsStatement& s) {
  const std::string mode = GetMpsWord(text, "disp");
  if (mode == "all" || mode == "first" || mode == "last") {
    s.a[0] = mode;
  } else if (mode == "pos" || mode == "oid" || mode == "area") {
    s.a[0] = mode;
    s.a[1] = GetMpsValue(text, mode);
  } else {
    s.a[0] = "all";
    s.a[1].clear();
  }
  s.a[2] = GetMpsValue(text, "scale");
}

void ParseMapserver(std::string_view text, MpsStatement& s) {
  s.a[0] = GetMpsValue(text, "ver=");
  // Without a version the statement counts as the closing one; "end" is the mark the writer turns
  // back into "mapserver end;".
  if (text::Trim(s.a[0]).empty()) {
    s.a[0] = "end";
    s.a[1].clear();
  } else {
    s.a[1] = GetMpsValue(text, "savable");
  }
}

}  // namespace

// The text without spaces and TABs at either end, without copying it.
std::string_view BlanksTrimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string GetMpsValue(std::string_view statement, std::string_view key) {
  return std::string(MpsValueView(statement, key));
}

std::string_view MpsValueView(std::string_view statement, std::string_view key) {
  if (key.empty()) return {};
  const std::string_view s = text::TrimView(statement);
  std::size_t at = s.find(key);
  // Quotes before the occurrence: an odd count puts it inside a value, where
  // a name or comment such as "my info" or "a=pos" is no key.
  std::size_t quotes = 0;
  std::size_t counted = 0;
  while (at != std::string_view::npos) {
    // Counted by jumping from quote to quote: a long pos value holds none.
    for (std::size_t q = s.find('"', counted); q < at; q = s.find('"', q + 1)) ++quotes;
    counted = at;
    const std::size_t after = at + key.size();
    const bool before_ok = at > 0 && IsKeyDelimiter(s[at - 1]);
    const bool after_ok = after < s.size() && IsKeyDelimiter(s[after]);
    if (before_ok && after_ok && quotes % 2 == 0) {
      const std::size_t open = s.find('"', at);
      if (open == std::string_view::npos) return {};
      const std::size_t close = s.find('"', open + 1);
      if (close == std::string_view::npos) return {};
      return s.substr(open + 1, close - open - 1);
    }
    at = s.find(key, at + 1);
  }
  return {};
}

void MpsValueViews(std::string_view statement, std::span<const std::string_view> keys,
                   std::span<std::string_view> values) {
  const std::string_view s = text::TrimView(statement);
  // A key that holds a quote can span one; it is looked up on its own, as is
  // any key past the first 64. Bit k of pending: keys[k] is still to be found
  // by the walk.
  std::uint64_t pending = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    values[k] = {};
    if (k < 64 && !keys[k].empty() && keys[k].find('"') == std::string_view::npos) {
      pending |= std::uint64_t{1} << k;
    } else {
      values[k] = MpsValueView(statement, keys[k]);
    }
  }
  // Each run of text outside quotes in turn: a key without a quote lies wholly
  // in one run, and one outside quotes has an even count of quotes before it.
  std::size_t from = 0;
  while (pending != 0) {
    const std::size_t open = s.find('"', from);
    const std::size_t close = open == std::string_view::npos ? open : s.find('"', open + 1);
    const std::string_view run = s.substr(from, open == std::string_view::npos ? open : open - from);
    for (std::size_t k = 0; k < keys.size() && k < 64; ++k) {
      if ((pending >> k & 1) == 0) continue;
      const std::string_view key = keys[k];
      for (std::size_t at = run.find(key); at != std::string_view::npos; at = run.find(key, at + 1)) {
        const std::size_t begin = from + at;
        const std::size_t after = begin + key.size();
        if (begin > 0 && IsKeyDelimiter(s[begin - 1]) && after < s.size() && IsKeyDelimiter(s[after])) {
          // The value is the quoted text that ends the run; none when it is not closed.
          if (close != std::string_view::npos) values[k] = s.substr(open + 1, close - open - 1);
          pending &= ~(std::uint64_t{1} << k);
          break;
        }
      }
    }
    if (close == std::string_view::npos) break;
    from = close + 1;
  }
}

std::string GetMpsWord(std::string_view statement, std::string_view key) {
  const std::string_view s = text::TrimView(statement);
  // An empty key would be found at position 0 and return the statement's first word. Unlike
  // GetMpsValue, this search accepts key inside a longer word.
  const std::size_t at = key.empty() ? std::string_view::npos : s.find(key);
  if (at == std::string_view::npos) return {};
  std::size_t i = at + key.size();
  while (i < s.size() && IsWordSeparator(s[i])) ++i;
  const std::size_t begin = i;
  while (i < s.size() && !IsWordSeparator(s[i])) ++i;
  return std::string(s.substr(begin, i - begin));
}

std::string MpsStatementKind(std::string_view text) {
  return BlanksTrimmed(text).starts_with("//") ? "comment" : FirstWord(text);
}

void ParseMpsStatement(std::string_view text, MpsStatement& statement) {
  if (BlanksTrimmed(text).starts_with("//")) {
    statement.kind = "comment";
    statement.a[0] = std::string(text);
    return;
  }
  statement.kind = FirstWord(text);
  if (statement.kind == "mapserver") return ParseMapserver(text, statement);
  if (statement.kind == "disp") return ParseDisp(text, statement);
  for (const auto& entry : kKindKeys) {
    if (entry.kind != statement.kind) continue;
    std::size_t slot = 0;
    for (std::string_view key : entry.keys) statement.a[slot++] = GetMpsValue(text, key);
    return;
  }
  // Reached by an empty statement too, whose kind is the empty string.
  for (auto& slot : statement.a) slot.clear();
}

}  // namespace tess::proatlas
