// The import of one file and the sources that lead to it: the clipboard (its
// text, or a web document it names), the map application's position block,
// and what is dropped on the import button.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/import_text.h"
#include "app/messages.h"
#include "app/program.h"
#include "app/remove_on_exit.h"
#include "app/skip_message.h"
#include "app/tessaloran_main.h"
#include "formats/data_file.h"
#include "formats/fields.h"
#include "formats/gpx_reader.h"
#include "formats/standard_reader.h"
#include "formats/text_file.h"
#include "geo/degree_text.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"

namespace tess::app {
namespace {

// %XX escapes of a file address as the platform's path takes them. "%00"
// stays as it stands: a NUL would cut the path short where the system reads
// it, so "a.txt%00.mps" would open a.txt under the rules of an MPS script.
std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool escape = s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                        std::isxdigit(static_cast<unsigned char>(s[i + 2]));
    const int value = escape ? std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16) : 0;
    if (value != 0) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The first line of a file without reading the rest of it; nullopt when the
// file cannot be read or holds nothing. Only the start of a line longer than
// any record is read: its first field is all that is looked at.
std::optional<std::string> ReadFirstLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char ch = 0;
  while (bytes.size() < text::kMaxLineBytes && in.get(ch) && ch != '\r' && ch != '\n') bytes += ch;
  if (in.bad() || (bytes.empty() && !in)) return std::nullopt;
  std::vector<std::string> lines = formats::DecodeTextLines(bytes);
  return lines.empty() ? std::string() : lines.front();
}

// What the person is told when a fetch brought no document.
std::string_view FetchFailure(const HttpResult& fetched) {
  if (fetched.timedOut) return kFetchTimedOut;
  if (fetched.tooLarge) return kPasteTooLarge;
  return kFetchFailed;
}

// Whether a converted script holds a WPT+ record line.
bool HoldsWptPlusRecord(const std::string& path) {
  formats::TextLineReader lines(path);
  for (std::string line; lines.Next(line);) {
    const std::string tag = text::Trim(std::string_view(line).substr(0, line.find_first_of(",\t")));
    if (text::IsAnyNoCase(tag, {"WP", "RN", "RP", "TP"})) return true;
  }
  return false;
}

// The pasted text as the file recognition and import read: every line end
// CR LF, written a piece at a time so that no second copy of a large text is
// made. CP932 on disk, or UTF-8 as it stands for a GPX document.
bool WritePasteSource(const std::filesystem::path& path, std::string_view text, text::TextBytes bytes) {
  text::Cp932Writer out(path.string(), text::Sync::None, bytes);
  if (!out.IsOpen()) return false;
  LineEndNormalizer normalizer;
  const LineEndNormalizer::Sink write = [&out](std::string_view piece) { out.Write(piece); };
  normalizer.Feed(text, write);
  normalizer.Finish(write);
  return out.Close();
}

// The first bytes of a file, enough to tell a GPX document by; "" when it cannot be read.
std::string ReadHead(const std::string& path) {
  constexpr std::size_t kHeadSize = 64 * 1024;
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeadSize, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}

bool WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// The file reader reaches the window only through these three.
class MainImportWindow final : public formats::ImportWindow {
 public:
  explicit MainImportWindow(TessaloranMain& main) : main_(main) {}
  void SetStatus(const std::string& value) override { main_.SetStatus(value); }
  void SetDeviceLine(const std::string& value) override { main_.SetDeviceLine(value); }
  void SetDataReceiver(const std::string& productId, const std::string& description) override {
    main_.SetDataReceiver(productId, description);
  }
  void SelectProtocols() override { main_.SelectProtocolsFromDeviceLine(); }

 private:
  TessaloranMain& main_;
};

