// TessaloranMain: the main window as a toolkit-free model. It holds every
// control's state, runs the rules that fire on a change, carries the commands
// as methods and the automation entries as public methods, and reaches the
// person only through the UserInterface and Clipboard ports. The Qt window and
// tessaloran-host both drive it; tests drive it directly.
//
// A view mirrors it both ways: it draws Controls() after every Changed() or
// Yield() of the user-interface port, and turns each edit of the person into
// one of the "edits" below (never by writing Controls() itself).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "app/export_cursor.h"
#include "app/ports.h"
#include "formats/import_skips.h"

namespace tess::garmin {
class SerialPort;  // the serial-port port of the link
}  // namespace tess::garmin

namespace tess::app {

struct Program;        // the program-wide single instances (app/program.h)
class CommandFolder;   // one command's temporary files (app/remove_on_exit.h)

// What the file dialogs give back when the person cancels them, and what the
// "GetFile" verb therefore ignores.
inline constexpr std::string_view kDialogCancelled = "cancel";

// The program's version as major.minor.revision.
struct ProgramVersion {
  int major = 0, minor = 0, revision = 0;
};
ProgramVersion ProjectVersion();  // from the build's project version

// What the model is plugged into. Every reference must outlive the model.
struct MainEnvironment {
  UserInterface& ui;
  Clipboard& clipboard;
  HttpClient& http;
  garmin::SerialPort& serial;
  const Clock& clock;
  std::filesystem::path tempFolder;  // private run folder for temporary and downloaded files
  std::string applicationName;       // the executable's name, source of SettleFactor
  ProgramVersion version = ProjectVersion();
};

// What a drop on FileImport carries: a file list and/or a text.
struct DropData {
  std::vector<std::string> files;
  bool hasText = false;
  std::string text;
};

// Where a drop came from: source "Local", "HTTP://", "FTP://", "FILE://" or
// empty; path the local file to import (empty: nothing to import); display
// the text for the status line; downloaded when path is a fetched document
// that the drop must delete after its import.
struct DroppedSource {
  std::string source;
  std::string path;
  std::string display;
  bool downloaded = false;
};

// Buttons by name, for views and hosts that dispatch clicks generically.
enum class ButtonId { Exit, Delete, FileImport, FileExport, Paste, Copy, GpsUpLoad, GpsDownLoad, Get_GpsInfo, Cancel };

class TessaloranMain {
 public:
  // Builds the model and runs the start-up sequence (InitMainWindow, SettleFactor).
  explicit TessaloranMain(MainEnvironment env);
  ~TessaloranMain();
  TessaloranMain(const TessaloranMain&) = delete;
  TessaloranMain& operator=(const TessaloranMain&) = delete;

  // ---- state a view draws ----
  const MainControls& Controls() const { return c_; }
  const std::string& BaseCaption() const { return baseCaption_; }  // window title
  bool Hidden() const { return hidden_; }  // the close rule hid the window
  // Grows with every change of a count box. Every command that fills or
  // empties InternalData writes one, so a view of the data (the map) knows
  // when to look again without looking during a transfer.
  std::uint64_t DataRevision() const { return dataRevision_; }

  // ---- edits of the person (each runs the rules of the control) ----
  void SetCheck(CheckBox MainControls::*box, CheckState state);  // CopyOption, Auto*
  void SetDoCheck(int k, CheckState state);
  void SetDownCheck(int k, CheckState state);
  void SetGpsNumText(int k, std::string text);      // count-box rule
  void SetGpsDataNumText(int k, std::string text);
  void SetUtcOffsetText(std::string text);          // UtcOffset rule
  // A key typed into UTCOffsetNum: true when the model swallows it (Enter, 13).
  bool UtcOffsetKeyPress(char32_t key) const;
  void SelectDatum(int index);
  void SelectDegreeType(int index);
  void SelectOutputType(int index);                 // datum coupling; exports leave GPX
  // Exports write GPX (as when GPX is chosen in the save dialog) until a
  // format is chosen again; copies keep the format of OutputTypeOption.
  void ChooseGpxExport();
  void SelectPortNo(int index);
  void SetExitCaption(std::string caption);         // "閉じる" turns closing into hiding
  // The window is asked to close: true when the program ends, false when it
  // was only hidden (Exit reads "閉じる"). A close while a command runs
  // cancels it: the transfer stops at its next record, the receiver is told,
  // the port is released, and nothing follows (no further kind, no automatic
  // step, no message box).
  bool RequestClose();
  bool Closing() const { return closing_; }
  void Show() { hidden_ = false; }

