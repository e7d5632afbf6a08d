// Clipboard text as the paste command reads it: the line ends made CR LF, the
// lines recognised by the twelve rules, and the map block taken apart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/import_text.h"

using namespace tess::app;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string text = NormalizeLineEnds(input);
  // Every CR is followed by LF and every LF preceded by CR.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) std::abort();
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) std::abort();
  }
  // Text whose line ends are all CR LF keeps them, once a last character follows.
  if (NormalizeLineEnds(text + "x") != text + "x") std::abort();

  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  const std::string kind = DetectTextFormat(lines);
  if (!kind.empty() && kind != kKindStandard && kind != kKindWptPlus && kind != kKindMps && kind != kKindMapBlock)
    std::abort();
  if (lines.size() >= 2) {
    if (auto corners = ParseMapBlock(lines[0], lines[1]); corners && corners->size() != 4) std::abort();
  }
  const PathParts parts = SplitPath(input);
  if (parts.folder + parts.name != input) std::abort();
  return 0;
}
