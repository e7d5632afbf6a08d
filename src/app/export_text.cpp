// Assembly of the export text: which records are written in which order, the
// header block of the standard format, the datum line of WPT+, and the way
// through two temporary files that makes an MPS script.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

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
    bool written = false;
    std::string body;
    ExportLines(true, body, written);
    if (!written) return "";
    // The datum is read once more after the loop, for the line that opens the text.
    std::string text = formats::WptPlusDatumLine(SelectedDatum());
    text += kLineEnd;
    body.insert(0, text);
    return WithoutLastLineEnd(std::move(body));
  }
  if (chosen == "MPS") return ExportMps();
  if (chosen == "GPX") return ExportGpx();
  return "";
}

bool TessaloranMain::WriteGpxExport(const TextDrain& out) {
  const formats::WriteContext context{p_->data, p_->protocols, p_->symbols.Names, p_->displays.Names, p_->utcOffset};
  formats::GpxWriter gpx(context, out);
  bool written = false;
  ExportRecords([&](std::string_view tag, std::int32_t i1, std::int32_t i2) { gpx.Add(tag, i1, i2); }, written);
  if (!written) return false;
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
  constexpr std::size_t kDrainAt = 256 * 1024;
  const formats::WriteContext context{p_->data, p_->protocols, p_->symbols.Names, p_->displays.Names, p_->utcOffset};
  const LocalDateTime now = env_.clock.Now();
  const formats::DateTime stamp{now.year, now.month, now.day, now.hour, now.minute, now.second};
  body.reserve(body.size() + (drain ? kDrainAt + 4096 : ExportEstimate(p_->data)));
  // Notation and datum are read again for every line: a change while the
  // export runs applies from the next line on.
  ExportRecords(
      [&](std::string_view tag, std::int32_t i1, std::int32_t i2) {
        const std::string line =
            wptPlus ? formats::FormatWptPlusRecord(context, tag, i1, i2, SelectedDegreeType(), SelectedDatum(), stamp)
                    : formats::FormatStandardRecord(context, tag, i1, i2, SelectedDegreeType(), SelectedDatum());
        // A segment header that the format has no line for (WPT+) drops out.
        if (line.empty() && tag == "TRH") return;
        if (drain && body.size() >= kDrainAt) drain(body);
        body += line;
        body += kLineEnd;
      },
      written);
}

void TessaloranMain::ExportRecords(const RecordSink& emit, bool& written) {
  const InternalData& d = p_->data;
  written = false;
  if (c_.DoCheck[0].checked() && d.WaypointCount > 0) {
    written = true;
    for (std::int32_t i = 1; i <= d.WaypointCount; ++i) {
      env_.ui.Yield();
      SetStatus("Export Wpt[" + std::to_string(i) + "/" + std::to_string(d.WaypointCount) + "]");
      emit("WPT", i, 0);
    }
  }
  if (c_.DoCheck[1].checked() && d.RouteIndex.RouteCount > 0) {
    written = true;
    const std::int32_t routes = d.RouteIndex.RouteCount;
    for (std::int32_t r = 1; r <= routes && r < kRouteSlots; ++r) {
      env_.ui.Yield();
      SetStatus("Export Rte[" + std::to_string(r) + "/" + std::to_string(routes) + "]");
      emit("RTH", r, 0);
      for (std::int32_t p = 1; p <= d.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) emit("RTP", r, p);
    }
  }
  if (c_.DoCheck[2].checked() && d.TrackIndex.SegmentCount > 0) {
    written = true;
    const std::int32_t segments = d.TrackIndex.SegmentCount;
    for (std::int32_t t = 1; t <= segments && t < kTrackHeaderSlots; ++t) {
      env_.ui.Yield();
      SetStatus("Export Trk[" + std::to_string(t) + "/" + std::to_string(segments) + "]");
      emit("TRH", t, 0);
      for (std::int32_t p = 1; p <= d.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) emit("TRP", t, p);
    }
  }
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
  if (!RunConvertMps(tempWpt.string(), tempMps.string(), "MPS")) {
    Message(kMpsFailed);
    return "";
  }
  std::optional<std::string> text = ReadScriptText(tempMps);
  if (!text || text->empty()) {
    Message(kMpsFailed);
    return "";
  }
  return WithoutLastLineEnd(std::move(*text));
}

}  // namespace tess::app
