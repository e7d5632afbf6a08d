// The widgets of the main window, named as the controls they show, laid out
// in the window's fixed client area.
#pragma once

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tess::gui {

class DropButton;
class HeadingLabel;
class WrapButton;

// The client area in logical pixels; Qt scales it with the screen's DPI.
inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 160;

struct MainControls {
  QLabel* GpsInfo = nullptr;
  HeadingLabel* FileName = nullptr;
  QCheckBox* CopyOption = nullptr;
  WrapButton* Exit = nullptr;
  QGroupBox* DatumList = nullptr;
  std::array<QRadioButton*, 2> Datum{};
  QGroupBox* DegreeTypeList = nullptr;
  std::array<QRadioButton*, 3> DegreeType{};
  QGroupBox* OutputType = nullptr;
  std::array<QRadioButton*, 3> OutputTypeOption{};
  WrapButton* Delete = nullptr;
  DropButton* FileImport = nullptr;
  WrapButton* FileExport = nullptr;
  WrapButton* Paste = nullptr;
  WrapButton* Copy = nullptr;
  std::array<QCheckBox*, 3> DoCheck{};
  std::array<QLineEdit*, 3> GpsNum{};
  std::array<QLabel*, 3> DataType{};
  QPushButton* GpsUpLoad = nullptr;
  QPushButton* GpsDownLoad = nullptr;
  QFrame* Line1 = nullptr;
  QFrame* Line2 = nullptr;
  std::array<QCheckBox*, 3> DownCheck{};
  std::array<QLineEdit*, 3> GpsDataNum{};
  WrapButton* Get_GpsInfo = nullptr;
  QGroupBox* CommPortNoList = nullptr;
  std::array<QRadioButton*, 4> PortNo{};
  QCheckBox* AutoFileName = nullptr;
  QCheckBox* AutoDelete = nullptr;
  QCheckBox* AutoSave = nullptr;
  QCheckBox* AutoCopy = nullptr;
  QCheckBox* AutoUpload = nullptr;
  QCheckBox* AutoDownload = nullptr;
  QFrame* UTCOffsetData = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* UTCOffsetNum = nullptr;
  QLabel* StatusBar = nullptr;
  QPushButton* Cancel = nullptr;
};

// Creates a widget for every control of the window model's table, named as
// the control ("GpsNum(1)" for element 1 of an array) and captioned with its
// start caption, and lays them out in the client area.
MainControls BuildMainControls(QWidget& window);

}  // namespace tess::gui
