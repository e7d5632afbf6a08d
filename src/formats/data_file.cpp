#include "formats/data_file.h"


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
std::string_view FirstField(std::string_view line) {
  return text::TrimView(line.substr(0, line.find_first_of(",\t")));
}

bool HoldsWptPlusRecords(const NextLine& next) {
  for (std::string line; next(line);) {
    const std::string_view tag = FirstField(line);
    if (tag.size() != 2) continue;  // every WPT+ record tag has two letters
    if (ClassifyLine(SplitFields(line)) == LineKind::WptPlus) return true;
  }
  return false;
}

NextLine LinesOf(TextLineReader& reader) {
  return [&reader](std::string& line) { return reader.Next(line); };
}

void ReadLines(ReadContext& context, ImportWindow& window, const NextLine& lines, WptPlusReadState& wptPlus) {
  ForEachDataLine(lines, window, "Setting... ", [&](const FieldArray& f) {
    switch (ClassifyLine(f)) {
      case LineKind::DeviceLine:
        if (!f[3].empty()) window.SetDataReceiver(f[2], f[3]);
        window.SelectProtocols();
        break;
      case LineKind::WptPlusDatum: ReadWptPlusDatumLine(wptPlus, f, window); break;
      case LineKind::WptPlus: ReadWptPlusRecord(context, wptPlus, f); break;
      case LineKind::Standard: ReadStandardRecord(context, f); break;
      case LineKind::Skipped:
        // A record whose line is too long to read is one the user loses.
        if (IsRecordTag(f[1])) context.skipped.Add(SkipReason::TooManyFields);
        break;
      case LineKind::ProgramLine:
      case LineKind::ColumnNames:
      case LineKind::Other: break;
    }
  });
}

}  // namespace

void ReadDataLines(ReadContext& context, ImportWindow& window, const std::vector<std::string>& lines,
                   bool prescan) {
  WptPlusReadState wptPlus;
  if (prescan) wptPlus.counts = WptPlusPrescan(lines, window);
  ReadLines(context, window, LinesOf(lines), wptPlus);
}

ReadResult ReadDataFile(ReadContext& context, ImportWindow& window, const std::string& path) {
  // The file is read line by line, once for each pass, so that a large file is
  // never held whole: the search for WPT+ lines, the pre-scan, the records.
  TextLineReader first(path);
  if (!first.IsOpen()) return ReadResult::CannotOpen;
  WptPlusReadState wptPlus;
  // Without the counts a WPT+ file's routes and segments would get no points,
  // so the pre-scan runs for WPT+ lines whatever the file is named.
  if (EndsInTxt(path)) {
    wptPlus.counts = WptPlusPrescan(LinesOf(first), window);
  } else if (HoldsWptPlusRecords(LinesOf(first))) {
    TextLineReader again(path);
    wptPlus.counts = WptPlusPrescan(LinesOf(again), window);
    if (again.Failed()) return ReadResult::CannotOpen;
  }
  // Nothing is changed before the records pass, so a failed read so far is a
  // file that could not be read.
  if (first.Failed()) return ReadResult::CannotOpen;
  TextLineReader records(path);
  ReadLines(context, window, LinesOf(records), wptPlus);
  context.skipped.Add(SkipReason::LineTooLong, static_cast<long>(records.SkippedLines()));
  return ReadResult::Read;
}

}  // namespace tess::formats
