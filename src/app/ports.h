// The ports through which the window model reaches the person and the world.
// The Qt window and tessaloran-host implement the user interface and the
// clipboard; src/platform implements the HTTP client and the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::proatlas {
class MpsOption;     // model of the MPS options dialog
class ClipProAtlas;  // model of the Clip from ProAtlas dialog
}  // namespace tess::proatlas

namespace tess::app {

// Buttons of a message box and the button the person pressed.
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One entry of a file dialog's filter: "標準ファイル (*.tsl)" and "*.tsl".
struct FileFilter {
  std::string description;
  std::string pattern;
};

// An open or save dialog as the window asks for it.
struct FileDialogRequest {
  bool save = false;                // save mode (else open mode)
  std::vector<FileFilter> filters;  // in the order shown
  int selectedFilter = 1;           // 1-based index into filters
  std::string fileName;             // initial file name (empty)
  bool hideReadOnly = false;        // the read-only check box is hidden
};

// What the person chose in a file dialog: the path as entered and the filter
// selected when the dialog closed (1-based index into the request's filters).
struct FileDialogResult {
  std::string path;
  int filter = 0;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A modal message box; blocks until answered. title is "Tessaloran" for every
  // message but the drop refusal ("Drag&Drop").
  virtual MessageAnswer Message(std::string_view text, MessageButtons buttons, std::string_view title) = 0;
  // A modal open or save dialog; the chosen full path and filter, or nullopt on cancel.
  virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) = 0;
  // Shows the dialog model modally and returns when it has closed. The window
  // has already prepared the model (MpsOption: Load and the controls disabled
  // for a conversion; ClipProAtlas: SetClip and Show); the view only mirrors it
  // and forwards the person's acts (Ok, Cancel, Close for the title bar).
  virtual void ShowMpsOption(proatlas::MpsOption& dialog) = 0;
  virtual void ShowClipProAtlas(proatlas::ClipProAtlas& dialog) = 0;
  // Lets pending events run: paints what changed and delivers clicks (only
  // Cancel acts while a command runs; the others find BusyFlag set).
  virtual void Yield() = 0;
  // The model changed some control; a view may mark itself for repainting.
  virtual void Changed() {}
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string Text() = 0;  // program text (UTF-8); empty when it holds none
  virtual void Clear() = 0;
  virtual void SetText(std::string_view text) = 0;
};

// The outcome of one fetch: the whole document, or why there is none.
struct HttpResult {
  bool ok = false;     // a 2xx status with the complete body
  long status = 0;     // HTTP status, 0 when no answer came
  std::string body;    // the bytes of the document
  std::string error;   // a short reason when not ok
  bool timedOut = false;  // the fetch passed its overall deadline
  bool tooLarge = false;  // the document was longer than a paste takes
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Fetches the document at url, waiting for the whole of it.
  virtual HttpResult Fetch(std::string_view url) = 0;
};

struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;  // local date and time
};

}  // namespace tess::app
