/*
 * Runs a dialog that turns a map rectangle into one labelled point and hands the outcome to a
 * callback as text. SetClip stores the corners and fills the texts and lists; Show clears the
 * point choice and remembered texts but leaves what SetClip wrote. ClickPoint writes the chosen
 * coordinates into two labels, and Ok reads its result back from the controls, so these carry the
 * state between calls. Ok, Cancel and Close all end in Finish.
 */
#include "proatlas/clip_proatlas.h"

#include <utility>

#include "geo/degree_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// "00012 : name" for entry n of a name table.
std::string ListEntry(std::size_t n, const std::string& name) {
  return text::DigitPattern(static_cast<double>(n), "00000") + " : " + name;
}

// The number at the start of the first five characters, as decimal text.
std::string ListNumber(const std::string& text) {
  // Five characters is the width ListEntry pads to, so the cut holds just the table index: "00012
  // : name" yields 12.
  return text::GeneralNumber(text::NumericPrefix(text::LeftChars(text, 5)));
}

// The middle of two "DMS" values, through decimal degrees.
std::string MidDms(const std::string& a, const std::string& b) {
  // Minutes run to 60, so the texts cannot be averaged as they stand: 35°50' and 36°10' meet at
  // 36°00', while 35.50 and 36.10 would give 35.80.
  const double da = text::NumericPrefix(geo::ConvertDegreeText(a, "DMS", "D"));
  const double db = text::NumericPrefix(geo::ConvertDegreeText(b, "DMS", "D"));
  return geo::ConvertDegreeText(text::GeneralNumber((da + db) / 2), "D", "DMS");
}

using C = ClipProAtlas;
using K = control::ControlKind;

// The initializers must follow the order in which ClipProAtlasRow declares its fields. The names
// of the two text boxes and two combo boxes also appear as focus values in EnterKey, so change
// both together.
constexpr ClipProAtlasRow kRows[] = {
    {.name = "ClipLat", .member = &C::ClipLat, .kind = K::Label},
    {.name = "ClipLon", .member = &C::ClipLon, .kind = K::Label},
    {.name = "Label3", .member = &C::Label3, .kind = K::Label, .caption = "D.MS"},
    // Five options without captions, none chosen until a click.
    {.name = "ClipPnt", .member = &C::ClipPnt, .kind = K::OptionGroup, .options = 5, .start = -1, .frame = "Frame1"},
    {.name = "Label1", .member = &C::Label1, .kind = K::Label, .caption = "Ident"},
    {.name = "ClipIdent", .member = &C::ClipIdent, .kind = K::TextBox},
    {.name = "Label2", .member = &C::Label2, .kind = K::Label, .caption = "Cmnt"},
    {.name = "ClipCmnt", .member = &C::ClipCmnt, .kind = K::TextBox},
    {.name = "SmblType", .member = &C::SmblType, .kind = K::ComboBox, .caption = "Smbl"},
    {.name = "DsplType", .member = &C::DsplType, .kind = K::ComboBox, .caption = "Dspl"},
    {.name = "Ok", .member = &C::OkButton, .kind = K::Button, .caption = "Ok"},
    {.name = "Cancel", .member = &C::CancelButton, .kind = K::Button, .caption = "Cancel"},
};

}  // namespace

std::span<const ClipProAtlasRow> ClipProAtlasRows() { return kRows; }

ClipProAtlas::ClipProAtlas(const garmin::SymbolNames& symbols,
                           const garmin::DisplayNames& displays, RetClip retClip)
    : symbols_(symbols), displays_(displays), ret_clip_(std::move(retClip)) {
  control::SetStartState(*this, ClipProAtlasRows());
}

