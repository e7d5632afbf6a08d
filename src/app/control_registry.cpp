/*
 * Holds the constant table that describes the window's controls, and runs a person's changes
 * through it. Each row ties a name to a member of MainControls, a kind, start values and, where
 * there is one, an edit of the model. The Edit functions look at which alternative the row's edit
 * variant holds and call that on the TessaloranMain. When the variant holds nothing that fits, the
 * call does nothing, except that EditCheck falls back to the row's check box member.
 */
#include "app/control_registry.h"

namespace tess::app {
namespace {

using M = MainControls;
using T = TessaloranMain;
using K = ControlKind;
// The start field is a plain number that serves check boxes as a state and option groups as an
// index, hence the cast.
constexpr int kChecked = static_cast<int>(CheckState::Checked);

constexpr ControlRow kRows[] = {
    {.name = "GpsInfo", .member = &M::GpsInfo, .kind = K::Label, .caption = "GPSInfo"},
    // Six spaces and the settings heading, ideographic spaces that leave room
    // for the WithHeader box, then the column headings over the rows.
    {.name = "FileName",
     .member = &M::FileName,
     .kind = K::Label,
     .caption = "      各種設定　　　　　　　　File  ClipBd  選択  内部Data数  Up/Dn  選択  Packets  GPS  Port"},
    {.name = "CopyOption", .member = &M::CopyOption, .kind = K::CheckBox, .caption = "WithHeader", .start = kChecked},
    {.name = "Exit", .member = &M::Exit, .kind = K::Button, .caption = "終了", .edit = ButtonId::Exit},
    {.name = "Datum",
     .member = &M::Datum,
     .kind = K::OptionGroup,
     .caption = "Datum",
     .items = {"Tokyo", "WGS84"},
     .start = 0,
     .frame = "DatumList",
     .edit = &T::SelectDatum},
    {.name = "DegreeType",
     .member = &M::DegreeType,
     .kind = K::OptionGroup,
     .caption = "座標",
     .items = {"D", "DMS", "MPS"},
     .start = 1,
     .frame = "DegreeTypeList",
     .edit = &T::SelectDegreeType},
    {.name = "OutputTypeOption",
     .member = &M::OutputTypeOption,
     .kind = K::OptionGroup,
     .caption = "Data形式",
     .items = {"標準", "WPT+", "MPS"},
     .start = 0,
     .frame = "OutputType",
     .edit = &T::SelectOutputType},
    {.name = "Delete", .member = &M::Delete, .kind = K::Button, .caption = "削除", .edit = ButtonId::Delete},
    {.name = "FileImport", .member = &M::FileImport, .kind = K::Button, .caption = "取込み", .edit = ButtonId::FileImport},
    {.name = "FileExport", .member = &M::FileExport, .kind = K::Button, .caption = "書出し", .edit = ButtonId::FileExport},
    {.name = "Paste", .member = &M::Paste, .kind = K::Button, .caption = "貼付け", .edit = ButtonId::Paste},
    {.name = "Copy", .member = &M::Copy, .kind = K::Button, .caption = "コピ｜", .edit = ButtonId::Copy},
    {.name = "DoCheck", .member = &M::DoCheck, .kind = K::CheckBox, .tristate = true, .edit = &T::SetDoCheck},
    {.name = "GpsNum", .member = &M::GpsNum, .kind = K::TextBox, .caption = "-", .edit = &T::SetGpsNumText},
    {.name = "DataType", .member = &M::DataType, .kind = K::Label, .items = {"Waypoint", "Route", "TrackLog"}},
    {.name = "GpsUpLoad", .member = &M::GpsUpLoad, .kind = K::Button, .caption = "→", .edit = ButtonId::GpsUpLoad},
    {.name = "GpsDownLoad", .member = &M::GpsDownLoad, .kind = K::Button, .caption = "←", .edit = ButtonId::GpsDownLoad},
    {.name = "DownCheck", .member = &M::DownCheck, .kind = K::CheckBox, .edit = &T::SetDownCheck},
    {.name = "GpsDataNum", .member = &M::GpsDataNum, .kind = K::TextBox, .caption = "-", .edit = &T::SetGpsDataNumText},
    {.name = "Get_GpsInfo", .member = &M::Get_GpsInfo, .kind = K::Button, .caption = "情報取得", .edit = ButtonId::Get_GpsInfo},
    {.name = "PortNo",
     .member = &M::PortNo,
     .kind = K::OptionGroup,
     .caption = "No",
     .items = {"1", "2", "3", "4"},
     .start = 1,
     .frame = "CommPortNoList",
     .edit = &T::SelectPortNo},
    {.name = "AutoFileName", .member = &M::AutoFileName, .kind = K::CheckBox, .caption = "AutoFileName(%date%_%time%.)"},
    {.name = "AutoDelete", .member = &M::AutoDelete, .kind = K::CheckBox, .caption = "AutoDelete"},
    {.name = "AutoSave", .member = &M::AutoSave, .kind = K::CheckBox, .caption = "AutoSave"},
    {.name = "AutoCopy", .member = &M::AutoCopy, .kind = K::CheckBox, .caption = "AutoCopy"},
    {.name = "AutoUpload", .member = &M::AutoUpload, .kind = K::CheckBox, .caption = "AutoUpload"},
    {.name = "AutoDownload", .member = &M::AutoDownload, .kind = K::CheckBox, .caption = "AutoDownload"},
    {.name = "UTCOffsetData", .member = &M::UTCOffsetData, .kind = K::Frame},
    {.name = "Label1", .member = &M::Label1, .kind = K::Label, .caption = "UTC", .frame = "UTCOffsetData"},
    {.name = "UTCOffsetNum", .member = &M::UTCOffsetNum, .kind = K::TextBox, .caption = "+9", .frame = "UTCOffsetData", .edit = &T::SetUtcOffsetText},
    {.name = "StatusBar", .member = &M::StatusBar, .kind = K::Label, .caption = "Status"},
    {.name = "Cancel", .member = &M::Cancel, .kind = K::Button, .caption = "Cancel", .enabled = false, .edit = ButtonId::Cancel},
};

}  // namespace

// The span views a static table, so rows and pointers to them stay valid for the whole run.
std::span<const ControlRow> ControlRows() { return kRows; }

const ControlRow* FindControl(std::string_view name) { return control::FindRow(ControlRows(), name); }

// DoCheck and DownCheck have their own edit, which receives the kind k. Boxes such as CopyOption
// or AutoSave have none; they are single members, so k is ignored and SetCheck gets the member
// pointer. In main.**edit the first star opens the pointer that get_if returns, and the .* then
// calls the member function.
void EditCheck(TessaloranMain& main, const ControlRow& row, int k, CheckState state) {
  if (auto edit = std::get_if<CheckEdit>(&row.edit))
    (main.**edit)(k, state);
  else if (auto box = std::get_if<CheckBox M::*>(&row.member))
    main.SetCheck(*box, state);
}

// GpsNum and GpsDataNum take the kind with the text; UTCOffsetNum is a single box, so its edit
// takes the text alone and k is dropped. Only one branch can run, so the text is moved at most
// once.
void EditText(TessaloranMain& main, const ControlRow& row, int k, std::string text) {
  if (auto edit = std::get_if<TextEdit>(&row.edit))
    (main.**edit)(k, std::move(text));
  else if (auto single = std::get_if<SingleTextEdit>(&row.edit))
    (main.**single)(std::move(text));
}

// The index counts options from 0 and is passed on without a range check here; SetControl passes
// only an index it found among the captions.
void EditSelect(TessaloranMain& main, const ControlRow& row, int index) {
  if (auto edit = std::get_if<SelectEdit>(&row.edit)) (main.**edit)(index);
}

// A row without a ButtonId is ignored.
void EditClick(TessaloranMain& main, const ControlRow& row) {
  if (auto id = std::get_if<ButtonId>(&row.edit)) main.Click(*id);
}

}  // namespace tess::app
