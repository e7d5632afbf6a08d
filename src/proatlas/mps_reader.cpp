#include "proatlas/mps_reader.h"

#include "proatlas/mps_statement.h"
#include "text/chars.h"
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

std::string ReadMpsStatement(MpsScriptLines& lines) {
  std::string pending;
  bool has_pending = false;
  bool overlong = false;  // past kMaxStatementBytes: the rest of it is read and dropped
  while (!lines.AtEnd()) {
    const std::string_view raw = lines.ReadLine();
    const std::string_view line = text::TrimView(raw);
    if (line.empty()) continue;
    const std::string_view t = BlanksTrimmed(line);
    if (t.starts_with("//")) return std::string(raw);
    if (!overlong && !has_pending) {
      pending = raw;
      has_pending = true;
    } else if (!overlong) {
      Join(pending, raw, t);
    }
    if (pending.size() > kMaxStatementBytes) {
      overlong = true;
      std::string().swap(pending);
    }
    if (t.find(';') != std::string_view::npos) return pending;
  }
  return pending;
}

}  // namespace tess::proatlas
