/*
 * Carries the conversion options between a shared MpsOptions object and the fields of a dialog,
 * whose controls are described by one table. The constructor sets the controls' start state from
 * that table, and Load then fills the fields from the options. Update goes the other way, turning
 * the texts back into numbers and storing them only when both fit; Ok builds on it, while Close
 * stores nothing.
 */
#include "proatlas/mps_options.h"

#include <optional>

#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// The leading number of a text, halves to even (0 without one); nullopt for
// a value outside 16 bits, which would wrap into another meaning.
std::optional<std::int16_t> Int16Of(const std::string& text) { return text::ToInt16(text::NumericPrefix(text)); }

using M = MpsOption;
using K = control::ControlKind;

// Rows refer to their frame by its name text, so a renamed frame must be changed in its rows too.
// The items Up and Down must keep the order of kRpUp (0) and kRpDown (1), because the selection is
// handled by index.
constexpr MpsOptionRow kRows[] = {
    {.name = "Frame2", .member = &M::Frame2, .kind = K::Frame, .caption = "Waypoint+(TrackLog) to Mps"},
    {.name = "OptWptTrackLogStep", .member = &M::OptWptTrackLogStep, .kind = K::TextBox, .frame = "Frame2"},
    {.name = "Label5",
     .member = &M::Label5,
     .kind = K::Label,
     .caption = "Step [-4:Line only / -3:Start,End On ,Str Off / -1:Start,End non / 0:Start,End On / >0:Each]",
     .frame = "Frame2"},
    {.name = "Frame1", .member = &M::Frame1, .kind = K::Frame, .caption = "Mps to Waypoint+(Route)"},
    {.name = "Label3", .member = &M::Label3, .kind = K::Label, .caption = "Origin Name", .frame = "Frame1"},
    {.name = "OptMpsWptOrgName", .member = &M::OptMpsWptOrgName, .kind = K::TextBox, .frame = "Frame1"},
    {.name = "Label4", .member = &M::Label4, .kind = K::Label, .caption = "Destination Name", .frame = "Frame1"},
    {.name = "OptMpsWptDestinationName", .member = &M::OptMpsWptDestinationName, .kind = K::TextBox, .frame = "Frame1"},
    {.name = "Label2", .member = &M::Label2, .kind = K::Label, .caption = "RP numbering", .frame = "Frame1"},
    // Neither option is chosen until Load shows the options.
    {.name = "OptMpsWptRPnumbering",
     .member = &M::OptMpsWptRPnumbering,
     .kind = K::OptionGroup,
     .items = {"Up", "Down"},
     .names = {"OptMpsWptRPnumberingUp", "OptMpsWptRPnumberingDown"},
     .start = -1,
     .frame = "Frame1"},
    {.name = "Label1", .member = &M::Label1, .kind = K::Label, .caption = "UTC Offset"},
    {.name = "OptUTCOffset", .member = &M::OptUTCOffset, .kind = K::ComboBox},
    {.name = "OptMpsWptUpdate", .member = &M::OptMpsWptUpdate, .kind = K::Button, .caption = "Update"},
    {.name = "OptMpsWptOk", .member = &M::OptMpsWptOk, .kind = K::Button, .caption = "OK"},
};

}  // namespace

std::span<const MpsOptionRow> MpsOptionRows() { return kRows; }

// Only a reference is kept, so the options must outlive the dialog.
MpsOption::MpsOption(MpsOptions& options) : options_(options) {
  control::SetStartState(*this, MpsOptionRows());
  // The list is a convenience, not a limit: Update reads the text, and Load can show a value
  // outside the list, such as the default 0.
  for (int hours = 1; hours <= 12; ++hours) OptUTCOffset.items.push_back(std::to_string(hours));
}

void MpsOption::Load() {
  OptUTCOffset.text = options_.UtcOffsetText();
  OptMpsWptOrgName.text = options_.originName;
  OptMpsWptDestinationName.text = options_.destinationName;
  // Any stored value other than kRpNumberingUp shows as Down.
  SelectRpNumbering(options_.rpNumbering == kRpNumberingUp);
  OptWptTrackLogStep.text = options_.StepText();
  visible_ = true;
}

bool MpsOption::Update() {
  const std::optional<std::int16_t> utcOffset = Int16Of(OptUTCOffset.text);
  const std::optional<std::int16_t> step = Int16Of(OptWptTrackLogStep.text);
  // Both numbers are checked before the first store, so a step of 40000 also keeps a valid UTC
  // offset from being taken.
  if (!utcOffset || !step) {
    refusal_ = kOutOfRange;
    return false;
  }
  refusal_ = {};
  // With no option selected (-1, the state before Load), this stores Down.
  options_.rpNumbering = OptMpsWptRPnumbering.selected == kRpUp ? kRpNumberingUp : kRpNumberingDown;
  options_.utcOffset = *utcOffset;
  options_.originName = OptMpsWptOrgName.text;
  options_.destinationName = OptMpsWptDestinationName.text;
  options_.step = *step;
  return true;
}

void MpsOption::Ok() {
  if (Update()) visible_ = false;
}

// Edits since the last successful Update are dropped; what that Update stored stays.
void MpsOption::Close() {
  refusal_ = {};
  visible_ = false;
}

void MpsOption::SelectRpNumbering(bool up) {
  OptMpsWptRPnumbering.selected = up ? kRpUp : kRpDown;
}

// The OK button is left as it is, and its Update still reads the text of the disabled offset box.
void MpsOption::DisableForConversion() {
  OptMpsWptUpdate.enabled = false;
  Label1.enabled = false;
  OptUTCOffset.enabled = false;
}

}  // namespace tess::proatlas
