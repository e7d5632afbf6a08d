#include "formats/fields.h"

#include "text/chars.h"
#include "text/quoted_field.h"

namespace tess::formats {

namespace {

const std::string kNoField;
constexpr std::string_view kSeparators = ",\t";

void Append(std::string& line, char separator, std::string_view item) {
  if (!line.empty()) line += separator;
  line += item;
}

}  // namespace

const std::string& FieldArray::operator[](int position) const {
  if (position < 1 || position > Count()) return kNoField;
  return fields_[static_cast<std::size_t>(position - 1)];
}

void FieldArray::Set(int position, std::string text) {
  if (position < 1 || position > kMaxFields) return;
  if (position > Count()) fields_.resize(static_cast<std::size_t>(position));
  fields_[static_cast<std::size_t>(position - 1)] = std::move(text);
}

FieldArray SplitFields(std::string_view line) {
  FieldArray fields;
  int position = 0;
  // The line ends with an implied comma, so the last field is always taken.
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = text::FieldEnd(line, start, kSeparators);
    ++position;
    if (position > FieldArray::kMaxFields) {
      fields.MarkTooMany();
      break;
    }
    fields.Set(position, text::Trim(line.substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

std::string JoinTab(std::string_view line, std::string_view item) {
  std::string joined(line);
  AppendTab(joined, item);
  return joined;
}

std::string JoinComma(std::string_view line, std::string_view item) {
  std::string joined(line);
  AppendComma(joined, item);
  return joined;
}

void AppendTab(std::string& line, std::string_view item) { Append(line, '\t', item); }
void AppendComma(std::string& line, std::string_view item) { Append(line, ',', item); }

std::string SingleField(std::string_view text) {
  std::string single(text);
  for (char& c : single) {
    if (c == ',' || c == '\t') c = ' ';
  }
  return single;
}

std::string QuoteField(std::string_view text) {
  std::string quoted = "=\"";
  quoted.reserve(text.size() + 3);
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string UnquoteField(std::string_view text) {
  bool quoted = false;
  std::string content = text::QuotedText(text, true, &quoted);
  if (quoted) return content;
  // Fields that are no quoted text lose every quote and equals sign, as
  // earlier versions read them.
  std::erase_if(content, [](char c) { return c == '"' || c == '='; });
  return content;
}

}  // namespace tess::formats
