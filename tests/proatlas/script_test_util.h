// Helpers of the conversion tests: a fixed clock, statements of a script, a
// private folder for files.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "proatlas/mps_reader.h"
#include "proatlas/mps_statement.h"

namespace proatlas_test {

using namespace std::chrono_literals;

// 2026/12/18 13:45:00, the "now" of every test.
inline std::chrono::local_seconds FixedNow() {
  return std::chrono::local_days{2026y / 12 / 18} + 13h + 45min;
}

// The statements of a script as written, one entry each: lines that begin
// with four TABs continue the statement before them.
inline std::vector<std::string> WrittenStatements(const std::string& script) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < script.size()) {
    std::size_t end = script.find("\r\n", pos);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(pos, end - pos);
    pos = end + 2;
    if (!out.empty() && (line.starts_with("\t\t\t\t") || (line.starts_with("\t") && !line.starts_with("\t\t")))) {
      out.back() += "\r\n" + line;
    } else {
      out.push_back(std::move(line));
    }
  }
  return out;
}

// A block statement as the writer lays it out: name="value" pairs, the first
// on the kind's line, the others on lines of four TABs.
inline std::string Block(const std::string& kind,
                         const std::vector<std::pair<std::string, std::string>>& attributes) {
  std::string out = "\t\t" + kind + "\t";
  bool first = true;
  for (const auto& [name, value] : attributes) {
    if (!first) out += "\r\n\t\t\t\t";
    out += name + "=\"" + value + "\"";
    first = false;
  }
  return out + ";";
}

// The point and line statements of a script, parsed.
inline std::vector<tess::proatlas::MpsStatement> Objects(const std::string& script) {
  tess::proatlas::MpsScriptLines lines(script);
  std::vector<tess::proatlas::MpsStatement> out;
  while (!lines.AtEnd()) {
    tess::proatlas::MpsStatement st;
    tess::proatlas::ParseMpsStatement(tess::proatlas::ReadMpsStatement(lines), st);
    if (st.kind == "point" || st.kind == "line") out.push_back(st);
  }
  return out;
}

// The lines of a text that ends each line in CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return out;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "proatlas-test-XXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace proatlas_test