  // ---- command buttons ----
  // A click by name; Exit runs the close rule (a view that must know whether
  // the program ends calls RequestClose itself).
  void Click(ButtonId button);
  void Get_GpsInfo_Click();   // public entry as well
  void GpsDownLoad_Click();
  void GpsUpLoad_Click();
  void Cancel_Click();
  void Delete_Click();
  void FileExport_Click();
  void Copy_Click();
  void FileImport_Click();
  void Paste_Click();
  void FileImport_Drop(const DropData& data);

  // ---- automation entries ----
  void TessaloranCmd(std::string_view verb, std::string_view arg1, std::string_view arg2);
  void Init_GpsInfo2(std::int16_t& productId, std::string& description);
  void RetClip(std::string lat, std::string lon, std::string ident, std::string cmnt, std::string smbl,
               std::string dspl);

  // ---- shared operations ----
  void SetStatus(std::string_view text);    // status line ("Status" when empty), then yield
  void SetStatusCaption(const std::string& caption);  // the status line as it stands, no yield
  std::string SelectedOutputType() const;   // "標準", "WPT+", "MPS" or ""
  std::string SelectedDegreeType() const;   // "D", "DMS", "MPS" or ""
  std::string SelectedDatum() const;        // "Tokyo", "WGS84" or ""
  std::int16_t SelectedPortNo() const;      // 1..4, 0 when none
  std::string DefaultExtension() const;     // "tsl", "txt", "mps" or ""
  bool ExportsGpx() const { return gpxExport_; }
  std::string ExportExtension() const;      // "gpx" while exports write GPX, else DefaultExtension()

  // ---- window state, for tests and hosts ----
  bool BusyFlag() const { return busy_; }
  bool InternalDataPresent(int k) const { return present_[k]; }
  bool GpsCountKnown(int k) const { return countKnown_[k]; }
  bool CapacityWarned(int k) const { return warned_[k]; }
  std::int16_t UtcOffset() const;
  float SettleFactor() const;
  std::int16_t ClipCounter() const { return clipCounter_; }
  // The clip result in the order of meaning: ident, cmnt, lat, lon, smbl, dspl.
  const std::array<std::string, 6>& ClipResult() const { return clip_; }
  std::int16_t DeviceProductId() const;       // of the current DeviceInfo (0 at start)
  std::string DeviceDescription() const;      // of the current DeviceInfo ("" at start)
  Program& program() { return *p_; }   // InternalData and the other single instances
  const MainEnvironment& environment() const { return env_; }

  // ---- operations of the commands, public for hosts and tests ----
  // Identifies the receiver on the selected port, keeps the result as the
  // current device and shows the device line; returns its ProductId.
  std::int32_t Init_GpsInfo();
  // Export text of a format ("標準", "WPT+", "MPS", "GPX"; "" = the format of
  // OutputTypeOption). GPX is a UTF-8 document; the others are program text
  // that files hold as CP932.
  std::string BuildExportText(std::string_view format);
  // Writes the export text to name + "." + extension, or asks with the save
  // dialog when name is empty. True when the file was written (false after a
  // cancel, an empty export or a failed write).
  bool ExportToFile(const std::string& name);
  // A path or "cancel". Besides the format's own filter the dialog offers GPX;
  // choosing it makes the exports write GPX, unless the name ends in one of the
  // other formats' endings (a name ending in ".gpx" writes GPX whatever the filter).
  std::string SaveDialog(const std::string& format);
  std::string OpenDialog(const std::string& format);  // a path or "cancel"
  // Import of one file of any of the three formats or GPX, recognising its format.
  void ImportFile(const std::string& path);
  // The import of a paste: fetch, recognise and import the clipboard text.
  void ImportClipboard();
  // Imports the map block in the file at path through the ClipProAtlas dialog.
  void ImportMapBlock(const std::string& path);
  // Where a drop comes from: the local file to import, downloading an http address.
  DroppedSource ResolveDroppedData(const DropData& data);
  // The local path for an http:// (fetched into the run folder) or file://
  // address; "" for any other or when the fetch fails (after a message).
  std::string ResolveDroppedUrl(const std::string& address);
  std::int32_t FileSize(const std::string& path) const;  // 0 when missing or unreadable