void TessaloranMain::ImportFile(const std::string& path) {
  if (path.empty()) return;
  // Only a plain file has a first line and an end: a pipe or a device named
  // here would block the window or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Message(kCannotRead);
    return;
  }
  // A GPX document is told by its content, or by its name when the content is broken.
  if (formats::LooksLikeGpx(ReadHead(path)) || EndsWithNoCase(text::Trim(path), ".GPX")) {
    ImportGpx(path);
    return;
  }
  const std::optional<std::string> first = ReadFirstLine(path);
  if (!first) {
    Message(kCannotRead);
    return;
  }
  const std::string t = text::UpperCase(formats::SplitFields(*first)[1]);
  std::string format;
  if (text::IsAnyNoCase(t, {"TESSALORAN", "WPT", "RTH", "RTP", "TRH", "TRP"})) format = "標準";
  if (text::IsAnyNoCase(t, {"DATUM", "TOKYO MEAN", "WGS84", "WP", "RN", "RP", "TP"})) format = "WPT+";
  if (EndsWithNoCase(text::Trim(path), "MPS")) format = "MPS";
  if (format.empty()) {
    Message(kUnsupportedFile);
    return;
  }
  std::string source = path;
  std::unique_ptr<CommandFolder> temporary;  // the converted script's folder, removed with it
  std::size_t longLines = 0;                 // script lines too long to read
  if (format == "MPS") {
    temporary = std::make_unique<CommandFolder>(env_.tempFolder);
    source = temporary->made() ? ConvertMpsToWptPlus(path, *temporary, longLines) : "";
    if (source.empty()) {
      Message(kMpsFailed);
      return;
    }
    // A script of no point or line statement would import nothing in silence.
    if (!HoldsWptPlusRecord(source)) {
      Message(kMpsEmpty);
      return;
    }
  }
  for (int k = 0; k < kKinds; ++k) SetGpsNumText(k, "");
  MainImportWindow window(*this);
  formats::ReadContext context{p_->data, p_->importState, p_->utcOffset};
  context.helpers = p_->workHelpers;
  context.skipped.Add(formats::SkipReason::LineTooLong, static_cast<long>(longLines));
  if (formats::ReadDataFile(context, window, source) == formats::ReadResult::CannotOpen) Message(kCannotRead);
  ShowImportedCounts();
  ReportSkips(context.skipped);
}

void TessaloranMain::ShowImportedCounts() {
  const InternalData& d = p_->data;
  const std::int32_t counts[kKinds] = {d.WaypointUploadCount, d.RouteUploadIndex.RouteCount,
                                       d.TrackUploadIndex.SegmentCount};
  for (int k = 0; k < kKinds; ++k) {
    if (counts[k] >= 1) {
      SetGpsNumText(k, std::to_string(counts[k]));
      present_[k] = true;
    } else {
      SetGpsNumText(k, "-");
    }
  }
}

void TessaloranMain::ReportSkips(const formats::ImportSkips& skipped) {
  // Points that overflow a route or a segment fill the table as surely as a
  // route or segment too many, which the count box alone cannot show.
  for (int k = 0; k < kKinds; ++k)
    if (skipped.full[static_cast<std::size_t>(k)]) WarnCapacity(k);
  const std::string message = SkippedRecordsMessage(skipped);
  if (!message.empty()) Message(message);
}

void TessaloranMain::ImportGpx(const std::string& path) {
  for (int k = 0; k < kKinds; ++k) SetGpsNumText(k, "");
  MainImportWindow window(*this);
  formats::ReadContext context{p_->data, p_->importState, p_->utcOffset};
  context.helpers = p_->workHelpers;
  const formats::GpxNames names{p_->symbols.Names, p_->displays.Names};
  const formats::GpxReadResult read = formats::ReadGpxFile(context, window, names, path);
  ShowImportedCounts();
  switch (read.status) {
    case formats::GpxStatus::Read: ReportSkips(context.skipped); break;
    case formats::GpxStatus::CannotOpen: Message(kCannotRead); break;
    case formats::GpxStatus::BadXml: Message(BadGpxMessage(read.line)); break;
    case formats::GpxStatus::NotGpx: Message(kUnsupportedFile); break;
    case formats::GpxStatus::TooLarge: Message(kGpxTooLarge); break;
  }
}

