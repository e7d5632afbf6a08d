/*
 * Moves the conversion options between a shared MpsOptions and the dialog's control fields. Load
 * fills the controls, Update reads them back, and Ok closes only if Update took them. The options
 * are held by reference, so they must outlive the dialog.
 */
#include "proatlas/mps_options.h"

#include <optional>

#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// The leading number of a text, halves to even (0 without one); nullopt for
// a value outside 16 bits, which would wrap into another meaning.
std::optional<std::int16_t> Int16Of(const std::string& text) { return text::ToInt16(text::NumericPrefix(text)); }

}  // namespace

MpsOption::MpsOption(MpsOptions& options) : options_(options) {
  // The list only offers values; Update reads the text field, so 0 and negative offsets can be
  // entered too.
  for (int hours = 1; hours <= 12; ++hours) OptUTCOffset.items.push_back(std::to_string(hours));
}

void MpsOption::Load() {
  OptUTCOffset.text = options_.UtcOffsetText();
  OptMpsWptOrgName.text = options_.originName;
  OptMpsWptDestinationName.text = options_.destinationName;
  // A stored value other than kRpNumberingUp selects Down.
  SelectRpNumbering(options_.rpNumbering == kRpNumberingUp);
  OptWptTrackLogStep.text = options_.StepText();
  visible_ = true;
}

bool MpsOption::Update() {
  const std::optional<std::int16_t> utcOffset = Int16Of(OptUTCOffset.text);
  const std::optional<std::int16_t> step = Int16Of(OptWptTrackLogStep.text);
  // Both numbers are checked before the first option is written, so "40000" in either field leaves
  // all five options unchanged.
  if (!utcOffset || !step) {
    refusal_ = kOutOfRange;
    return false;
  }
  refusal_ = {};
  options_.rpNumbering = OptMpsWptRPnumberingUp.checked ? kRpNumberingUp : kRpNumberingDown;
  options_.utcOffset = *utcOffset;
  options_.originName = OptMpsWptOrgName.text;
  options_.destinationName = OptMpsWptDestinationName.text;
  options_.step = *step;
  return true;
}

void MpsOption::Ok() {
  if (Update()) visible_ = false;
}

void MpsOption::Close() {
  refusal_ = {};
  visible_ = false;
}

void MpsOption::SelectRpNumbering(bool up) {
  OptMpsWptRPnumberingUp.checked = up;
  OptMpsWptRPnumberingDown.checked = !up;
}

void MpsOption::DisableForConversion() {
  OptMpsWptUpdate.enabled = false;
  Label1.enabled = false;
  OptUTCOffset.enabled = false;
}

}  // namespace tess::proatlas
