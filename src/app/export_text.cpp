// Assembly of the export text: which records are written in which order, the
// header block of the standard format, the datum line of WPT+, and the way
// through two temporary files that makes an MPS script.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/messages.h"
#include "app/program.h"
#include "app/remove_on_exit.h"
#include "app/tessaloran_main.h"
#include "formats/fields.h"
#include "formats/gpx_writer.h"
#include "formats/standard_columns.h"
#include "formats/standard_writer.h"
#include "formats/text_file.h"
#include "formats/wptplus_writer.h"
#include "text/cp932_file.h"
#include "work/ordered_work.h"

namespace tess::app {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string WithoutLastLineEnd(std::string text) {
  if (text.ends_with(kLineEnd)) text.resize(text.size() - kLineEnd.size());
  return text;
}

// The text of a script file with every line followed by CR LF, its lines as
// the script reader sees them: a line ends at CR LF or a lone CR, and a lone
// LF (the break after every fifth pair of a route or track) stays inside it.
std::optional<std::string> ReadScriptText(const std::filesystem::path& path) {
  // Read line by line: neither the file's bytes nor a second copy of its text are held.
  text::Cp932LineReader lines(path.string(), text::LineEnds::CrLfOrCr, text::TextBytes::Cp932);
  if (!lines.IsOpen()) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  std::string out;
  if (!ec) out.reserve(static_cast<std::size_t>(size) + static_cast<std::size_t>(size) / 32 + 2);
  for (std::string line; lines.Next(line);) {
    out += line;
    out += kLineEnd;
  }
  if (lines.Failed()) return std::nullopt;
  return out;
}

// Whether ReadScriptText gives the script the conversion just encoded into
// its file back as it stands, without decoding the file again. It does when
// every character decodes to itself and the lines are cut as the text holds
// them: the script's characters are those the conversion decoded from the
// WPT+ file, its own ASCII and the full-width quote, each of which CP932
// encodes to bytes that decode back to it, except the stand-ins of bytes that
// did not decode (U+F0000 and up, the only four-byte characters), which the
// bytes around them may pair differently; every line ends in CR LF, with no
// lone CR; and no line is too long for the reader, whose limit its bytes
// (never more than its UTF-8 bytes) stay within.
bool ReadsBackAsWritten(std::string_view script) {
  unsigned char fourByte = 0;  // any lead byte of a four-byte character, without a branch per byte
  for (const char c : script) fourByte |= static_cast<unsigned char>(static_cast<unsigned char>(c) >= 0xF0);
  if (fourByte != 0 || !script.ends_with(kLineEnd)) return false;
  for (std::size_t from = 0; from < script.size();) {
    const std::size_t cr = script.find('\r', from);
    if (cr == std::string_view::npos || cr + 1 >= script.size() || script[cr + 1] != '\n') return false;
    if (cr - from + kLineEnd.size() > text::kMaxLineBytes) return false;
    from = cr + kLineEnd.size();
  }
  return true;
}

// The text ReadScriptText gives for the script file the conversion wrote
// from script: script itself when it reads back as written and the file is
// there to be read; otherwise the file is read.
std::optional<std::string> WrittenScriptText(const std::filesystem::path& path, std::string script) {
  if (!ReadsBackAsWritten(script)) return ReadScriptText(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary).is_open())
    return std::nullopt;
  return script;
}

// An export's text is handed on whenever it has grown this large.
constexpr std::size_t kDrainAt = 256 * 1024;
// Records a batch of lines holds: enough that handing it between threads
// costs next to nothing, few enough that the batches in flight (up to eight
// of about 100 KiB of lines) add little to the peak memory.
constexpr std::size_t kBatchRecords = 256;

// A batch of GPX records: the records as the walk gave them, then the
// elements of their points, printed on whichever thread prepares the batch.
// The writer places them in order, with the rte and trk around them.
struct GpxBatch {
  std::vector<ExportRecord> records;
  std::string text;               // the points' elements, one after another
  std::vector<std::size_t> ends;  // where each record's element ends (a header has none)
  std::unique_ptr<formats::GpxPointPrinter> printer;  // one thread at a time prints with it

  void Prepare(const formats::WriteContext& context, const formats::gpx::SymbolLookup& symbols) {
    if (!printer) printer = std::make_unique<formats::GpxPointPrinter>(context, symbols);
    text.clear();
    ends.clear();
    for (const ExportRecord& r : records) {
      printer->Print(r.tag, r.index1, r.index2, text);
      ends.push_back(text.size());
    }
  }

  void WriteTo(formats::GpxWriter& gpx) const {
    std::size_t from = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ExportRecord& r = records[i];
      gpx.Add(r.tag, r.index1, r.index2, std::string_view(text).substr(from, ends[i] - from));
      from = ends[i];
    }
  }
};

// A batch of export lines: the records as the walk gave them, each with the
// notation and datum read for its line, then the lines made of them.
struct LineBatch {
  struct Settings {
    std::string notation, datum;
  };
  struct Record {
    ExportRecord record;
    std::size_t settings = 0;  // in settings
  };
  std::vector<Record> records;
  std::vector<Settings> settings;  // one for each run of lines that share them
  std::string text;                // the lines, each with its line end
  std::vector<std::size_t> ends;   // where each line of text ends
  // The writer of the batch's format, made by its first prepare of the run.
  std::optional<formats::StandardLineWriter> standard;
  std::optional<formats::WptPlusLineWriter> wptPlusLines;

