#include "formats/data_file.h"

#include <algorithm>

#include "formats/line_kind.h"
#include "formats/text_file.h"
#include "formats/wptplus_reader.h"
#include "text/chars.h"

namespace tess::formats {

namespace {

bool EndsInTxt(const std::string& path) {
  const std::string p = text::UpperCase(text::Trim(path));
  return p.size() >= 3 && p.compare(p.size() - 3, 3, "TXT") == 0;
}

// The first field of a line, without splitting the rest of it.
std::string FirstField(std::string_view line) { return text::Trim(line.substr(0, line.find_first_of(",\t"))); }

bool HoldsWptPlusRecords(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    const std::string tag = FirstField(line);
    if (tag.size() != 2) return false;  // every WPT+ record tag has two letters
    return ClassifyLine(SplitFields(line)) == LineKind::WptPlus;
  });
}

}  // namespace

void ReadDataLines(ReadContext& context, ImportWindow& window, const std::vector<std::string>& lines,
                   bool prescan) {
  WptPlusReadState wptPlus;
  if (prescan) wptPlus.counts = WptPlusPrescan(lines, window);
  ForEachDataLine(lines, window, "Setting... ", [&](const FieldArray& f) {
    switch (ClassifyLine(f)) {
      case LineKind::DeviceLine:
        if (!f[3].empty()) window.SetDeviceLine(f[3]);
        window.SelectProtocols();
        break;
      case LineKind::WptPlusDatum: ReadWptPlusDatumLine(wptPlus, f, window); break;
      case LineKind::WptPlus: ReadWptPlusRecord(context, wptPlus, f); break;
      case LineKind::Standard: ReadStandardRecord(context, f); break;
      case LineKind::Skipped:
      case LineKind::ProgramLine:
      case LineKind::ColumnNames:
      case LineKind::Other: break;
    }
  });
}

ReadResult ReadDataFile(ReadContext& context, ImportWindow& window, const std::string& path) {
  const auto lines = ReadTextLines(path);
  if (!lines) return ReadResult::CannotOpen;
  // Without the counts a WPT+ file's routes and segments would get no points,
  // so the pre-scan runs for WPT+ lines whatever the file is named.
  ReadDataLines(context, window, *lines, EndsInTxt(path) || HoldsWptPlusRecords(*lines));
  return ReadResult::Read;
}

}  // namespace tess::formats
