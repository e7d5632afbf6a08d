// The model of the dialog "Clip from ProAtlas": a rectangle copied in the map
// application becomes one waypoint, at a corner or the centre, with identifier,
// comment, symbol and display mode. No toolkit: a view mirrors the controls
// and forwards the events.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "control/control_row.h"
#include "garmin/names.h"

namespace tess::proatlas {

// The six texts Ok and Cancel hand back to the main window.
struct ClipResult {
  std::string lat;    // "DMS" notation
  std::string lon;
  std::string ident;
  std::string cmnt;
  std::string smbl;   // symbol number in decimal
  std::string dspl;   // display-mode number in decimal
};

class ClipProAtlas {
 public:
  static constexpr std::string_view kCaption = "Clip from ProAtlas";
  using RetClip = std::function<void(const ClipResult&)>;

  // Point options by index: 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
  static constexpr int kCentre = 0;
  static constexpr int kTopLeft = 1;
  static constexpr int kTopRight = 2;
  static constexpr int kBottomLeft = 3;
  static constexpr int kBottomRight = 4;

  // The name tables are read at each SetClip, so the lists follow the receiver.
  ClipProAtlas(const garmin::SymbolNames& symbols, const garmin::DisplayNames& displays,
               RetClip retClip);

  // Corners in "DMS" notation, and the proposed identifier and comment.
  void SetClip(std::string_view topLeftLat, std::string_view topLeftLon,
               std::string_view bottomRightLat, std::string_view bottomRightLon,
               std::string_view ident, std::string_view cmnt);
  // Opens the dialog: no point chosen, focus in ClipIdent.
  void Show();

  void ClickPoint(int index);
  // Enter in the focused control: Ident -> Cmnt -> SmblType -> DsplType -> Ok.
  // True when the key was taken (and so not passed on to the control).
  bool EnterKey();
  void DoubleClickIdent();
  void DoubleClickCmnt();
  // Picking a list entry of a combo box.
  void SelectSymbol(std::size_t item);
  void SelectDisplay(std::size_t item);
  void Ok();
  void Cancel();
  // The title bar's close: hands back nothing, like Cancel.
  void Close();

  bool visible() const { return visible_; }

  // The controls, as ClipProAtlasRows describes them.
  control::Label ClipLat;
  control::Label ClipLon;
  control::Label Label3;
  control::OptionGroup ClipPnt;  // the point options, in the frame Frame1
  control::Label Label1;
  control::TextBox ClipIdent;
  control::Label Label2;
  control::TextBox ClipCmnt;
  control::ComboBox SmblType;
  control::ComboBox DsplType;
  control::Button OkButton;
  control::Button CancelButton;

  // The control that has the input focus, by name ("ClipIdent", "ClipCmnt",
  // "SmblType", "DsplType", "ClipPnt", "Ok", "Cancel"); a view sets it as focus moves.
  std::string focus;

 private:
  void Finish(const ClipResult& result);

  const garmin::SymbolNames& symbols_;
  const garmin::DisplayNames& displays_;
  RetClip ret_clip_;
  std::string top_left_lat_, top_left_lon_, bottom_right_lat_, bottom_right_lon_;
  std::string remembered_ident_;
  std::string remembered_cmnt_;
  bool visible_ = false;
};

using ClipProAtlasRow = control::ControlRow<ClipProAtlas>;

// Every control of the dialog, in its order on screen.
std::span<const ClipProAtlasRow> ClipProAtlasRows();

}  // namespace tess::proatlas
