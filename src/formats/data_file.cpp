#include "formats/data_file.h"


#include "formats/line_kind.h"
#include "formats/text_file.h"
#include "formats/wptplus_reader.h"
#include "text/chars.h"
#include "work/ordered_work.h"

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

// Lines a batch holds: enough that handing batches between threads costs
// little, few enough that the batches in flight take little memory.
constexpr std::size_t kBatchLines = 256;

// What the records pass reads from one line before the ordered part: all that
// depends on the line alone.
struct RecordLine {
  bool empty = true;
  LineKind kind = LineKind::Other;
  std::string tag;           // field 1, for the status line
  WptPlusRecordRead record;  // a WP, RP or TP line; its standard part alone for a standard line
};

// The lines of one batch and what was read from them; the room of both is
// reused from batch to batch.
struct RecordBatch {
  std::vector<std::string> lines;
  std::size_t count = 0;
  std::string datum;  // the WPT+ datum set when the batch was filled, which its lines are first read on
  std::vector<RecordLine> read;
  FieldArray f, g;  // room for splitting and for a WPT+ line's standard form

  bool Fill(const NextLine& next) {
    count = 0;
    while (count < kBatchLines) {
      if (count == lines.size()) lines.emplace_back();
      if (!next(lines[count])) break;
      ++count;
    }
    return count > 0;
  }
};

// Any thread: splits, classifies and reads the lines. A WPT+ record is read on
// the datum the batch was filled under, as changed by the datum lines before
// it in the batch; the ordered part reads it again if that was not the datum.
void PrepareRecords(RecordBatch& b, int utcOffset) {
  b.read.resize(b.count);
  std::string datum(RecordDatum(b.datum));
  for (std::size_t i = 0; i < b.count; ++i) {
    RecordLine& r = b.read[i];
    const std::string& line = b.lines[i];
    r.empty = line.empty();
    if (r.empty) continue;
    SplitFields(line, b.f);
    r.tag = b.f[1];
    r.kind = ClassifyLine(b.f);
    if (r.kind == LineKind::WptPlusDatum) {
      ApplyDatumLine(b.f, datum);
    } else if (r.kind == LineKind::WptPlus && !text::EqualsNoCase(r.tag, "RN")) {
      ReadWptPlusLine(b.f, datum, utcOffset, r.record, b.g);
    } else if (r.kind == LineKind::Standard) {
      ReadStandardLine(b.f, utcOffset, r.record.standard);
    }
  }
}

// The calling thread, in the order of the lines: the status line, the window,
// and everything that reads or writes InternalData and the import state.
void FinishRecords(ReadContext& context, ImportWindow& window, WptPlusReadState& wptPlus, DataLineStatus& shown,
                   RecordBatch& b) {
  for (std::size_t i = 0; i < b.count; ++i) {
    RecordLine& r = b.read[i];
    if (r.empty) continue;
    shown.Show(r.tag);
    // The few lines that change what follows are split again here.
    const auto fields = [&]() -> const FieldArray& {
      SplitFields(b.lines[i], b.f);
      return b.f;
    };
    switch (r.kind) {
      case LineKind::DeviceLine: {
        const FieldArray& f = fields();
        if (!f[3].empty()) window.SetDataReceiver(f[2], f[3]);
        window.SelectProtocols();
        break;
      }
      case LineKind::WptPlusDatum: ReadWptPlusDatumLine(wptPlus, fields(), window); break;
      case LineKind::WptPlus:
        if (text::EqualsNoCase(r.tag, "RN") || r.record.datum != RecordDatum(wptPlus.datum)) {
          ReadWptPlusRecord(context, wptPlus, fields());
        } else {
          wptPlus.datum = r.record.datum;
          StoreWptPlusRecord(context, wptPlus, r.record);
        }
        break;
      case LineKind::Standard: StoreStandardRecord(context, r.record.standard); break;
      case LineKind::Skipped:
        // A record whose line is too long to read is one the user loses.
        if (IsRecordTag(r.tag)) context.skipped.Add(SkipReason::TooManyFields);
        break;
      case LineKind::ProgramLine:
      case LineKind::ColumnNames:
      case LineKind::Other: break;
    }
  }
}

// The records pass, on the calling thread and its helpers.
void ReadLines(ReadContext& context, ImportWindow& window, const NextLine& lines, WptPlusReadState& wptPlus) {
  DataLineStatus shown(window, "Setting... ");
  const int utcOffset = context.utcOffset;
  work::RunOrdered<RecordBatch>(
      [&](RecordBatch& b) {
        b.datum = wptPlus.datum;
        return b.Fill(lines);
      },
      [utcOffset](RecordBatch& b) { PrepareRecords(b, utcOffset); },
      [&](RecordBatch& b) { FinishRecords(context, window, wptPlus, shown, b); },
      context.helpers.value_or(work::HelperThreads()));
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