  void Clear() {
    records.clear();
    settings.clear();
  }

  // Adds r with the settings s of its line; unless changed, they are those of the record before.
  void Add(const ExportRecord& r, const Settings& s, bool changed) {
    if (settings.empty() || changed) settings.push_back(s);
    records.push_back({r, settings.size() - 1});
  }

  void Prepare(const formats::WriteContext& context, bool wptPlus, const formats::DateTime& stamp) {
    text.clear();
    ends.clear();
    if (wptPlus && !wptPlusLines) wptPlusLines.emplace(context, stamp);
    if (!wptPlus && !standard) standard.emplace(context);
    for (const Record& r : records) {
      const Settings& s = settings[r.settings];
      const ExportRecord& e = r.record;
      const std::size_t start = text.size();
      if (wptPlus) {
        wptPlusLines->Append(text, e.tag, e.index1, e.index2, s.notation, s.datum);
      } else {
        standard->Append(text, e.tag, e.index1, e.index2, s.notation, s.datum);
      }
      // A segment header that the format has no line for (WPT+) drops out.
      if (text.size() == start && e.tag == "TRH") continue;
      text += kLineEnd;
      ends.push_back(text.size());
    }
  }

  // The lines appended to body. With drain, body is handed to it before any
  // line that finds body at kDrainAt or beyond, as when the lines are added
  // one by one.
  void AppendTo(std::string& body, const std::function<void(std::string&)>& drain) const {
    if (!drain) {
      body += text;
      return;
    }
    for (std::size_t i = 0, from = 0; i < ends.size(); from = ends[i++]) {
      if (body.size() >= kDrainAt) drain(body);
      body.append(text, from, ends[i] - from);
    }
  }
};

// Room for the record lines of the checked kinds, so that a large export is
// built without copying its growing text. Pages that stay unwritten cost nothing.
std::size_t ExportEstimate(const InternalData& d) {
  constexpr std::size_t kPerRecord = 512;
  std::size_t records = static_cast<std::size_t>(std::max(0, d.WaypointCount));
  for (int r = 1; r <= d.RouteIndex.RouteCount && r < kRouteSlots; ++r)
    records += 1 + static_cast<std::size_t>(std::max(0, d.RouteIndex.PointCount[static_cast<std::size_t>(r)]));
  for (int t = 1; t <= d.TrackIndex.SegmentCount && t < kTrackHeaderSlots; ++t)
    records += 1 + static_cast<std::size_t>(std::max(0, d.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]));
  return records * kPerRecord;
}

}  // namespace

std::string TessaloranMain::BuildExportText(std::string_view format) {
  const std::string chosen = format.empty() ? SelectedOutputType() : std::string(format);
  if (chosen == "標準") {
    std::string text;
    if (c_.CopyOption.checked()) {
      text = StandardHeaderBlock();
      if (text.empty()) {
        Message(kNothingToSave);
        return "";
      }
    }
    bool written = false;
    ExportLines(false, text, written);  // appended after the header: no copy of a large text
    return WithoutLastLineEnd(std::move(text));
  }
  if (chosen == "WPT+") {
    // The datum line opens the text, for the datum read once more after the
    // loop. The line of the datum chosen now goes first, so that the lines
    // are appended after it instead of the whole text moved behind it, and
    // is replaced should the datum have changed meanwhile.
    const auto datumLine = [this] {
      std::string line = formats::WptPlusDatumLine(SelectedDatum());
      line += kLineEnd;
      return line;
    };
    std::string text = datumLine();
    const std::size_t head = text.size();
    bool written = false;
    ExportLines(true, text, written);
    if (!written) return "";
    text.replace(0, head, datumLine());
    return WithoutLastLineEnd(std::move(text));
  }
  if (chosen == "MPS") return ExportMps();
  if (chosen == "GPX") return ExportGpx();
  return "";
}

bool TessaloranMain::WriteGpxExport(const TextDrain& out) {
  const formats::WriteContext context{p_->data, p_->protocols, p_->symbols.Names, p_->displays.Names, p_->utcOffset};
  formats::GpxWriter gpx(context, out);
  ExportCursor records = ExportWalk();
  work::RunOrdered<GpxBatch>(
      [&](GpxBatch& batch) {
        batch.records.clear();
        return records.Take(kBatchRecords, [&](const ExportRecord& r) { batch.records.push_back(r); });
      },
      [&](GpxBatch& batch) { batch.Prepare(context, gpx.Symbols()); }, [&](GpxBatch& batch) { batch.WriteTo(gpx); },
      WorkHelpers());
  if (!records.Written()) return false;
  gpx.Text();  // the rest of the document goes to the drain
  return true;
}

std::string TessaloranMain::ExportGpx() {
  std::string text;
  if (!WriteGpxExport([&](std::string& piece) {
        text += piece;
        piece.clear();
      }))
    return "";
  return text;
}

