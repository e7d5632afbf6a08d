// The options of the WPT+ <=> MPS conversions and the model of the dialog
// MpsOption that edits them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "control/control_row.h"

namespace tess::proatlas {

inline constexpr std::int16_t kRpNumberingUp = 1;
inline constexpr std::int16_t kRpNumberingDown = 2;

// Kept for the life of the program, never saved.
struct MpsOptions {
  std::int16_t utcOffset = 0;      // hours added to track point times
  std::string originName;          // identifier of a route's first point, if set
  std::string destinationName;     // identifier of a route's last point, if set
  std::int16_t rpNumbering = kRpNumberingUp;
  std::int16_t step = -2;          // which track points become map points

  // The texts ConvertMps takes.
  std::string UtcOffsetText() const { return std::to_string(utcOffset); }
  std::string RpNumberingText() const { return std::to_string(rpNumbering); }
  std::string StepText() const { return std::to_string(step); }
};

// The dialog "Waypoint+<=>Mps Option" without a toolkit: every control's state
// and the events a view forwards. Load when it is shown (a conversion then
// calls DisableForConversion); Update, Ok and Close (the title bar) as the
// user acts. A view copies the text boxes into the model's text fields before
// forwarding a button.
class MpsOption {
 public:
  static constexpr std::string_view kCaption = "Waypoint+<=>Mps Option";

  explicit MpsOption(MpsOptions& options);

  // The message when a number cannot be stored: Step and the UTC offset are
  // 16-bit values, and a value beyond them is refused, not kept in silence.
  static constexpr std::string_view kOutOfRange =
      "StepとUTC Offsetには-32768から32767までの数を入れてください．";

  void Load();
  // Takes the fields over; false, and nothing taken, when Step or the UTC
  // offset lies outside 16 bits (refusal() then holds kOutOfRange).
  bool Update();
  // Update, then closes; a refused value keeps the dialog open.
  void Ok();
  void Close();
  // A click on one of the two option buttons of OptMpsWptRPnumbering.
  void SelectRpNumbering(bool up);
  static constexpr int kRpUp = 0;
  static constexpr int kRpDown = 1;
  // What the conversions do before showing it: UTC offset and Update are off.
  void DisableForConversion();

  bool visible() const { return visible_; }
  // The message of the last refused Update or Ok, "" after one that took the fields.
  std::string_view refusal() const { return refusal_; }

  // The controls, as MpsOptionRows describes them.
  std::string Frame2;
  control::TextBox OptWptTrackLogStep;
  control::Label Label5;
  std::string Frame1;
  control::Label Label3;
  control::TextBox OptMpsWptOrgName;
  control::Label Label4;
  control::TextBox OptMpsWptDestinationName;
  control::Label Label2;
  control::OptionGroup OptMpsWptRPnumbering;  // Up, Down
  control::Label Label1;
  control::ComboBox OptUTCOffset;
  control::Button OptMpsWptUpdate;
  control::Button OptMpsWptOk;

 private:
  MpsOptions& options_;
  bool visible_ = false;
  std::string_view refusal_;
};

using MpsOptionRow = control::ControlRow<MpsOption>;

// Every control of the dialog, in its order on screen.
std::span<const MpsOptionRow> MpsOptionRows();

}  // namespace tess::proatlas
