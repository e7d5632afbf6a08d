/*
 * Carries out a script for the window model, one line at a time. Run splits a line into words and
 * Step picks the branch for the first word, checks the arguments, then calls the window, the
 * scripted dialogs or the clipboard. Results go to out_ and complaints to err_, and the StepResult
 * tells the caller whether to go on. Answers to questions and dialogs are queued, so those steps
 * must come before the step that opens the dialog.
 */
#include "host/script_runner.h"

#include <filesystem>
#include <system_error>

#include "app/control_names.h"
#include "app/import_text.h"
#include "app/messages.h"
#include "host/map_step.h"
#include "host/shell_words.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"

namespace tess::host {
namespace {

// A file's text for the clipboard: UTF-8 as it stands (a byte-order mark
// dropped), anything else read as CP932, the encoding of the program's files.
std::optional<std::string> ReadFileText(const std::string& path) {
  std::optional<std::string> read = text::ReadFileBytes(path);
  if (!read) return std::nullopt;
  std::string& bytes = *read;
  // The mark settles the encoding, so its three bytes are cut off and the rest is passed on
  // without a further check.
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  // UTF-8 is tested before CP932 because its byte patterns are strict enough to be recognised,
  // while CP932 text seldom passes as UTF-8. Plain ASCII passes here and needs no conversion.
  if (text::IsUtf8(bytes)) return bytes;
  return text::FromCp932(bytes);
}

}  // namespace

// Ports are numbered from 1 up to and including kPortCount. The device is asked for anew on every
// call, so the listing shows the state at that moment.
std::string PortListing(const PortDevice& ports) {
  std::string listing;
  for (int n = 1; n <= app::kPortCount; ++n) {
    listing += std::to_string(n) + "\t" + app::PortDeviceText(ports(n)) + "\n";
  }
  return listing;
}

std::string HelpText(const PortDevice& ports) {
  std::string h =
      "usage: tessaloran-host [--now YYYY-MM-DDTHH:MM:SS] [--log FILE] [--http-deadline SECONDS]\n"
      "                       [-e STEP]... [-f FILE|-]...\n"
      "\n"
      "Runs the Tessaloran window without a display, one step a line (# starts a\n"
      "comment; words split as a shell would). Ctrl-C while a transfer runs is Cancel.\n"
      "--now fixes the local time that automatic file names and stamps carry.\n"
      "--log (or TESSALORAN_LOG=FILE) writes every frame to and from the receiver to\n"
      "FILE, with times, as garmin-sim --log does; garmin-sim --replay FILE plays it back.\n"
      "--http-deadline sets how long a web fetch may take in all (default 60).\n"
      "Exit status 0 unless a step is malformed (2, the script stops there), a map\n"
      "could not be written (1, likewise), Ctrl-C came between steps (130), or SIGTERM\n"
      "or SIGHUP ended the host after the current step, temporary files removed (143, 129).\n"
      "\n"
      "steps:\n"
      "  set NAME VALUE          set a control as a person would (see the names below)\n"
      "  click NAME              click a button\n"
      "  drop-file PATH...       drop files on FileImport\n"
      "  drop-text TEXT          drop a text (http://, file://, ftp:// address) on FileImport\n"
      "  cmd VERB [ARG1 [ARG2]]  TessaloranCmd: Delete ALL, GetFile PATH, SetDoCheck K V\n"
      "  info                    Init_GpsInfo2: prints the product id, a TAB, the description\n"
      "  show NAME               print a control's caption or text\n"
      "  answer A...             queue answers (OK, Cancel, Yes, No) for the next questions;\n"
      "                          with none queued a question takes OK or Yes\n"
      "  dialog PATH | cancel    queue the result of the next open or save dialog\n"
      "                          (with none queued a dialog is cancelled)\n"
      "  mps-option KEY=VALUE... ok|close\n"
      "                          answer the next MpsOption dialog (Step, Origin, Destination,\n"
      "                          RP=Up|Down); with none queued it is confirmed as it stands\n"
      "  clip POINT [ident=...] [cmnt=...] [smbl=N] [dspl=N] ok|cancel\n"
      "                          answer the next ClipProAtlas dialog; POINT is UL, UR, LL, LR\n"
      "                          or C (the centre); with none queued it is cancelled\n"
      "  clipboard-set TEXT      put a text on the clipboard\n"
      "  clipboard-set-file PATH put a file's text on the clipboard (UTF-8, else CP932)\n"
      "  clipboard-get           print the clipboard's text\n"
      "  ports                   print each port number, a TAB, and its device\n"
      "  map FILE.png [WxH]      draw the map of the internal data, fitted, into a PNG of\n"
      "                          W x H pixels (800x600); a map not written stops the script\n"
      "\n"
      "control names (k: 0 Waypoint, 1 Route, 2 TrackLog):\n";
  // The names come from the control table's own help, so this text needs no second list of them.
  for (const std::string& line : app::ControlNameHelp()) h += line + "\n";
  h += "\n"
       "Serial port n is the device named by TESSALORAN_COM<n> when that is set, else the\n"
       "n-th serial device present: USB adapters (by their /dev/serial/by-id names) first,\n"
       "then the ttyS ports that have a UART. On this machine now:\n";
  h += PortListing(ports);
  return h;
}

// Returns Malformed so that a branch can report and leave in one statement, as in return
// Bad("...").
StepResult ScriptRunner::Bad(const std::string& why) {
  err_ << "tessaloran-host: " << why << "\n";
  return StepResult::Malformed;
}

// An open quote and a line without words are different cases: the first gives nullopt and is
// malformed, the second gives an empty list and counts as done. The empty list must be caught
// here, because Step reads w[0] without a check.
StepResult ScriptRunner::Run(std::string_view line) {
  std::optional<std::vector<std::string>> words = SplitShellWords(line);
  if (!words) return Bad("unclosed quote: " + std::string(line));
  if (words->empty()) return StepResult::Done;
  return Step(*words);
}

StepResult ScriptRunner::Step(const std::vector<std::string>& w) {
  const std::string& step = w[0];
  // The number of arguments, without the step's own name. A quoted empty word counts, so set NAME
  // '' has n = 2 and passes an empty value.
  const std::size_t n = w.size() - 1;
  if (step == "set") {
    if (n != 2) return Bad("set NAME VALUE");
    if (!app::SetControl(main_, w[1], w[2])) return Bad("cannot set " + w[1] + " to " + w[2]);
    return StepResult::Done;
  }
  if (step == "click") {
    if (n != 1) return Bad("click NAME");
    std::optional<app::ButtonId> b = app::ButtonByName(w[1]);
    if (!b) return Bad("no button " + w[1]);
    // Exit goes through RequestClose and not Click, because its result decides whether the script
    // ends. When the window refuses to close, "hidden" is printed and the next step still runs.
    if (*b == app::ButtonId::Exit) {
      if (main_.RequestClose()) {
        out_ << "exit\n";
        return StepResult::Exit;
      }
      out_ << "hidden\n";
      return StepResult::Done;
    }
    main_.Click(*b);
    return StepResult::Done;
  }
  if (step == "drop-file") {
    if (n < 1) return Bad("drop-file PATH...");
    app::DropData d;
    // All paths go into a single drop, as when several files are dragged together, and not one
    // drop for each path.
    d.files.assign(w.begin() + 1, w.end());
    main_.FileImport_Drop(d);
    return StepResult::Done;
  }
  if (step == "drop-text") {
    if (n != 1) return Bad("drop-text TEXT");
    app::DropData d;
    d.hasText = true;
    d.text = w[1];
    main_.FileImport_Drop(d);
    return StepResult::Done;
  }
  if (step == "cmd") {
    if (n < 1 || n > 3) return Bad("cmd VERB [ARG1 [ARG2]]");
    // Arguments left out are passed as empty strings: cmd GetFile a.txt calls with "GetFile",
    // "a.txt" and "".
    main_.TessaloranCmd(w[1], n >= 2 ? w[2] : "", n >= 3 ? w[3] : "");
    return StepResult::Done;
  }
  if (step == "ports") {
    if (n != 0) return Bad("ports takes no arguments");
    out_ << PortListing(ports_);
    return StepResult::Done;
  }
  if (step == "info") {
    if (n != 0) return Bad("info takes no arguments");
    std::int16_t pid = 0;
    std::string description;
    main_.Init_GpsInfo2(pid, description);
    out_ << pid << "\t" << description << "\n";
    return StepResult::Done;
  }
  if (step == "show") {
    if (n != 1) return Bad("show NAME");
    std::optional<std::string> v = app::ReadControl(main_, w[1]);
    // A missing control is malformed, whereas a control with empty text prints an empty line.
    if (!v) return Bad("no control " + w[1]);
    out_ << *v << "\n";
    return StepResult::Done;
  }
  if (step == "answer") {
    if (n < 1) return Bad("answer OK|Cancel|Yes|No...");
    // Words are queued in the order written, and Message takes them from the front, one for each
    // box with a choice.
    for (std::size_t i = 1; i < w.size(); ++i)
      if (!ui_.QueueAnswer(w[i])) return Bad("not an answer: " + w[i]);
    return StepResult::Done;
  }
  if (step == "dialog") {
    if (n != 1) return Bad("dialog PATH|cancel");
    // The bare word cancel stands for a dismissed dialog, queued as nullopt. A file of that name
    // can be given as ./cancel.
    ui_.QueueDialog(w[1] == "cancel" ? std::nullopt : std::optional<std::string>(w[1]));
    return StepResult::Done;
  }
  if (step == "mps-option") {
    // n is tested first, so that w.back() is an argument and not the step's name. With ok or close
    // alone the settings stay empty.
    if (n < 1 || (w.back() != "ok" && w.back() != "close")) return Bad("mps-option KEY=VALUE... ok|close");
    MpsOptionAnswer a;
    a.ok = w.back() == "ok";
    // The bound leaves out the closing word. For mps-option Step=5 RP=Up ok, w has 4 entries and
    // the loop visits 1 and 2.
    for (std::size_t i = 1; i + 1 < w.size(); ++i) {
      // The split is at the first '=', so a value may hold further ones: Step=a=b gives the value
      // "a=b".
      const std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) return Bad("mps-option: KEY=VALUE expected, not " + w[i]);
      const std::string key = w[i].substr(0, eq);
      if (key != "Step" && key != "Origin" && key != "Destination" && key != "RP")
        return Bad("mps-option: unknown key " + key);
      const std::string value = w[i].substr(eq + 1);
      if (key == "RP" && value != "Up" && value != "Down") return Bad("mps-option: RP=Up|Down");
      // A key given twice keeps its last value.
      a.settings[key] = value;
    }
    // Queued after every word has passed, so a malformed step leaves no half-filled answer behind.
    ui_.QueueMpsOption(std::move(a));
    return StepResult::Done;
  }
  if (step == "clip") {
    // At least two arguments are needed, the point and the closing word; otherwise clip ok would
    // take "ok" for both.
    if (n < 2 || (w.back() != "ok" && w.back() != "cancel"))
      return Bad("clip POINT [ident=...] [cmnt=...] [smbl=N] [dspl=N] ok|cancel");
    ClipAnswer a;
    a.point = w[1];
    if (a.point != "UL" && a.point != "UR" && a.point != "LL" && a.point != "LR" && a.point != "C")
      return Bad("clip: POINT is UL, UR, LL, LR or C");
    a.ok = w.back() == "ok";
    // Starts at 2, after the point, and stops before the closing word.
    for (std::size_t i = 2; i + 1 < w.size(); ++i) {
      const std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) return Bad("clip: KEY=VALUE expected, not " + w[i]);
      const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
      // These fields are optionals: ident= stores an empty text, while leaving ident out stores
      // nothing, and the two stay distinct in the answer.
      if (key == "ident") a.ident = value;
      else if (key == "cmnt") a.cmnt = value;
      else if (key == "smbl") a.smbl = value;
      else if (key == "dspl") a.dspl = value;
      else return Bad("clip: unknown key " + key);
    }
    ui_.QueueClip(std::move(a));
    return StepResult::Done;
  }
  if (step == "clipboard-set") {
    if (n != 1) return Bad("clipboard-set TEXT");
    clipboard_.SetText(w[1]);
    return StepResult::Done;
  }
  if (step == "clipboard-set-file") {
    if (n != 1) return Bad("clipboard-set-file PATH");
    // The host holds no more than a paste takes: its memory stays bounded
    // whatever file is named.
    std::error_code ec;
    // The size is looked at before the file is read, so an oversized one is never loaded. A file
    // of exactly kMaxPasteBytes is still accepted.
    if (const std::uintmax_t size = std::filesystem::file_size(w[1], ec); !ec && size > app::kMaxPasteBytes) {
      err_ << "tessaloran-host: " << w[1] << " is larger than a paste takes (" << app::kMaxPasteBytes
           << " bytes); the clipboard is emptied\n";
      // Emptying the clipboard keeps a later paste from using the text of an earlier step. The
      // result is Done, so the script goes on.
      clipboard_.Clear();
      return StepResult::Done;
    }
    std::optional<std::string> t = ReadFileText(w[1]);
    if (!t) return Bad("cannot read " + w[1]);
    clipboard_.SetText(*t);
    return StepResult::Done;
  }
  if (step == "map") {
    if (n < 1 || n > 2) return Bad("map FILE.png [WIDTHxHEIGHT]");
    int width = kDefaultMapWidth, height = kDefaultMapHeight;
    // A bad size is a mistake in the script and gives Malformed; a map that cannot be written
    // gives Failed. Without a size, the defaults 800 and 600 stand.
    if (n == 2 && !ParseMapSize(w[2], width, height)) return Bad("map: size WIDTHxHEIGHT, 16 to 8192 each");
    std::string error;
    if (!WriteMapPng(main_, w[1], width, height, error)) {
      err_ << "tessaloran-host: map: " << error << "\n";
      return StepResult::Failed;
    }
    return StepResult::Done;
  }
  if (step == "clipboard-get") {
    if (n != 0) return Bad("clipboard-get takes no arguments");
    out_ << clipboard_.Text() << "\n";
    return StepResult::Done;
  }
  // Step names are matched exactly, including case, so "Click" ends here.
  return Bad("unknown step " + step);
}

}  // namespace tess::host