void ClipProAtlas::SetClip(std::string_view topLeftLat, std::string_view topLeftLon,
                           std::string_view bottomRightLat, std::string_view bottomRightLon,
                           std::string_view ident, std::string_view cmnt) {
  top_left_lat_ = topLeftLat;
  top_left_lon_ = topLeftLon;
  bottom_right_lat_ = bottomRightLat;
  bottom_right_lon_ = bottomRightLon;
  ClipIdent.text = ident;
  ClipCmnt.text = cmnt;
  // Emptied first, since a second SetClip would otherwise append the same names again.
  DsplType.items.clear();
  for (std::size_t n = 0; n < displays_.Names.size(); ++n) {
    // An empty name gets no entry but still uses up its number: the names "A", "", "B" list as
    // 00000 and 00002, so an item's position is not its table index.
    if (!displays_.Names[n].empty()) DsplType.items.push_back(ListEntry(n, displays_.Names[n]));
  }
  DsplType.text.clear();
  SmblType.items.clear();
  for (std::size_t n = 0; n < symbols_.Names.size(); ++n) {
    if (!symbols_.Names[n].empty()) SmblType.items.push_back(ListEntry(n, symbols_.Names[n]));
  }
  SmblType.text.clear();
}

void ClipProAtlas::Show() {
  // Each opening starts afresh: no point chosen, nothing remembered from an
  // earlier clip, the input focus in the Ident box.
  ClipPnt.selected = -1;
  ClipLat.caption.clear();
  ClipLon.caption.clear();
  remembered_ident_.clear();
  remembered_cmnt_.clear();
  focus = "ClipIdent";
  visible_ = true;
}

void ClipProAtlas::ClickPoint(int index) {
  std::string lat;
  std::string lon;
  switch (index) {
    case kTopLeft:
      lat = top_left_lat_;
      lon = top_left_lon_;
      break;
    case kTopRight:
      lat = top_left_lat_;
      lon = bottom_right_lon_;
      break;
    case kBottomLeft:
      lat = bottom_right_lat_;
      lon = top_left_lon_;
      break;
    case kBottomRight:
      lat = bottom_right_lat_;
      lon = bottom_right_lon_;
      break;
    case kCentre:
      lat = MidDms(top_left_lat_, bottom_right_lat_);
      lon = MidDms(top_left_lon_, bottom_right_lon_);
      break;
    default:
      // An unknown index leaves the earlier choice, labels and focus untouched.
      return;
  }
  ClipPnt.selected = index;
  ClipLat.caption = lat;
  ClipLon.caption = lon;
  focus = "ClipIdent";
}

// Enter walks from Ident through comment and symbol to display, where it acts as Ok. False means
// the focus was on none of these four and nothing changed.
bool ClipProAtlas::EnterKey() {
  if (focus == "ClipIdent") {
    focus = "ClipCmnt";
  } else if (focus == "ClipCmnt") {
    focus = "SmblType";
  } else if (focus == "SmblType") {
    focus = "DsplType";
  } else if (focus == "DsplType") {
    Ok();
  } else {
    return false;
  }
  return true;
}

// The first double-click after Show empties the box, because the remembered text starts empty; the
// next brings the text back.
void ClipProAtlas::DoubleClickIdent() { std::swap(ClipIdent.text, remembered_ident_); }

void ClipProAtlas::DoubleClickCmnt() { std::swap(ClipCmnt.text, remembered_cmnt_); }

void ClipProAtlas::SelectSymbol(std::size_t item) {
  // item is a position in the filled list, not the number in its text; one past the end keeps the
  // current text.
  if (item < SmblType.items.size()) SmblType.text = SmblType.items[item];
}

void ClipProAtlas::SelectDisplay(std::size_t item) {
  if (item < DsplType.items.size()) DsplType.text = DsplType.items[item];
}

void ClipProAtlas::Ok() {
  // The coordinates are the label captions, which stay empty after Show until ClickPoint fills
  // them.
  Finish({ClipLat.caption, ClipLon.caption, ClipIdent.text, ClipCmnt.text,
          ListNumber(SmblType.text), ListNumber(DsplType.text)});
}

void ClipProAtlas::Cancel() { Finish({}); }

void ClipProAtlas::Close() { Finish({}); }

void ClipProAtlas::Finish(const ClipResult& result) {
  // Hidden before the callback runs, so a callback that calls Show again leaves the dialog
  // visible.
  visible_ = false;
  if (ret_clip_) ret_clip_(result);
}

}  // namespace tess::proatlas
