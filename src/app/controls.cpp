#include "app/controls.h"

namespace tess::app {
namespace {

OptionGroup Group(std::string frame, std::vector<std::string> captions, int selected) {
  OptionGroup g;
  g.frame = std::move(frame);
  g.enabled.assign(captions.size(), true);
  g.captions = std::move(captions);
  g.selected = selected;
  return g;
}

}  // namespace

MainControls DefaultControls() {
  MainControls c;
  c.GpsInfo.caption = "GPSInfo";
  // Six spaces and the settings heading, ideographic spaces that leave room for
  // the WithHeader box, then the column headings over the rows.
  c.FileName.caption =
      "      各種設定　　　　　　　　File  ClipBd  選択  内部Data数  Up/Dn  選択  Packets  GPS  Port";
  c.CopyOption = {"WithHeader", CheckState::Checked, true};
  c.Exit = {"終了", true};
  c.Datum = Group("Datum", {"Tokyo", "WGS84"}, 0);
  c.DegreeType = Group("座標", {"D", "DMS", "MPS"}, 1);
  c.OutputTypeOption = Group("Data形式", {"標準", "WPT+", "MPS"}, 0);
  c.Delete = {"削除", true};
  c.FileImport = {"取込み", true};
  c.FileExport = {"書出し", true};
  c.Paste = {"貼付け", true};
  c.Copy = {"コピ｜", true};
  const char* rows[kKinds] = {"Waypoint", "Route", "TrackLog"};
  for (int k = 0; k < kKinds; ++k) {
    c.DoCheck[k] = {"", CheckState::Unchecked, true};
    c.GpsNum[k] = {"-", true};
    c.DataType[k] = {rows[k], kNormalRowColour};
    c.DownCheck[k] = {"", CheckState::Unchecked, true};
    c.GpsDataNum[k] = {"-", true};
  }
  c.GpsUpLoad = {"→", true};
  c.GpsDownLoad = {"←", true};
  c.Get_GpsInfo = {"情報取得", true};
  c.PortNo = Group("No", {"1", "2", "3", "4"}, 1);
  c.AutoFileName = {"AutoFileName(%date%_%time%.)", CheckState::Unchecked, true};
  c.AutoDelete = {"AutoDelete", CheckState::Unchecked, true};
  c.AutoSave = {"AutoSave", CheckState::Unchecked, true};
  c.AutoCopy = {"AutoCopy", CheckState::Unchecked, true};
  c.AutoUpload = {"AutoUpload", CheckState::Unchecked, true};
  c.AutoDownload = {"AutoDownload", CheckState::Unchecked, true};
  c.Label1.caption = "UTC";
  c.UTCOffsetNum = {"+9", true};
  c.StatusBar.caption = "Status";
  c.Cancel = {"Cancel", false};
  return c;
}

}  // namespace tess::app
