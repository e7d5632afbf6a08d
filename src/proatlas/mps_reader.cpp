#include "proatlas/mps_reader.h"

#include "proatlas/mps_statement.h"
#include "text/chars.h"

namespace tess::proatlas {
namespace {

// Whether text, ignoring trailing spaces, ends with ",". Looks only at the
// tail so that joining many lines stays linear.
bool EndsWithComma(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return end > 0 && text[end - 1] == ',';
}

void Join(std::string& pending, std::string_view raw, const std::string& trimmed) {
  if (EndsWithComma(pending)) {
    pending += trimmed;
  } else {
    pending += "\r\n";
    pending += raw;
  }
}

}  // namespace

std::string_view MpsScriptLines::ReadLine() {
  const std::size_t cr = text_.find('\r', pos_);
  std::string_view line;
  if (cr == std::string_view::npos) {
    line = text_.substr(pos_);
    pos_ = text_.size();
  } else {
    line = text_.substr(pos_, cr - pos_);
    pos_ = cr + 1;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }
  return line;
}

std::string ReadMpsStatement(MpsScriptLines& lines) {
  std::string pending;
  bool has_pending = false;
  while (!lines.AtEnd()) {
    const std::string_view raw = lines.ReadLine();
    const std::string line = text::Trim(raw);
    if (line.empty()) continue;
    const std::string t = TrimBlanks(line);
    if (t.starts_with("//")) return std::string(raw);
    if (!has_pending) {
      pending = std::string(raw);
      has_pending = true;
    } else {
      Join(pending, raw, t);
    }
    if (t.find(';') != std::string::npos) return pending;
  }
  return pending;
}

}  // namespace tess::proatlas
