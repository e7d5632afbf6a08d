#include "text/quoted_field.h"

#include <algorithm>

#include "text/chars.h"

namespace tess::text {
namespace {

bool IsBlank(char c) { return c == ' '; }

// A plain walk: the separators are one or two characters, and a library search costs a call.
bool IsSeparator(char c, std::string_view separators) {
  for (char separator : separators) {
    if (c == separator) return true;
  }
  return false;
}

// The index of the quote that opens the field at start, or npos: the first
// character after blanks, or the one after a leading "=" when withEquals.
std::size_t OpeningQuote(std::string_view line, std::size_t start, bool withEquals) {
  std::size_t i = start;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (withEquals && i < line.size() && line[i] == '=') ++i;
  return i < line.size() && line[i] == '"' ? i : std::string_view::npos;
}

// The closing quote of the run opened at open: a quote that is not doubled and
// is followed by nothing but blanks up to a separator or the end; npos when
// the line holds none.
std::size_t ClosingQuote(std::string_view line, std::size_t open, std::string_view separators) {
  for (std::size_t i = open + 1; i < line.size(); ++i) {
    if (line[i] != '"') continue;
    if (i + 1 < line.size() && line[i + 1] == '"') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < line.size() && IsBlank(line[j])) ++j;
    if (j == line.size() || IsSeparator(line[j], separators)) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t FieldEnd(std::string_view line, std::size_t start, std::string_view separators) {
  const std::size_t open = OpeningQuote(line, start, true);
  std::size_t from = start;
  if (open != std::string_view::npos) {
    const std::size_t close = ClosingQuote(line, open, separators);
    if (close != std::string_view::npos) from = close + 1;
  }
  // A plain loop: find_first_of searches the separators once per character.
  for (std::size_t i = from; i < line.size(); ++i) {
    if (IsSeparator(line[i], separators)) return i;
  }
  return line.size();
}

std::string CsvQuoted(std::string_view text) {
  std::string quoted;
  AppendCsvQuoted(quoted, text);
  return quoted;
}

void AppendCsvQuoted(std::string& out, std::string_view text) {
  // A plain test: find_first_of searches the set once per character.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '\t' || c == '"'; })) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::optional<std::string_view> PlainQuotedView(std::string_view field, bool withEquals) {
  const std::string_view t = TrimView(field);
  const std::size_t open = OpeningQuote(t, 0, withEquals);
  if (open != std::string_view::npos && t.size() >= open + 2 &&
      std::find(t.begin() + static_cast<std::ptrdiff_t>(open) + 1, t.end(), '"') == t.end() - 1) {
    return t.substr(open + 1, t.size() - open - 2);
  }
  return std::nullopt;
}

std::optional<std::string_view> QuotedTextInPlace(std::string_view field, bool withEquals) {
  const std::string_view t = TrimView(field);
  if (std::find(t.begin(), t.end(), '"') == t.end()) return t;
  return PlainQuotedView(t, withEquals);
}

std::string QuotedText(std::string_view field, bool withEquals, bool* quoted) {
  // The common case first: no quote between the opening and the last one.
  if (const std::optional<std::string_view> plain = PlainQuotedView(field, withEquals)) {
    if (quoted != nullptr) *quoted = true;
    return std::string(*plain);
  }
  const std::string_view t = TrimView(field);
  const std::size_t open = OpeningQuote(t, 0, withEquals);
  const bool whole = open != std::string_view::npos && t.size() >= open + 2 && t.back() == '"' &&
                     ClosingQuote(t, open, "") == t.size() - 1;
  if (quoted != nullptr) *quoted = whole;
  if (!whole) return std::string(t);
  std::string content;
  content.reserve(t.size() - open - 2);
  for (std::size_t i = open + 1; i + 1 < t.size(); ++i) {
    content += t[i];
    if (t[i] == '"' && t[i + 1] == '"') ++i;
  }
  return content;
}

}  // namespace tess::text
