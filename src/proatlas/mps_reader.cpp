#include "proatlas/mps_reader.h"

#include "proatlas/mps_statement.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"

namespace tess::proatlas {
namespace {

// Whether text, ignoring trailing spaces, ends with ",". Looks only at the
// tail so that joining many lines stays linear.
bool EndsWithComma(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return end > 0 && text[end - 1] == ',';
}

void Join(std::string& pending, std::string_view raw, std::string_view trimmed) {
  if (EndsWithComma(pending)) {
    pending += trimmed;
  } else {
    pending += "\r\n";
    pending += raw;
  }
}

}  // namespace

MpsScriptLines::MpsScriptLines(std::string_view text) {
  lines_ = text::LinesOfText(text, text::LineEnds::CrLfOrCrElseLf);
  has_next_ = lines_(next_);
}

MpsScriptLines::MpsScriptLines(Source lines) : lines_(std::move(lines)) { has_next_ = lines_(next_); }

std::string_view MpsScriptLines::ReadLine() {
  // One line ahead, so that AtEnd knows whether another follows.
  if (!has_next_) {
    line_.clear();
    return line_;
  }
  std::swap(line_, next_);
  has_next_ = lines_(next_);
  return line_;
}

namespace {

// Whether the statement read so far is longer than kMaxStatementBytes as
// program text. Over CP932 bytes the decoded length is worked out only when
// it can matter: decoding never makes a text shorter, nor more than four
// times as long (a lone byte that does not decode becomes a four-byte
// character). Each piece the statement grew by is whole characters, so the
// pieces decode as the whole does.
class StatementLength {
 public:
  explicit StatementLength(bool cp932) : cp932_(cp932) {}

  bool Over(const std::string& pending) {
    if (pending.size() > kMaxStatementBytes) return true;
    if (!cp932_ || pending.size() <= kMaxStatementBytes / 4) return false;
    scratch_.clear();
    text::AppendFromCp932(scratch_, std::string_view(pending).substr(measured_));
    decoded_ += scratch_.size();
    measured_ = pending.size();
    return decoded_ > kMaxStatementBytes;
  }

 private:
  bool cp932_;
  std::size_t measured_ = 0;  // bytes of the statement decoded so far
  std::size_t decoded_ = 0;   // and their length decoded
  std::string scratch_;
};

void ReadStatement(MpsScriptLines& lines, bool cp932, std::string& pending) {
  StatementLength length(cp932);
  pending.clear();
  bool has_pending = false;
  bool overlong = false;  // past kMaxStatementBytes: the rest of it is read and dropped
  while (!lines.AtEnd()) {
    const std::string_view raw = lines.ReadLine();
    const std::string_view line = text::TrimView(raw);
    if (line.empty()) continue;
    const std::string_view t = BlanksTrimmed(line);
    if (t.starts_with("//")) {
      pending.assign(raw);
      return;
    }
    if (!overlong && !has_pending) {
      pending = raw;
      has_pending = true;
    } else if (!overlong) {
      Join(pending, raw, t);
    }
    if (!overlong && length.Over(pending)) {
      overlong = true;
      std::string().swap(pending);
    }
    if (t.find(';') != std::string_view::npos) return;
  }
}

}  // namespace

std::string ReadMpsStatement(MpsScriptLines& lines) {
  std::string statement;
  ReadStatement(lines, false, statement);
  return statement;
}

std::string ReadMpsStatementBytes(MpsScriptLines& lines) {
  std::string statement;
  ReadMpsStatementBytes(lines, statement);
  return statement;
}

void ReadMpsStatementBytes(MpsScriptLines& lines, std::string& statement) { ReadStatement(lines, true, statement); }

void ReadMpsStatement(MpsScriptLines& lines, std::string& statement) { ReadStatement(lines, false, statement); }

}  // namespace tess::proatlas
