#include "proatlas/mps_options.h"

#include <optional>

#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// The leading number of a text, halves to even; a value outside 16 bits is
// refused and the old one kept, rather than wrapped into another meaning.
std::int16_t Int16OrKeep(const std::string& text, std::int16_t old) {
  return text::ToInt16(text::NumericPrefix(text)).value_or(old);
}

}  // namespace

MpsOption::MpsOption(MpsOptions& options) : options_(options) {
  for (int hours = 1; hours <= 12; ++hours) OptUTCOffset.items.push_back(std::to_string(hours));
}

void MpsOption::Load() {
  OptUTCOffset.text = options_.UtcOffsetText();
  OptMpsWptOrgName.text = options_.originName;
  OptMpsWptDestinationName.text = options_.destinationName;
  SelectRpNumbering(options_.rpNumbering == kRpNumberingUp);
  OptWptTrackLogStep.text = options_.StepText();
  visible_ = true;
}

void MpsOption::Update() {
  options_.rpNumbering = OptMpsWptRPnumberingUp.checked ? kRpNumberingUp : kRpNumberingDown;
  options_.utcOffset = Int16OrKeep(OptUTCOffset.text, options_.utcOffset);
  options_.originName = OptMpsWptOrgName.text;
  options_.destinationName = OptMpsWptDestinationName.text;
  options_.step = Int16OrKeep(OptWptTrackLogStep.text, options_.step);
}

void MpsOption::Ok() {
  Update();
  visible_ = false;
}

void MpsOption::Close() { visible_ = false; }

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