std::string TessaloranMain::StandardHeaderBlock() {
  const InternalData& d = p_->data;
  std::vector<std::string> names;
  if (c_.DoCheck[0].checked() && d.WaypointCount > 0) names.push_back(formats::StandardHeaderLine("WPT"));
  if (c_.DoCheck[1].checked() && d.RouteIndex.RouteCount > 0) {
    names.push_back(formats::StandardHeaderLine("RTH"));
    names.push_back(formats::StandardHeaderLine("RTP"));
  }
  if (c_.DoCheck[2].checked() && d.TrackIndex.SegmentCount > 0) {
    names.push_back(formats::StandardHeaderLine("TRH"));
    names.push_back(formats::StandardHeaderLine("TRP"));
  }
  if (names.empty()) return "";
  const ProgramVersion& v = env_.version;
  std::string text = formats::JoinTab("Tessaloran", "Ver. " + std::to_string(v.major) + "." +
                                                        std::to_string(v.minor) + "." + std::to_string(v.revision));
  text += kLineEnd;
  std::string device = std::to_string(names.size());
  // The receiver whose layouts the records are in, whether they came from it
  // or from a file that named it.
  formats::AppendTab(device, std::to_string(p_->dataReceiver.ProductId));
  device += '\t';  // an empty description still leaves its TAB
  device += p_->dataReceiver.Description;
  text += device;
  text += kLineEnd;
  for (const std::string& line : names) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

bool TessaloranMain::WriteStandardExport(const TextDrain& out) {
  std::string text;
  if (c_.CopyOption.checked()) {
    text = StandardHeaderBlock();
    if (text.empty()) {
      Message(kNothingToSave);
      return false;
    }
  }
  bool written = false;
  bool drained = false;
  ExportLines(false, text, written, [&](std::string& piece) {
    drained = true;
    out(piece);
  });
  // The end as BuildExportText and ExportToFile give it: the last line end
  // taken off, then one put back.
  text = WithoutLastLineEnd(std::move(text));
  if (!drained && text.empty()) return false;
  text += kLineEnd;
  out(text);
  return true;
}

void TessaloranMain::ExportLines(bool wptPlus, std::string& body, bool& written, const TextDrain& drain) {
  const formats::WriteContext context{p_->data, p_->protocols, p_->symbols.Names, p_->displays.Names, p_->utcOffset};
  const LocalDateTime now = env_.clock.Now();
  const formats::DateTime stamp{now.year, now.month, now.day, now.hour, now.minute, now.second};
  body.reserve(body.size() + (drain ? kDrainAt + 4096 : ExportEstimate(p_->data)));
  ExportCursor records = ExportWalk();
  // Notation and datum are those chosen when each record is reached: a change
  // while the export runs applies from the next line on. The captions of the
  // options never change, so the chosen options tell whether they did.
  LineBatch::Settings chosen;
  std::optional<std::pair<int, int>> chosenOptions;
  work::RunOrdered<LineBatch>(
      [&](LineBatch& batch) {
        batch.Clear();
        return records.Take(kBatchRecords, [&](const ExportRecord& r) {
          const std::pair<int, int> options{c_.DegreeType.selected, c_.Datum.selected};
          const bool changed = chosenOptions != options;
          if (changed) {
            chosenOptions = options;
            chosen = {SelectedDegreeType(), SelectedDatum()};
          }
          batch.Add(r, chosen, changed);
        });
      },
      [&](LineBatch& batch) { batch.Prepare(context, wptPlus, stamp); },
      [&](LineBatch& batch) { batch.AppendTo(body, drain); }, WorkHelpers());
  written = records.Written();
}

unsigned TessaloranMain::WorkHelpers() const { return p_->workHelpers.value_or(work::HelperThreads()); }

ExportCursor TessaloranMain::ExportWalk() {
  return ExportCursor(
      p_->data, c_.DoCheck, [this] { env_.ui.Yield(); }, [this](const std::string& status) { SetStatus(status); });
}

std::string TessaloranMain::ExportMps() {
  SetStatus("Converting (WPT+)to(MPS)");
  ShowMpsOptionForConversion();
  const CommandFolder folder(env_.tempFolder);  // removed with both files on every way out
  if (!folder.made()) {
    Message(kCannotWrite);
    return "";
  }
  const std::filesystem::path tempWpt = folder / "Temp.txt";
  const std::filesystem::path tempMps = folder / "Temp.mps";
  {
    const std::string w = BuildExportText("WPT+");
    if (w.empty()) return "";
    if (!formats::WriteTextFile(tempWpt.string(), w)) {
      Message(kCannotWrite);
      return "";
    }
  }
  std::string script;
  if (!RunConvertMps(tempWpt.string(), tempMps.string(), "MPS", nullptr, &script)) {
    Message(kMpsFailed);
    return "";
  }
  std::optional<std::string> text = WrittenScriptText(tempMps, std::move(script));
  if (!text || text->empty()) {
    Message(kMpsFailed);
    return "";
  }
  return WithoutLastLineEnd(std::move(*text));
}

}  // namespace tess::app
