// Start-up, the rules that run when a control changes, the status line, the
// readers of the selected options and the close rule.
#include <utility>

#include "app/messages.h"
#include "app/program.h"
#include "app/tessaloran_main.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::app {
namespace {

// The limit is the count at which the warning starts, not the first count beyond it: 79 routes
// warn, 78 do not.
struct CapacityRule {
  std::int32_t limit;
  const char* message;
};
// Rows are indexed by kind and must keep the order waypoint, route, track that ShowImportedCounts
// uses.
constexpr CapacityRule kCapacity[kKinds] = {
    {1999, "(Waypoint)内部データ容量の限界です．"},
    {79, "(Route)内部データ容量の限界です．"},
    {1536, "(TrackLog)内部データ容量の限界です．"},
};

// An index outside the captions, such as -1, gives an empty text instead of reading past the list.
std::string SelectedCaption(const OptionGroup& g) {
  if (g.selected < 0 || g.selected >= static_cast<int>(g.captions.size())) return "";
  return g.captions[static_cast<std::size_t>(g.selected)];
}

// A refused index leaves the earlier selection in place, so callers must read `selected`
// afterwards rather than trust the index they passed.
void Select(OptionGroup& g, int index) {
  if (index >= 0 && index < static_cast<int>(g.captions.size()) && g.enabled[static_cast<std::size_t>(index)])
    g.selected = index;
}

// The receive timing factor from the last two characters of the program's name:
// a name ending in 15 waits 1.5 times the base settle time, one ending in letters 1.0.
float SettleFactorFromName(const std::string& name) {
  // "15" gives 1.5 and "20" gives 2.0. A tail that reads as zero falls back to 1.0, so the factor
  // never becomes zero.
  const std::string tail = text::RightChars(name, 2);
  const double v = text::NumericPrefix(tail);
  return v != 0 ? static_cast<float>(v / 10.0) : 1.0f;
}

}  // namespace

// The callback hands the clip result to RetClip, which stores it in clip_, where ImportMapBlock
// picks it up.
TessaloranMain::TessaloranMain(MainEnvironment env)
    : env_(std::move(env)), p_(std::make_unique<Program>(*this, [this](const proatlas::ClipResult& r) {
        RetClip(r.lat, r.lon, r.ident, r.cmnt, r.smbl, r.dspl);
      })) {
  // Needs p_ to exist already, since it writes the link's abort flag and the UTC offset.
  InitMainWindow();
  // Reads env_, because the parameter has been moved from.
  p_->link.SettleFactor = SettleFactorFromName(env_.applicationName);
  // Keeping the window above the others is the view's part (it owns the window).
}

// Defined where program.h is included, since unique_ptr needs the complete Program type to delete
// it.
TessaloranMain::~TessaloranMain() = default;

void TessaloranMain::InitMainWindow() {
  const ProgramVersion& v = env_.version;
  baseCaption_ = "Tessaloran(Ver " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                 std::to_string(v.revision) + ")－ハンディGPS(GARMIN社)用データローダー";
  // Replaces every control at once, so it must come before the single settings below.
  c_ = DefaultControls();
  p_->link.AbortFlag = false;
  c_.Cancel.enabled = false;
  for (int k = 0; k < kKinds; ++k) {
    c_.GpsNum[k].text = "-";
    c_.GpsDataNum[k].text = "-";
    present_[k] = countKnown_[k] = warned_[k] = false;
    c_.DataType[k].background = kNormalRowColour;
  }
  InitLinkTables();
  // Goes through the setter so that the text box and p_->utcOffset start from the same value.
  SetUtcOffsetText("+9");
  // The first identifier proposed for a map block is therefore "TSL000".
  clipCounter_ = 0;
  ResetMpsOptions();
  Changed();
}

// ---- edits ----

void TessaloranMain::SetCheck(CheckBox MainControls::*box, CheckState state) {
  (c_.*box).state = state;
  Changed();
}

void TessaloranMain::SetDoCheck(int k, CheckState state) {
  if (k < 0 || k >= kKinds) return;
  c_.DoCheck[k].state = state;
  Changed();
}

void TessaloranMain::SetDownCheck(int k, CheckState state) {
  if (k < 0 || k >= kKinds) return;
  c_.DownCheck[k].state = state;
  Changed();
}

// An equal text is ignored, so the import code blanks the box first: a second import of 12
// waypoints then still counts as a change and raises dataRevision_. The blank itself leaves
// present_ alone; a positive count sets it and "-" clears it.
void TessaloranMain::SetGpsNumText(int k, std::string value) {
  if (k < 0 || k >= kKinds) return;
  if (c_.GpsNum[k].text == value) return;  // the rule runs on a change
  c_.GpsNum[k].text = std::move(value);
  ++dataRevision_;
  Changed();
  const std::string& t = c_.GpsNum[k].text;
  // A number too large for 32 bits counts as 0, so it neither marks data as present nor warns.
  const std::int32_t n = text::ToInt32(text::NumericPrefix(t)).value_or(0);
  if (n > 0) present_[k] = true;
  if (t == "-") present_[k] = false;
  if (n >= kCapacity[k].limit) WarnCapacity(k);
}

// Warns once per kind until InitMainWindow clears warned_. ReportSkips also calls it directly,
// because an overfull route or segment need not show in the count.
void TessaloranMain::WarnCapacity(int k) {
  if (k < 0 || k >= kKinds || warned_[k]) return;
  Message(kCapacity[k].message);
  warned_[k] = true;
  c_.DataType[k].background = kFullRowColour;
  Changed();
}

