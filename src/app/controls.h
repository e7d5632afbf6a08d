// The controls of the main window as plain state: what a view draws and what
// a person can change. The model owns them; views mirror them both ways.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tess::app {

inline constexpr int kKinds = 3;  // kind index: 0 Waypoint, 1 Route, 2 TrackLog
inline constexpr int kPortCount = 4;  // the PortNo options "1".."4"

// Background of a row label below capacity, and after the capacity warning
// (the system's button face; a view may draw its own button colour for it).
inline constexpr std::uint32_t kNormalRowColour = 0xFFFFFF;
inline constexpr std::uint32_t kFullRowColour = 0xF0F0F0;

// Check box states; DoCheck boxes may also be indeterminate, which every
// command treats as not checked.
enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

struct Label {
  std::string caption;
  std::uint32_t background = kNormalRowColour;
};

struct Button {
  std::string caption;
  bool enabled = true;
};

struct CheckBox {
  std::string caption;
  CheckState state = CheckState::Unchecked;
  bool enabled = true;
  bool checked() const { return state == CheckState::Checked; }
};

struct TextBox {
  std::string text;
  bool enabled = true;
};

// A frame of option buttons; selected is the index of the chosen one, -1 for none.
struct OptionGroup {
  std::string frame;                  // caption of the frame
  std::vector<std::string> captions;  // one per option button
  std::vector<bool> enabled;          // one per option button
  int selected = -1;
};

// Every control of the window, named as the window names them.
struct MainControls {
  Label GpsInfo;                 // device line
  Label FileName;                // column headings
  CheckBox CopyOption;           // "WithHeader"
  Button Exit;                   // "終了" (a hosting caller may set "閉じる")
  OptionGroup Datum;             // frame DatumList: "Tokyo", "WGS84"
  OptionGroup DegreeType;        // frame DegreeTypeList: "D", "DMS", "MPS"
  OptionGroup OutputTypeOption;  // frame OutputType: "標準", "WPT+", "MPS"
  Button Delete, FileImport, FileExport, Paste, Copy;
  std::array<CheckBox, kKinds> DoCheck;   // kinds for export, copy, delete, upload
  std::array<TextBox, kKinds> GpsNum;     // counts in InternalData, "-" for none
  std::array<Label, kKinds> DataType;     // row names; background = capacity warning
  Button GpsUpLoad, GpsDownLoad;          // "→", "←"
  std::array<CheckBox, kKinds> DownCheck; // kinds for download
  std::array<TextBox, kKinds> GpsDataNum; // counts the receiver announces
  Button Get_GpsInfo;                     // "情報取得"
  OptionGroup PortNo;                     // frame CommPortNoList: "1".."4"
  CheckBox AutoFileName, AutoDelete, AutoSave, AutoCopy, AutoUpload, AutoDownload;
  std::string UTCOffsetData;              // frame without caption
  Label Label1;                           // "UTC"
  TextBox UTCOffsetNum;                   // "+9"
  Label StatusBar;                        // "Status" when empty
  Button Cancel;                          // enabled only while a transfer runs
};

// The start state of every control.
MainControls DefaultControls();

}  // namespace tess::app
