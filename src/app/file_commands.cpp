// The commands of the left half: delete, export to a file, copy to the
// clipboard, import from a file, paste, and the drop on the import button.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/import_text.h"
#include "app/messages.h"
#include "app/program.h"
#include "app/remove_on_exit.h"
#include "app/tessaloran_main.h"
#include "formats/text_file.h"
#include "text/chars.h"
#include "text/cp932_file.h"
#include "text/replacing_file.h"

namespace tess::app {
namespace {

const FileFilter kAllFiles{"すべてのファイル (*.*)", "*.*"};
const FileFilter kFormatFilters[3] = {
    {"標準ファイル (*.tsl)", "*.tsl"},
    {"WPT+ファイル (*.txt)", "*.txt"},
    {"MPSファイル (*.mps)", "*.mps"},
};
const FileFilter kGpxFilter{"GPX (*.gpx)", "*.gpx"};

int FormatIndex(const std::string& format) {
  if (format == "標準") return 0;
  if (format == "WPT+") return 1;
  if (format == "MPS") return 2;
  return -1;
}

std::string TwoDigits(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

void TessaloranMain::Delete_Click() {
  if (busy_) return;
  busy_ = true;
  SetStatus("内部データ削除中");
  for (int k = 0; k < kKinds; ++k)
    if (c_.DoCheck[k].checked()) EmptyKind(k);
  SetStatus("");
  busy_ = false;
}

bool TessaloranMain::PrepareExport() {
  if (busy_) return false;
  if (!AnyPresent()) {
    Message(kNotDownloaded);
    return false;
  }
  if (!AnyChecked(c_.DoCheck)) {
    Message(kNotSelected);
    return false;
  }
  busy_ = true;
  SelectProtocolsFromDeviceLine();
  return true;
}

void TessaloranMain::FileExport_Click() { RunFileExport(true); }

void TessaloranMain::RunFileExport(bool autoDelete) {
  if (!PrepareExport()) return;
  bool written = false;
  if (c_.AutoFileName.checked()) {
    const LocalDateTime now = env_.clock.Now();
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    const std::string stamp = std::to_string(now.year) + TwoDigits(now.month) + TwoDigits(now.day) + "_" +
                              TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
    written = ExportToFile((folder / stamp).string());
  } else {
    written = ExportToFile("");
  }
  SetStatus("");
  busy_ = false;
  // Data that reached no file is not deleted: a cancelled dialog or question,
  // or a failed write, would otherwise lose it.
  if (autoDelete && written && c_.AutoDelete.checked()) Delete_Click();
}

bool TessaloranMain::ExportToFile(const std::string& name) {
  std::string path;
  if (!name.empty()) {
    path = name + "." + ExportExtension();
  } else {
    path = SaveDialog(SelectedOutputType());
    if (path == kDialogCancelled) return false;
  }
  SetStatus("Export to " + path);
  // Only a regular file or a new name takes an export: a FIFO would block the
  // window, and a device or a folder would be destroyed by the replacement.
  if (!text::IsReplaceableTarget(path)) {
    Message(kCannotWrite);
    SetStatus("");
    return false;
  }
  if (FileSize(path) > 0) {
    const std::string question = "このファイル（" + path + ")は存在します．上書きしますか？";
    if (Message(question, MessageButtons::OkCancel) == MessageAnswer::Cancel) {
      SetStatus("");
      return false;
    }
  }
  bool written = false;
  const bool gpx = gpxExport_;
  if (gpx || SelectedOutputType() == "標準") {
    // Written as it is made, so that a large export is never held whole; the
    // file takes the name only once all of it is on the disk. A GPX document
    // is UTF-8 and already ends its last line.
    text::Cp932Writer out(path, text::Sync::ToDisk, gpx ? text::TextBytes::ProgramText : text::TextBytes::Cp932);
    if (out.IsOpen()) {
      const TextDrain drain = [&](std::string& piece) {
        out.Write(piece);
        piece.clear();
      };
      if (gpx ? WriteGpxExport(drain) : WriteStandardExport(drain)) {
        written = out.Close();
        if (!written) Message(kCannotWrite);
      } else {
        Message(kEmptyExport);
      }
      SetStatus("");
      return written;
    }
  }
  std::string text = BuildExportText(gpx ? "GPX" : "");
  if (!text.empty()) {
    // The file is replaced only now that its new text exists, and only once
    // the whole of it is on the disk.
    if (!gpx) text += "\r\n";
    written = formats::WriteTextFile(path, text, text::Sync::ToDisk,
                                     gpx ? text::TextBytes::ProgramText : text::TextBytes::Cp932);
    if (!written) Message(kCannotWrite);
  } else {
    Message(kEmptyExport);
  }
  SetStatus("");
  return written;
}

std::string TessaloranMain::SaveDialog(const std::string& format) {
  FileDialogRequest request;
  request.save = true;
  request.hideReadOnly = true;
  request.filters.push_back(kAllFiles);
  const int i = FormatIndex(format);
  if (i >= 0) request.filters.push_back(kFormatFilters[i]);
  request.filters.push_back(kGpxFilter);
  const int gpxFilter = static_cast<int>(request.filters.size());
  request.selectedFilter = gpxExport_ ? gpxFilter : 2;
  const std::optional<FileDialogResult> chosen = env_.ui.FileDialog(request);
  if (!chosen) return std::string(kDialogCancelled);
  // A name's ending says the format where it names one; otherwise the filter chosen does.
  const std::string name = text::Trim(chosen->path);
  if (EndsWithNoCase(name, ".gpx")) {
    gpxExport_ = true;
  } else if (EndsWithNoCase(name, ".tsl") || EndsWithNoCase(name, ".txt") || EndsWithNoCase(name, ".mps")) {
    gpxExport_ = false;
  } else {
    gpxExport_ = chosen->filter == gpxFilter;
  }
  Changed();
  return chosen->path;
}

std::string TessaloranMain::OpenDialog(const std::string& format) {
  FileDialogRequest request;
  request.filters.push_back(kAllFiles);
  for (const FileFilter& f : kFormatFilters) request.filters.push_back(f);
  request.filters.push_back(kGpxFilter);
  // 標準 2, WPT+ 3, MPS 4, GPX 5 while exports write it; none: all files
  request.selectedFilter = gpxExport_ ? 5 : FormatIndex(format) + 2;
  const std::optional<FileDialogResult> chosen = env_.ui.FileDialog(request);
  return chosen ? chosen->path : std::string(kDialogCancelled);
}

std::int32_t TessaloranMain::FileSize(const std::string& path) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size);
}

void TessaloranMain::Copy_Click() {
  if (!PrepareExport()) return;
  const std::string text = BuildExportText("");
  if (!text.empty()) {
    env_.clipboard.Clear();
    env_.clipboard.SetText(text);
  } else {
    Message(kEmptyExport);
  }
  SetStatus("");
  busy_ = false;
  // As after an export: only what was copied is deleted.
  if (!text.empty() && c_.AutoDelete.checked()) Delete_Click();
}

void TessaloranMain::AutoUploadAfterImport() {
  if (!c_.AutoUpload.checked()) return;
  for (int k = 0; k < kKinds; ++k) SetDoCheck(k, CheckState::Checked);
  GpsUpLoad_Click();
}

void TessaloranMain::FileImport_Click() {
  if (busy_) return;
  const std::string path = OpenDialog(SelectedOutputType());
  if (path == kDialogCancelled) return;
  SetStatus("Import from " + path);
  ImportFile(path);
  SetStatus("");
  busy_ = false;
  AutoUploadAfterImport();
}

void TessaloranMain::Paste_Click() {
  if (busy_) return;
  SelectProtocolsFromDeviceLine();
  SetStatus("Import From ...");
  ImportClipboard();
  SetStatus("");
  busy_ = false;
  AutoUploadAfterImport();
}

void TessaloranMain::FileImport_Drop(const DropData& data) {
  if (busy_) return;
  {
    const DroppedSource source = ResolveDroppedData(data);
    // A downloaded document lives only for its import.
    const RemoveOnExit downloaded{source.downloaded ? std::filesystem::path(source.path) : std::filesystem::path()};
    if (!source.path.empty()) {
      SetStatus("Import from " + source.display);
      ImportFile(source.path);
    }
  }
  SetStatus("");
  busy_ = false;
  AutoUploadAfterImport();
}

}  // namespace tess::app