std::string TessaloranMain::ConvertMpsToWptPlus(const std::string& path, const CommandFolder& folder,
                                                std::size_t& longLines) {
  ShowMpsOptionForConversion();
  const std::filesystem::path out = folder / "Temp.txt";
  if (!RunConvertMps(path, out.string(), "WPT", &longLines)) return "";
  return out.string();
}

void TessaloranMain::ImportClipboard() {
  std::string clip = env_.clipboard.Text();
  // More than any export holds: refused before any copy of it is made.
  if (clip.size() > kMaxPasteBytes) {
    Message(kPasteTooLarge);
    return;
  }
  // Only a short text can be an address.
  const std::string address = clip.size() <= kMaxAddressBytes ? text::Trim(clip) : std::string();
  if (StartsWithNoCase(address, "HTTP://") && (EndsWithNoCase(address, "TSL") || EndsWithNoCase(address, "TXT") ||
                                              EndsWithNoCase(address, "MPS") || EndsWithNoCase(address, "GPX"))) {
    SetStatus("Clip From URL=" + clip);
    HttpResult fetched = env_.http.Fetch(address);
    if (!fetched.ok || fetched.body.empty()) {
      SetStatus("");
      Message(FetchFailure(fetched));
      return;
    }
    // A document is CP932 like the program's files, or UTF-8 when it opens
    // with the byte-order mark; a GPX document is read by its own rules.
    const std::string_view bom = "\xEF\xBB\xBF";
    clip = formats::LooksLikeGpx(fetched.body)             ? formats::GpxDocumentText(fetched.body)
           : std::string_view(fetched.body).starts_with(bom) ? fetched.body.substr(bom.size())
                                                             : text::FromCp932(fetched.body);
    std::string().swap(fetched.body);
    SetStatus("");
    // Checked before the clipboard takes a copy of it.
    if (clip.size() > kMaxPasteBytes) {
      Message(kPasteTooLarge);
      return;
    }
    env_.clipboard.SetText(clip);
  }
  SetStatus("Import From ClipBoard");
  const CommandFolder folder(env_.tempFolder);  // removed with the pasted text under either name
  if (!folder.made()) {
    Message(kCannotWrite);
    return;
  }
  RemoveOnExit temp{folder / "TempClip"};
  // A GPX document keeps its UTF-8; the other formats are CP932 on disk.
  const bool gpx = formats::LooksLikeGpx(std::string_view(clip).substr(0, kMaxAddressBytes));
  if (!WritePasteSource(temp.path, clip, gpx ? text::TextBytes::ProgramText : text::TextBytes::Cp932)) {
    Message(kCannotWrite);
    return;
  }
  std::string kind = gpx ? std::string(kKindGpx) : "";
  if (!gpx) {
    formats::TextLineReader lines(temp.path.string());
    kind = DetectTextFormat([&lines](std::string& line) { return lines.Next(line); });
  }
  if (kind == kKindStandard || kind == kKindWptPlus || kind == kKindMps || kind == kKindGpx) {
    SetStatus(kind == kKindStandard  ? "Import From ClipBoard (標準形式)"
              : kind == kKindWptPlus ? "Import From ClipBoard (Wpt+形式）"
              : kind == kKindMps     ? "Import From ClipBoard (MPS形式)"
                                     : "Import From ClipBoard (GPX形式)");
    std::filesystem::path renamed = temp.path;
    renamed += kind;
    std::error_code ec;
    std::filesystem::rename(temp.path, renamed, ec);
    if (ec) {
      Message(kCannotWrite);
      return;
    }
    temp.path = renamed;
    ImportFile(temp.path.string());
  } else if (kind == kKindMapBlock) {
    ImportMapBlock(temp.path.string());
  }
}