void TessaloranMain::SetGpsDataNumText(int k, std::string value) {
  if (k < 0 || k >= kKinds) return;
  c_.GpsDataNum[k].text = std::move(value);
  Changed();
}

// The text is stored even when its number is refused: "40000" stays in the box while the offset
// keeps its old value.
void TessaloranMain::SetUtcOffsetText(std::string value) {
  c_.UTCOffsetNum.text = std::move(value);
  // Out of the 16-bit range the offset stays as it was.
  if (auto hours = text::ToInt16(text::NumericPrefix(c_.UTCOffsetNum.text))) p_->utcOffset = *hours;
  Changed();
}

// 13 is the carriage return that Enter sends; no state changes here.
bool TessaloranMain::UtcOffsetKeyPress(char32_t key) const { return key == 13; }

void TessaloranMain::SelectDatum(int index) {
  Select(c_.Datum, index);
  Changed();
}

void TessaloranMain::SelectDegreeType(int index) {
  Select(c_.DegreeType, index);
  Changed();
}

// The output type selection is left alone, so SelectedOutputType still returns the old caption
// while ExportExtension returns "gpx".
void TessaloranMain::ChooseGpxExport() {
  gpxExport_ = true;
  Changed();
}

void TessaloranMain::SelectOutputType(int index) {
  gpxExport_ = false;
  Select(c_.OutputTypeOption, index);
  // While MPS is the format the datum is always Tokyo.
  if (c_.OutputTypeOption.selected == 2) {
    // Set directly, then index 1 is disabled so that SelectDatum cannot leave Tokyo. Leaving MPS
    // enables it again but does not bring back the earlier datum.
    c_.Datum.selected = 0;
    c_.Datum.enabled[1] = false;
  } else {
    c_.Datum.enabled[1] = true;
  }
  Changed();
}

void TessaloranMain::SelectPortNo(int index) {
  Select(c_.PortNo, index);
  Changed();
}

void TessaloranMain::SetExitCaption(std::string caption) {
  c_.Exit.caption = std::move(caption);
  Changed();
}

// True means the window may close. With the caption "閉じる" it is only hidden and running work goes
// on. Otherwise a busy command gets the abort flag, and closing_ makes Message answer without
// showing a box.
bool TessaloranMain::RequestClose() {
  if (c_.Exit.caption == "閉じる") {
    hidden_ = true;
    Changed();
    return false;
  }
  if (busy_) {
    closing_ = true;
    p_->link.AbortFlag = true;
  }
  return true;
}

void TessaloranMain::RetClip(std::string lat, std::string lon, std::string ident, std::string cmnt,
                             std::string smbl, std::string dspl) {
  // The stored order differs from the parameters: ident, cmnt, lat, lon, smbl, dspl.
  // ImportMapBlock reads these by index, so both must change together.
  clip_ = {std::move(ident), std::move(cmnt), std::move(lat), std::move(lon), std::move(smbl), std::move(dspl)};
}

// ---- shared operations ----

void TessaloranMain::SetStatus(std::string_view value) {
  // Assigned in place: a file's reader shows a status for every line.
  c_.StatusBar.caption.assign(value.empty() ? std::string_view("Status") : value);
  Changed();
  env_.ui.Yield();
}

std::string TessaloranMain::SelectedOutputType() const { return SelectedCaption(c_.OutputTypeOption); }
std::string TessaloranMain::SelectedDegreeType() const { return SelectedCaption(c_.DegreeType); }
std::string TessaloranMain::SelectedDatum() const { return SelectedCaption(c_.Datum); }

std::int16_t TessaloranMain::SelectedPortNo() const {
  const int i = c_.PortNo.selected;
  // Indexes 0 to 3 become ports 1 to 4; 0 means no valid selection.
  return (i >= 0 && i < 4) ? static_cast<std::int16_t>(i + 1) : std::int16_t{0};
}

std::string TessaloranMain::ExportExtension() const { return gpxExport_ ? "gpx" : DefaultExtension(); }

std::string TessaloranMain::DefaultExtension() const {
  switch (c_.OutputTypeOption.selected) {
    case 0: return "tsl";
    case 1: return "txt";
    case 2: return "mps";
    default: return "";
  }
}

std::int16_t TessaloranMain::UtcOffset() const { return p_->utcOffset; }
float TessaloranMain::SettleFactor() const { return p_->link.SettleFactor; }

MessageAnswer TessaloranMain::Message(std::string_view message, MessageButtons buttons) {
  // Once the window is closed nobody is there to answer: the command winds down.
  if (closing_) return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
  return env_.ui.Message(message, buttons, kProgramTitle);
}

void TessaloranMain::Click(ButtonId button) {
  switch (button) {
    case ButtonId::Exit: RequestClose(); break;
    case ButtonId::Delete: Delete_Click(); break;
    case ButtonId::FileImport: FileImport_Click(); break;
    case ButtonId::FileExport: FileExport_Click(); break;
    case ButtonId::Paste: Paste_Click(); break;
    case ButtonId::Copy: Copy_Click(); break;
    case ButtonId::GpsUpLoad: GpsUpLoad_Click(); break;
    case ButtonId::GpsDownLoad: GpsDownLoad_Click(); break;
    case ButtonId::Get_GpsInfo: Get_GpsInfo_Click(); break;
    case ButtonId::Cancel: Cancel_Click(); break;
  }
}

}  // namespace tess::app
