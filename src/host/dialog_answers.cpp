// The two dialogs of the ProAtlas exchange, answered from the script as a
// person would fill them in.
#include "host/scripted_ui.h"
#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"

namespace tess::host {

void ScriptedUi::ShowMpsOption(proatlas::MpsOption& dialog) {
  MpsOptionAnswer a;  // none queued: confirmed as it stands
  if (!mps_.empty()) {
    a = std::move(mps_.front());
    mps_.pop_front();
  }
  for (const auto& [key, value] : a.settings) {
    if (key == "Step") dialog.OptWptTrackLogStep.text = value;
    if (key == "Origin") dialog.OptMpsWptOrgName.text = value;
    if (key == "Destination") dialog.OptMpsWptDestinationName.text = value;
    if (key == "RP") dialog.SelectRpNumbering(value == "Up");
  }
  out_ << "mps-option: " << (a.ok ? "ok" : "close") << "\n";
  if (a.ok) dialog.Ok();
  // A refused value keeps the dialog open: the script has no second answer,
  // so it is closed as the title bar would, keeping the options as they were.
  if (a.ok && dialog.visible()) out_ << "message: " << dialog.refusal() << "\n";
  if (dialog.visible()) dialog.Close();
}

void ScriptedUi::ShowClipProAtlas(proatlas::ClipProAtlas& dialog) {
  if (clips_.empty()) {
    out_ << "clip: cancel (no answer queued)\n";
    dialog.Cancel();
    return;
  }
  ClipAnswer a = std::move(clips_.front());
  clips_.pop_front();
  const int point = a.point == "UL"   ? proatlas::ClipProAtlas::kTopLeft
                    : a.point == "UR" ? proatlas::ClipProAtlas::kTopRight
                    : a.point == "LL" ? proatlas::ClipProAtlas::kBottomLeft
                    : a.point == "LR" ? proatlas::ClipProAtlas::kBottomRight
                                      : proatlas::ClipProAtlas::kCentre;
  dialog.ClickPoint(point);
  if (a.ident) dialog.ClipIdent.text = *a.ident;
  if (a.cmnt) dialog.ClipCmnt.text = *a.cmnt;
  if (a.smbl) dialog.SmblType.text = *a.smbl;
  if (a.dspl) dialog.DsplType.text = *a.dspl;
  out_ << "clip: " << dialog.ClipLat.caption << " " << dialog.ClipLon.caption << " " << (a.ok ? "ok" : "cancel")
       << "\n";
  if (a.ok)
    dialog.Ok();
  else
    dialog.Cancel();
}

}  // namespace tess::host
