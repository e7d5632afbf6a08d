// Fields of separated text lines that may stand between double quotes, as
// spreadsheets and CSV readers write them: a field that opens with a double
// quote (after blanks, and after one "=" as in the standard format's ="..."
// columns) runs to its closing quote, separators included, and a doubled
// quote inside it is one quote. A quote that closes nothing is an ordinary
// character, so lines written before any quoting existed read as they did.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tess::text {

// Where the field that starts at `start` ends: the index of the separator
// after it (one of `separators`), or line.size().
std::size_t FieldEnd(std::string_view line, std::size_t start, std::string_view separators);

// text as one CSV field: between double quotes, with every quote doubled, when
// it holds a comma, a TAB or a double quote; as it stands otherwise.
std::string CsvQuoted(std::string_view text);
// out += CsvQuoted(text), for a writer that keeps the room of its line.
void AppendCsvQuoted(std::string& out, std::string_view text);

// The text of one field: blanks at both ends dropped; a field wholly between
// double quotes (after an optional "=" when withEquals) gives what stands
// between them with doubled quotes made single. Any other field is returned
// trimmed, as it stands; *quoted tells which it was.
std::string QuotedText(std::string_view field, bool withEquals, bool* quoted = nullptr);
// The common case of QuotedText as a view into field: what stands between the
// quotes of a field wholly between them with no other quote inside; nullopt
// for every other field.
std::optional<std::string_view> PlainQuotedView(std::string_view field, bool withEquals);
// QuotedText as a view into field where it is one: the trimmed field when it
// holds no double quote, PlainQuotedView otherwise; nullopt where doubled
// quotes must be undone or a quote closes nothing, which only QuotedText does.
std::optional<std::string_view> QuotedTextInPlace(std::string_view field, bool withEquals);

}  // namespace tess::text