 private:
  void InitMainWindow();
  void InitLinkTables();
  void ResetMpsOptions();
  void Changed() { env_.ui.Changed(); }
  MessageAnswer Message(std::string_view text, MessageButtons buttons = MessageButtons::Ok);
  void EmptyKind(int k);
  // The capacity warning of kind k, once until the kind is emptied.
  void WarnCapacity(int k);
  // After an import: the capacity warning of every kind whose table filled,
  // then one message for what was skipped, when anything was.
  void ReportSkips(const formats::ImportSkips& skipped);
  bool AnyChecked(const std::array<CheckBox, kKinds>& boxes) const;
  bool AnyPresent() const;
  bool PrepareExport();  // the checks and set-up shared by FileExport and Copy
  void RunFileExport(bool autoDelete);  // FileExport, with or without its automatic delete
  std::int32_t CountOnly(int k);
  std::int32_t DownloadKind(int k);
  std::int32_t UploadKind(int k);
  void AutoUploadAfterImport();
  // The temporary WPT+ file made in folder from the script at path, or "".
  // longLines receives the script lines too long to read.
  std::string ConvertMpsToWptPlus(const std::string& path, const CommandFolder& folder, std::size_t& longLines);
  // The walk over the records of the checked kinds in export order, with the
  // window's yield and status before each waypoint, route and segment.
  ExportCursor ExportWalk();
  // The helper threads the window's conversions use: as set, or as the cores allow.
  unsigned WorkHelpers() const;
  // The record lines of a text format, appended to body. With drain, body is
  // handed to it (which empties it) whenever it has grown large, so that a
  // long export is never held whole; a line always follows a drain.
  using TextDrain = std::function<void(std::string& body)>;
  void ExportLines(bool wptPlus, std::string& body, bool& written, const TextDrain& drain = {});
  // The standard export written through out as BuildExportText makes it, in
  // pieces; false, with nothing written, where BuildExportText gives "".
  bool WriteStandardExport(const TextDrain& out);
  // The GPX export written through out in pieces as it is made. False, with
  // nothing handed to out, when no checked kind holds records.
  bool WriteGpxExport(const TextDrain& out);
  std::string ExportGpx();
  void ImportGpx(const std::string& path);
  void ShowImportedCounts();  // the count boxes from the upload counts after an import
  std::string StandardHeaderBlock();  // "" when no checked kind holds records
  std::string ExportMps();
  friend class MainImportWindow;
  void ClearKind(int k);
  // Protocols and layouts of the receiver whose layouts the data are in.
  void SelectProtocolsFromDeviceLine();
  void SetDeviceLine(const std::string& text);
  // A header block's device line: the device line, and the receiver of the data.
  void SetDataReceiver(const std::string& productId, const std::string& description);
  // The MpsOption dialog for a conversion (Update and the UTC controls disabled).
  void ShowMpsOptionForConversion();
  // ConvertMps with the current MpsOptions; false when no output was made.
  bool RunConvertMps(const std::string& source, const std::string& destination, std::string_view mode,
                     std::size_t* longLines = nullptr, std::string* written = nullptr);
  // SetClip with the map corners and the proposal, then the ClipProAtlas dialog.
  void ShowClipDialog(const std::string& proposal);

  MainEnvironment env_;
  std::unique_ptr<Program> p_;
  MainControls c_;
  std::string baseCaption_;
  bool hidden_ = false;
  std::uint64_t dataRevision_ = 0;
  bool busy_ = false;
  bool gpxExport_ = false;
  bool closing_ = false;  // the program ends once the running command returns
  std::array<bool, kKinds> present_{};
  std::array<bool, kKinds> countKnown_{};
  std::array<bool, kKinds> warned_{};
  std::int16_t clipCounter_ = 0;
  std::array<std::string, 6> clip_{};
  std::array<std::string, 4> mapCorners_{};  // upper-left lat/lon, lower-right lat/lon
};

}  // namespace tess::app
