#include "formats/data_file.h"

#include <functional>

#include "formats/line_batch.h"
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

// The lines' bytes, taken as they stand: comma, TAB and space are never the
// trail of a CP932 character, and a field that decodes to two bytes is two
// bytes before it too, so only lines whose first field is two bytes long are
// decoded and split.
bool HoldsWptPlusRecords(TextLineReader& bytes) {
  std::string decoded;
  FieldViews f;
  for (std::string line; bytes.Next(line);) {
    if (FirstField(line).size() != 2) continue;  // every WPT+ record tag has two letters
    SplitFields(DecodeLine(line, bytes.Utf8(), decoded), f);
    if (ClassifyLine(f) == LineKind::WptPlus) return true;
  }
  return false;
}

// What the records pass reads from one line before the ordered part: all that
// depends on the line alone.
struct RecordLine : SplitLine {
  LineKind kind = LineKind::Other;
  WptPlusRecordRead record;  // a WP, RP or TP line; its standard part alone for a standard line
};

// The lines of one batch and what was read from them.
struct RecordBatch : LineBatch {
  bool first = false;  // the pass's first batch
  std::string datum;  // the WPT+ datum set when the batch was filled, which its lines are first read on
  std::vector<RecordLine> read;
  FieldViews f;      // room for splitting a line to read it
  FieldArray whole;  // and for the few lines split again to store them
};

// Any thread: splits, classifies and reads the lines. A WPT+ record is read on
// the datum the batch was filled under, as changed by the datum lines before
// it in the batch; the ordered part reads it again if that was not the datum.
void PrepareRecords(RecordBatch& b, int utcOffset) {
  std::string datum(RecordDatum(b.datum));
  b.SplitEach(b.read, b.f, [&](RecordLine& r, const FieldViews& f) {
    r.kind = ClassifyLine(f);
    if (r.kind == LineKind::WptPlusDatum) {
      ApplyDatumLine(f, datum);
    } else if (r.kind == LineKind::WptPlus && !text::EqualsNoCase(r.tag, "RN")) {
      ReadWptPlusLine(f, datum, utcOffset, r.record);
    } else if (r.kind == LineKind::Standard) {
      ReadStandardLine(f, utcOffset, r.record.standard);
    }
  });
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
      SplitFields(b.Line(i), b.whole);
      return b.whole;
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

// Work a pass does once before it stores anything: read, on whichever thread
// prepares the first batch, may touch only what nothing else touches
// meanwhile; decide, on the calling thread before the first line is stored
// (or after the pass when the file gave no line), may end the pass by throwing.
struct FirstWork {
  std::function<void()> read = [] {};
  std::function<void()> decide = [] {};
};

// The file could not be read before the records pass stored anything.
struct Unreadable {};

// The records pass, on the calling thread and its helpers.
void ReadLines(ReadContext& context, ImportWindow& window, const LineSource& lines, WptPlusReadState& wptPlus,
               unsigned helpers, const FirstWork& first = {}) {
  DataLineStatus shown(window, "Setting... ");
  const int utcOffset = context.utcOffset;
  bool filledAny = false, decided = false;
  work::RunOrdered<RecordBatch>(
      [&](RecordBatch& b) {
        b.datum = wptPlus.datum;
        b.first = !filledAny;
        filledAny = true;
        return b.Fill(lines);
      },
      [&first, utcOffset](RecordBatch& b) {
        if (b.first) first.read();
        PrepareRecords(b, utcOffset);
      },
      [&](RecordBatch& b) {
        if (b.first) {
          first.decide();
          decided = true;
        }
        FinishRecords(context, window, wptPlus, shown, b);
      },
      helpers);
  if (!decided) {
    first.read();
    first.decide();
  }
}

}  // namespace

void ReadDataLines(ReadContext& context, ImportWindow& window, const std::vector<std::string>& lines,
                   bool prescan) {
  WptPlusReadState wptPlus;
  if (prescan) wptPlus.counts = WptPlusPrescan(lines, window);
  ReadLines(context, window, LineSource(LinesOf(lines)), wptPlus, context.helpers.value_or(work::HelperThreads()));
}

ReadResult ReadDataFile(ReadContext& context, ImportWindow& window, const std::string& path) {
  // The file is read line by line, once for each pass, so that a large file is
  // never held whole: the search for WPT+ lines, the pre-scan, the records.
  // Each pass cuts the bytes into lines; the threads that read them decode them.
  const auto bytes = [&path] { return TextLineReader(path, text::Cp932LineReader::kPieceSize, text::CutLines::Bytes); };
  const unsigned helpers = context.helpers.value_or(work::HelperThreads());
  TextLineReader first = bytes();
  if (!first.IsOpen()) return ReadResult::CannotOpen;
  WptPlusReadState wptPlus;
  FirstWork work;
  bool holds = false;  // written by work.read, read by work.decide after it
  if (EndsInTxt(path)) {
    // Without the counts a WPT+ file's routes and segments would get no points.
    wptPlus.counts = WptPlusPrescan(LineSource(first), window, helpers);
    if (first.Failed()) return ReadResult::CannotOpen;
  } else {
    // The pre-scan runs for WPT+ lines whatever the file is named. The search
    // for them runs beside the first lines being read; nothing is stored until
    // it is done, so a file that fails it is one that could not be read.
    work.read = [&first, &holds] { holds = HoldsWptPlusRecords(first); };
    work.decide = [&] {
      if (holds) {
        TextLineReader again = bytes();
        wptPlus.counts = WptPlusPrescan(LineSource(again), window, helpers);
        if (again.Failed()) throw Unreadable{};
      }
      if (first.Failed()) throw Unreadable{};
    };
  }
  TextLineReader records = bytes();
  try {
    ReadLines(context, window, LineSource(records), wptPlus, helpers, work);
  } catch (const Unreadable&) {
    return ReadResult::CannotOpen;
  }
  context.skipped.Add(SkipReason::LineTooLong, static_cast<long>(records.SkippedLines()));
  return ReadResult::Read;
}

}  // namespace tess::formats