void TessaloranMain::ImportMapBlock(const std::string& path) {
  formats::TextLineReader lines(path);
  std::string line1, line2;
  std::optional<std::vector<std::string>> corners;
  if (lines.Next(line1) && lines.Next(line2)) corners = ParseMapBlock(line1, line2);
  if (!corners) {
    Message(kBadMapBlock);
    return;
  }
  for (std::size_t i = 0; i < 4; ++i) mapCorners_[i] = geo::DmsFromKanji((*corners)[i]);
  const std::string proposal = ClipIdent(clipCounter_);
  // A dialog closed by its title bar hands nothing back: it must store nothing.
  clip_ = {};
  ShowClipDialog(proposal);
  std::string ident = clip_[0];
  const std::string& cmnt = clip_[1];
  const std::string& lat = clip_[2];
  const std::string& lon = clip_[3];
  if (lat.empty() && lon.empty()) return;
  if (ident.empty()) {
    ++clipCounter_;
    ident = ClipIdent(clipCounter_);
  }
  formats::FieldArray f;
  f.Set(1, "WPT");
  f.Set(2, "DMS");
  f.Set(3, "Tokyo");
  f.Set(4, ident);
  f.Set(5, lat);
  f.Set(6, lon);
  f.Set(7, cmnt);
  f.Set(8, clip_[4]);
  f.Set(10, clip_[5]);
  f.Set(39, ident);
  f.Set(40, cmnt);
  SetGpsNumText(0, "");
  formats::ReadContext context{p_->data, p_->importState, p_->utcOffset};
  formats::ReadStandardRecord(context, f);
  SetGpsNumText(0, std::to_string(p_->data.WaypointUploadCount));
  present_[0] = true;
  Changed();
  ReportSkips(context.skipped);
}

DroppedSource TessaloranMain::ResolveDroppedData(const DropData& data) {
  DroppedSource r;
  if (!data.files.empty()) {
    r.source = "Local";
    r.path = data.files.front();
    r.display = r.path;
  }
  if (data.hasText) {
    const std::string& t = data.text;
    if (StartsWithNoCase(t, "HTTP://")) {
      r = {"HTTP://", ResolveDroppedUrl(t), t, false};
      r.downloaded = !r.path.empty();
    } else if (StartsWithNoCase(t, "FTP://")) {
      r = {"FTP://", "", t, false};
      env_.ui.Message(kFtpRefused, MessageButtons::Ok, kDropTitle);
    } else if (StartsWithNoCase(t, "FILE://")) {
      r = {"FILE://", ResolveDroppedUrl(t), t, false};
      if (r.path.empty()) Message(kCannotRead);  // an address that names no file
    }
  }
  return r;
}

std::string TessaloranMain::ResolveDroppedUrl(const std::string& address) {
  const std::size_t slashes = address.find("//");
  const std::string scheme = text::UpperCase(address.substr(0, slashes == std::string::npos ? 0 : slashes));
  if (scheme == "HTTP:") {
    const std::filesystem::path local = DownloadPath(env_.tempFolder, address);
    HttpResult fetched = env_.http.Fetch(address);
    if (!fetched.ok || fetched.body.empty()) {
      Message(FetchFailure(fetched));
      return "";
    }
    if (!WriteBytes(local, fetched.body)) {
      std::error_code ec;
      std::filesystem::remove(local, ec);
      Message(kCannotWrite);
      return "";
    }
    return local.string();
  }
  if (scheme == "FILE:") {
    // file:///home/a.tsl and file://C:/a.tsl both leave the path after the seven
    // characters "file://", in the platform's form.
    std::string local = PercentDecoded(text::MidChars(address, 7));
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    for (char& ch : local)
      if (ch == '/' || ch == '\\') ch = separator;
    return local;
  }
  return "";
}

}  // namespace tess::app
