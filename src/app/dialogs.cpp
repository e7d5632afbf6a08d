// The two dialogs of the ProAtlas exchange as the window uses them.
#include <chrono>
#include <ctime>

#include "app/program.h"
#include "app/tessaloran_main.h"
#include "proatlas/convert_mps.h"
#include "text/calendar.h"

namespace tess::app {

void TessaloranMain::ResetMpsOptions() {
  p_->mpsOptions = proatlas::MpsOptions{};
}

// The dialog is loaded and then restricted before the view gets it, so the person first sees it in
// its conversion form.
void TessaloranMain::ShowMpsOptionForConversion() {
  proatlas::MpsOption& dialog = p_->mpsDialog;
  dialog.Load();
  dialog.DisableForConversion();
  env_.ui.ShowMpsOption(dialog);
}

// Only kConvertFailed counts as failure; any other result text gives true. longLines and written
// are passed straight through to ConvertMps.
bool TessaloranMain::RunConvertMps(const std::string& source, const std::string& destination,
                                   std::string_view mode, std::size_t* longLines, std::string* written) {
  const proatlas::MpsOptions& o = p_->mpsOptions;
  const LocalDateTime n = env_.clock.Now();
  // The clock's local date and time are counted as seconds without any time zone shift, which is
  // why the type is local_seconds.
  const std::chrono::local_seconds now{std::chrono::seconds{
      text::SecondsFromDateTime({n.year, n.month, n.day, n.hour, n.minute, n.second})}};
  const std::string result =
      proatlas::ConvertMps(source, destination, mode, o.UtcOffsetText(), o.originName, o.destinationName,
                           o.RpNumberingText(), o.StepText(), now, longLines, WorkHelpers(), written);
  return result != proatlas::kConvertFailed;
}

void TessaloranMain::ShowClipDialog(const std::string& proposal) {
  proatlas::ClipProAtlas& dialog = p_->clipDialog;
  dialog.SetClip(mapCorners_[0], mapCorners_[1], mapCorners_[2], mapCorners_[3], proposal, "");
  // Show must come before the view runs, since visible() afterwards tells whether the dialog was
  // left open.
  dialog.Show();
  env_.ui.ShowClipProAtlas(dialog);
  // A view that returns with the dialog still open closed it by its title bar.
  if (dialog.visible()) dialog.Close();
}

}  // namespace tess::app
