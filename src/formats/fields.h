// Fields of one text line: splitting on TAB and comma, joining, and the
// =".." quoting of text columns.
#pragma once

#include <forward_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::formats {

class FieldViews;

// The fields of one line, numbered 1 .. kMaxFields (position 0 is never used).
// A position beyond the fields of the line reads as the empty text.
class FieldArray {
 public:
  static constexpr int kMaxFields = 256;

  const std::string& operator[](int position) const;
  // Sets field `position` (1 .. kMaxFields); a position outside that range is ignored.
  void Set(int position, std::string text);
  // No fields (the room of the texts stays for the next ones).
  void Clear() {
    count_ = 0;
    tooMany_ = false;
  }
  // The highest position that holds a field.
  int Count() const { return count_; }
  // True when the line had more than kMaxFields fields: the readers skip such a line.
  bool TooMany() const { return tooMany_; }
  void MarkTooMany() { tooMany_ = true; }

 private:
  friend void SplitFields(std::string_view line, FieldArray& fields);

  // fields_[0] is position 1; the texts past count_ are kept only for their
  // room, so that the fields of the next line split into them need no allocation.
  std::vector<std::string> fields_;
  int count_ = 0;
  bool tooMany_ = false;
};

// The fields of one line as views into it, numbered as a FieldArray's: for a
// reader that only reads them, so that no field is copied. The line (or the
// FieldArray viewed) must outlive the views.
class FieldViews {
 public:
  FieldViews() = default;
  explicit FieldViews(const FieldArray& fields);

  // The empty text beyond the fields of the line.
  std::string_view operator[](int position) const {
    if (position < 1 || position > Count()) return {};
    return views_[static_cast<std::size_t>(position - 1)];
  }
  int Count() const { return static_cast<int>(views_.size()); }
  bool TooMany() const { return tooMany_; }

 private:
  friend void SplitFields(std::string_view line, FieldViews& fields);

  std::vector<std::string_view> views_;  // its room stays for the next line
  bool tooMany_ = false;
};

// Splits on every TAB and comma; each field loses leading and trailing spaces.
// Consecutive separators give empty fields. A field that opens with a double
// quote, or with =" as the standard format's text columns do, runs to its
// closing quote: TABs and commas inside it belong to it. The fields are kept
// as written, quotes included.
FieldArray SplitFields(std::string_view line);
// The same into fields, which it replaces: a reader splitting line after line
// reuses the room of the fields before.
void SplitFields(std::string_view line, FieldArray& fields);
// The same as views into line.
void SplitFields(std::string_view line, FieldViews& fields);

// item when line is empty, otherwise line + TAB + item.
std::string JoinTab(std::string_view line, std::string_view item);
// item when line is empty, otherwise line + "," + item.
std::string JoinComma(std::string_view line, std::string_view item);

// Appending forms of the two joins, for writers that build a line field by field
// without copying the growing text.
void AppendTab(std::string& line, std::string_view item);
void AppendComma(std::string& line, std::string_view item);

// text as the content of one written plain (unquoted) field: every TAB and
// comma becomes a space. The readers split on both, so a plain column holding
// one (a symbol name such as "Geographic place name, land") would shift every
// later column of its line. Text columns are quoted instead (QuoteField).
std::string SingleField(std::string_view text);
// Appends SingleField(text) to line.
void AppendSingleField(std::string& line, std::string_view text);

// =" + text with every double quote doubled + ": TABs, commas, quotes and
// equals signs inside read back unchanged, and a spreadsheet shows the text.
std::string QuoteField(std::string_view text);
// Appends QuoteField(text) to line.
void AppendQuotedField(std::string& line, std::string_view text);

// The two forms written into room at out, for a writer that makes room for a
// whole line at once: each takes at most its Room (a quoted text whose every
// character is a quote doubles) and returns where it ends.
inline std::size_t SingleFieldRoom(std::string_view text) { return text.size(); }
inline std::size_t QuotedFieldRoom(std::string_view text) { return 2 * text.size() + 3; }
char* PutSingleField(char* out, std::string_view text);
char* PutQuotedField(char* out, std::string_view text);
// The text of a field: for ="..." or "..." what stands between the quotes,
// doubled quotes made single; any other field without any double quote or
// equals sign, wherever they stand (as earlier versions read every field).
std::string UnquoteField(std::string_view text);
// UnquoteField(text) as a view into text where it is one: text itself when it
// holds no double quote or equals sign (as nearly every field does), what
// stands between the quotes of a plain quoted text; nullopt where quotes must
// be undone or dropped, which only UnquoteField does.
std::optional<std::string_view> UnquotedInPlace(std::string_view text);
// Whether text holds a double quote or an equals sign: a field that holds
// neither reads as it stands, however it is unquoted.
bool HoldsQuoting(std::string_view text);

// Texts a reader made of a line's fields, kept while it reads views of them:
// each stays where it is as more are added.
class HeldTexts {
 public:
  std::string_view Hold(std::string text) { return texts_.emplace_front(std::move(text)); }

 private:
  std::forward_list<std::string> texts_;
};
// UnquoteField(text) as a view: into text where UnquotedInPlace gives one,
// otherwise into the copy that held keeps.
std::string_view UnquotedView(std::string_view text, HeldTexts& held);

}  // namespace tess::formats
