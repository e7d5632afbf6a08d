#include "formats/fields.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

// The end of the field at start. Only a field that opens with a quote or an
// equals sign can be quoted text; every other one ends at the next separator.
std::size_t FieldEnd(std::string_view line, std::size_t start) {
  std::size_t i = start;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && (line[i] == '"' || line[i] == '=')) return text::FieldEnd(line, start, kSeparators);
  for (; i < line.size(); ++i) {
    if (line[i] == ',' || line[i] == '\t') return i;
  }
  return line.size();
}

}  // namespace

const std::string& FieldArray::operator[](int position) const {
  if (position < 1 || position > Count()) return kNoField;
  return fields_[static_cast<std::size_t>(position - 1)];
}

void FieldArray::Set(int position, std::string text) {
  if (position < 1 || position > kMaxFields) return;
  if (position > count_) {
    if (static_cast<std::size_t>(position) > fields_.size()) fields_.resize(static_cast<std::size_t>(position));
    for (int i = count_; i < position - 1; ++i) fields_[static_cast<std::size_t>(i)].clear();
    count_ = position;
  }
  fields_[static_cast<std::size_t>(position - 1)] = std::move(text);
}

FieldArray SplitFields(std::string_view line) {
  FieldArray fields;
  SplitFields(line, fields);
  return fields;
}

namespace {

// The one walk of both splits: each field of line in turn, trimmed, handed to
// add. Returns true when the line had more than FieldArray::kMaxFields fields.
template <typename Add>
bool EachField(std::string_view line, Add add) {
  int count = 0;
  // The line ends with an implied comma, so the last field is always taken.
  for (std::size_t start = 0; start <= line.size();) {
    const std::size_t end = FieldEnd(line, start);
    if (count == FieldArray::kMaxFields) return true;
    ++count;
    add(text::TrimView(line.substr(start, end - start)));
    start = end + 1;
  }
  return false;
}

}  // namespace

void SplitFields(std::string_view line, FieldArray& fields) {
  fields.Clear();
  const bool tooMany = EachField(line, [&fields](std::string_view text) {
    const auto at = static_cast<std::size_t>(fields.count_++);
    if (at == fields.fields_.size()) fields.fields_.emplace_back();
    // clear and append: the general assign also guards against a source inside the string.
    std::string& field = fields.fields_[at];
    field.clear();
    field.append(text);
  });
  if (tooMany) fields.MarkTooMany();
}

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

// The top bit of each byte of word that is c, and no other bit.
std::uint64_t BytesOf(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kEachByte * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// EachField of a line in which no field can be quoted text, the separators
// found eight bytes at a time; false, with nothing split, when the line holds
// a double quote or an equals sign anywhere.
bool SplitPlain(std::string_view line, std::vector<std::string_view>& views, bool& tooMany) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const char* p = line.data();
  const std::size_t n = line.size();
  std::size_t start = 0;
  tooMany = false;
  // Most lines hold no blank at all, and then no field needs trimming.
  const bool blanks = n > 0 && std::memchr(p, ' ', n) != nullptr;
  // Ends the field at start; false when the line has one field too many.
  const auto take = [&](std::size_t end) {
    if (views.size() == static_cast<std::size_t>(FieldArray::kMaxFields)) return false;
    const std::string_view field(p + start, end - start);
    views.push_back(blanks ? text::TrimView(field) : field);
    start = end + 1;
    return true;
  };
  std::size_t i = 0;
  bool more = true;
  for (; more && i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if ((BytesOf(word, '"') | BytesOf(word, '=')) != 0) return false;
    for (std::uint64_t at = BytesOf(word, ',') | BytesOf(word, '\t'); more && at != 0; at &= at - 1) {
      more = take(i + static_cast<std::size_t>(std::countr_zero(at) >> 3));
    }
  }
  for (; more && i < n; ++i) {
    const char c = p[i];
    if (c == '"' || c == '=') return false;
    if (c == ',' || c == '\t') more = take(i);
  }
  // What follows a field too many is never read, as in the general walk.
  tooMany = !more || !take(n);
  return true;
}

}  // namespace

void SplitFields(std::string_view line, FieldViews& fields) {
  fields.views_.clear();
  if (SplitPlain(line, fields.views_, fields.tooMany_)) return;
  fields.views_.clear();
  fields.tooMany_ = EachField(line, [&fields](std::string_view text) { fields.views_.push_back(text); });
}

FieldViews::FieldViews(const FieldArray& fields) : tooMany_(fields.TooMany()) {
  views_.reserve(static_cast<std::size_t>(fields.Count()));
  for (int i = 1; i <= fields.Count(); ++i) views_.emplace_back(fields[i]);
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

char* PutSingleField(char* out, std::string_view text) {
  for (const char c : text) *out++ = c == ',' || c == '\t' ? ' ' : c;
  return out;
}

void AppendSingleField(std::string& line, std::string_view text) {
  const std::size_t start = line.size();
  line.resize(start + SingleFieldRoom(text));
  PutSingleField(line.data() + start, text);
}

std::string SingleField(std::string_view text) {
  std::string single;
  AppendSingleField(single, text);
  return single;
}

char* PutQuotedField(char* out, std::string_view text) {
  *out++ = '=';
  *out++ = '"';
  for (const char c : text) {
    if (c == '"') *out++ = '"';
    *out++ = c;
  }
  *out++ = '"';
  return out;
}

void AppendQuotedField(std::string& line, std::string_view text) {
  const std::size_t start = line.size();
  line.resize(start + QuotedFieldRoom(text));
  const char* end = PutQuotedField(line.data() + start, text);
  line.resize(static_cast<std::size_t>(end - line.data()));
}

std::string QuoteField(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 3);
  AppendQuotedField(quoted, text);
  return quoted;
}

// Fields are short: one walk for either character beats two calls of a search.
bool HoldsQuoting(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '='; });
}

std::optional<std::string_view> UnquotedInPlace(std::string_view text) {
  if (!HoldsQuoting(text)) return text;
  return text::PlainQuotedView(text, true);
}

std::string_view UnquotedView(std::string_view text, HeldTexts& held) {
  if (const std::optional<std::string_view> inPlace = UnquotedInPlace(text)) return *inPlace;
  return held.Hold(UnquoteField(text));
}

std::string UnquoteField(std::string_view text) {
  if (!HoldsQuoting(text)) return std::string(text);
  bool quoted = false;
  std::string content = text::QuotedText(text, true, &quoted);
  if (quoted) return content;
  // Fields that are no quoted text lose every quote and equals sign, as
  // earlier versions read them.
  std::string plain(text);
  std::erase_if(plain, [](char c) { return c == '"' || c == '='; });
  return plain;
}

}  // namespace tess::formats
