#include "proatlas/wpt_command.h"

#include <algorithm>

#include "text/chars.h"
#include "text/cp932_file.h"
#include "text/quoted_field.h"

namespace tess::proatlas {

WptCommandReader::WptCommandReader(std::string_view text) {
  lines_ = text::LinesOfText(text, text::LineEnds::CrLfCrOrLf);
}

WptCommandReader::WptCommandReader(std::span<const std::string> lines, std::size_t column) : held_(lines) {
  if (column != std::string::npos && !held_.empty()) {
    line_ = held_[next_++];
    column_ = column;
    line_open_ = true;
  }
}

bool WptCommandReader::NextLine() {
  if (lines_) {
    std::string line;
    if (!lines_(line)) return false;
    owned_.push_back(std::move(line));  // a deque keeps the lines before it in place
    line_ = owned_.back();
    return true;
  }
  if (next_ == held_.size()) {
    ran_out_ = true;
    return false;
  }
  line_ = held_[next_++];
  return true;
}

bool WptCommandReader::LoadLine() {
  // Empty lines carry no fields.
  while (NextLine()) {
    column_ = 0;
    if (!line_.empty()) {
      line_open_ = true;
      return true;
    }
  }
  return false;
}

std::size_t WptCommandReader::PlainFieldEnd() const {
  // One pass over the field: most are a few characters long.
  for (std::size_t i = column_; i < line_.size(); ++i) {
    if (line_[i] == ',') return i;
    if (line_[i] == '"') return std::string_view::npos;
  }
  return line_.size();
}

void WptCommandReader::StartCommand() {
  unquoted_.clear();
  // The current line stays: the next command may start on it.
  while (owned_.size() > 1) owned_.pop_front();
}

bool WptCommandReader::NextField(std::string_view& field) {
  if (!line_open_ && !LoadLine()) return false;
  // Most fields hold no quote: they end at the next comma and are only trimmed.
  std::size_t end = PlainFieldEnd();
  if (end != std::string_view::npos) {
    field = text::TrimView(line_.substr(column_, end - column_));
  } else {
    end = text::FieldEnd(line_, column_, ",");
    unquoted_.push_back(text::QuotedText(line_.substr(column_, end - column_), false));
    field = unquoted_.back();
  }
  if (end == line_.size()) {
    line_open_ = false;  // the line is used up
  } else {
    column_ = end + 1;  // a comma always promises one more field, perhaps empty
  }
  return true;
}

bool WptCommandReader::NextField(std::string& field) {
  std::string_view view;
  if (!NextField(view)) return false;
  field.assign(view);
  return true;
}

bool WptCommandReader::NextTextField(std::string_view& field) {
  if (!line_open_ && !LoadLine()) return false;
  // A quoted text is one field; an unquoted one runs to the end of the line,
  // commas included, as texts were written before they were quoted.
  bool quoted = false;
  if (PlainFieldEnd() == std::string_view::npos) {
    text::QuotedText(line_.substr(column_, text::FieldEnd(line_, column_, ",") - column_), false, &quoted);
  }
  if (quoted) return NextField(field);
  field = text::TrimView(line_.substr(column_));
  line_open_ = false;
  return true;
}

std::string_view WptCommandReader::RestOfLine() {
  if (!line_open_) return {};
  line_open_ = false;
  return line_.substr(column_);
}

WptCommand ReadWptCommand(WptCommandReader& reader) {
  WptCommand command;
  ReadWptCommand(reader, command);
  return command;
}

void ReadWptCommand(WptCommandReader& reader, WptCommand& command) {
  reader.StartCommand();
  command = {};
  std::string_view word;
  if (!reader.NextField(word)) {
    command.word = kWptEof;
    command.kind = WptWord::Eof;
    return;
  }
  struct Kind {
    std::string_view word;
    WptWord kind;
    std::size_t fields;
    bool endsWithText;  // the last field is a comment or name that may hold commas
  };
  static constexpr Kind kKinds[] = {{"WP", WptWord::WP, 7, true},
                                    {"RP", WptWord::RP, 7, true},
                                    {"RN", WptWord::RN, 2, true},
                                    {"TP", WptWord::TP, 6, false}};
  if (text::EqualsNoCase(word, "Datum")) {
    command.word = "Datum";
    command.kind = WptWord::Datum;
    command.fields[0] = reader.RestOfLine();
    return;
  }
  for (const Kind& kind : kKinds) {
    if (!text::EqualsNoCase(word, kind.word)) continue;
    command.word = kind.word;  // the word as the table spells it
    command.kind = kind.kind;
    for (std::size_t i = 0; i < kind.fields; ++i) {
      const bool text_field = kind.endsWithText && i + 1 == kind.fields;
      if (!(text_field ? reader.NextTextField(command.fields[i]) : reader.NextField(command.fields[i]))) break;
    }
    return;
  }
  // Any other word: its fields are read as commands of their own.
}

std::string FormatWptCommand(std::string_view word, std::initializer_list<std::string_view> fields) {
  std::string line;
  AppendWptCommand(line, word, fields);
  return line;
}

void AppendWptCommand(std::string& out, std::string_view word, std::initializer_list<std::string_view> fields) {
  struct Layout {
    std::string_view word;
    std::initializer_list<std::string_view> separators;
  };
  static const Layout kLayouts[] = {
      {"Datum", {","}},
      {"WP", {",", ",", ", ", ", ", ",", ",", ","}},
      {"RN", {",", ","}},
      {"RP", {",", ",", ", ", ", ", ",", ",", ","}},
      {"TP", {",", ", ", ", ", ",", ",", ","}},
  };
  for (const Layout& layout : kLayouts) {
    if (layout.word != word) continue;
    out += word;
    auto field = fields.begin();
    for (std::string_view separator : layout.separators) {
      out += separator;
      if (field != fields.end()) out += *field++;
    }
    return;
  }
}

}  // namespace tess::proatlas
