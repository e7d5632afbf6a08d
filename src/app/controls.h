// The controls of the main window as plain state: what a view draws and what
// a person can change. The model owns them; views mirror them both ways.
#pragma once

#include <array>
#include <string>

#include "control/controls.h"

namespace tess::app {

inline constexpr int kKinds = 3;  // kind index: 0 Waypoint, 1 Route, 2 TrackLog
inline constexpr int kPortCount = 4;  // the PortNo options "1".."4"

// The control types are shared with the dialogs; DoCheck boxes may be
// indeterminate, and a row label's background shows the capacity warning.
using control::Button;
using control::CheckBox;
using control::CheckState;
using control::kFullRowColour;
using control::kNormalRowColour;
using control::Label;
using control::OptionGroup;
using control::TextBox;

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
