#include "gui/main_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/compact_style.h"
#include "gui/drop_button.h"
#include "gui/heading_label.h"
#include "gui/wrap_button.h"

namespace tess::gui {
namespace {

// Vertical bands of the client area (top, height).
constexpr int kInfoTop = 1, kInfoHeight = 16;
constexpr int kHeadTop = 18, kHeadHeight = 16;
constexpr int kRowsTop = 35, kRowHeight = 24, kRows = 3;
constexpr int kRowsHeight = kRowHeight * kRows;
constexpr int kChecksTop = 110, kChecksHeight = 20;
constexpr int kStatusTop = 134, kStatusHeight = 24;

// Columns of the row band, left to right (left, width).
struct Column {
  int left;
  int width;
  constexpr int right() const { return left + width; }
};
constexpr Column kExit{1, 24};
constexpr Column kDatum{27, 60};
constexpr Column kDegree{89, 46};
constexpr Column kOutput{137, 54};
constexpr int kToolLeft = 193, kToolWidth = 24;  // Delete, FileImport, FileExport, Paste, Copy
constexpr Column kDoCheck{kToolLeft + 5 * (kToolWidth + 1) + 3, 16};
constexpr Column kGpsNum{kDoCheck.right() + 1, 37};
constexpr Column kDataType{kGpsNum.right() + 2, 53};
constexpr int kLine2 = kDataType.right() + 3;
constexpr Column kArrow{kLine2 + 4, 24};
constexpr int kLine1 = kArrow.right() + 3;
constexpr Column kDownCheck{kLine1 + 4, 16};
constexpr Column kGpsDataNum{kDownCheck.right() + 1, 38};
constexpr Column kGetInfo{kGpsDataNum.right() + 3, 32};
constexpr Column kPort{kGetInfo.right() + 2, kClientWidth - 1 - (kGetInfo.right() + 2)};

constexpr int RowTop(int k) { return kRowsTop + k * kRowHeight; }

QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// The style of the check boxes and option buttons, one per window.
QStyle* Compact(QWidget& window) {
  auto* style = window.findChild<CompactStyle*>();
  if (style == nullptr) {
    style = new CompactStyle;
    style->setParent(&window);
  }
  return style;
}

QRadioButton* Option(QGroupBox* frame, const char* name, int index, const QString& caption, QRect where) {
  auto* option = Named(new QRadioButton(caption, frame), Indexed(name, index));
  option->setStyle(Compact(*frame->window()));
  option->setGeometry(where);
  return option;
}

QCheckBox* Check(QWidget& window, const char* name, const QString& caption) {
  auto* box = Named(new QCheckBox(caption, &window), QLatin1String(name));
  box->setStyle(Compact(window));
  return box;
}

QFrame* VerticalLine(QWidget& window, const char* name, int x) {
  auto* line = Named(new QFrame(&window), QLatin1String(name));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(x - 1, kRowsTop, 3, kRowsHeight);
  return line;
}

QLineEdit* CountBox(QWidget& window, const char* name, int k, Column column) {
  auto* box = Named(new QLineEdit(QStringLiteral("-"), &window), Indexed(name, k));
  box->setAlignment(Qt::AlignRight);
  box->setGeometry(column.left, RowTop(k) + 2, column.width, kRowHeight - 4);
  return box;
}

// Lays the check boxes of the bottom check-box line side by side, each as wide
// as its caption needs.
int PlaceInLine(QWidget* widget, int left) {
  const int width = widget->sizeHint().width();
  widget->setGeometry(left, kChecksTop, width, kChecksHeight);
  return left + width + 2;
}

}  // namespace

MainControls BuildMainControls(QWidget& window) {
  MainControls c;

  c.GpsInfo = Named(new QLabel(QStringLiteral("GPSInfo"), &window), QStringLiteral("GpsInfo"));
  c.GpsInfo->setFrameShape(QFrame::Panel);
  c.GpsInfo->setFrameShadow(QFrame::Sunken);
  c.GpsInfo->setGeometry(1, kInfoTop, kClientWidth - 2, kInfoHeight);

  // The heading text: the settings heading, room for the header option, then
  // one heading per column group of the rows.
  c.FileName = Named(new HeadingLabel(&window), QStringLiteral("FileName"));
  c.FileName->setText(QStringLiteral("      各種設定　　　　　　　　File ClipBd 選択 内部Data数 Up/Dn 選択 Packets GPS Port"));
  c.FileName->setGeometry(0, kHeadTop, kClientWidth, kHeadHeight);
  c.FileName->SetColumns({kDatum.left + 4, kToolLeft + 18, kToolLeft + 3 * (kToolWidth + 1), kDoCheck.left - 3,
                          kGpsNum.left + 8, kLine2 - 3, kDownCheck.left - 2, kGpsDataNum.left + 5,
                          kGetInfo.left + 6, kPort.left + 20});
  c.CopyOption = Check(window, "CopyOption", QStringLiteral("WithHeader"));
  c.CopyOption->setChecked(true);
  c.CopyOption->setGeometry(kDatum.left + 52, kHeadTop, kToolLeft + 16 - (kDatum.left + 52), kHeadHeight);

  c.Exit = Named(new WrapButton(QStringLiteral("終了"), &window), QStringLiteral("Exit"));
  c.Exit->setGeometry(kExit.left, kHeadTop, kExit.width, kRowsTop + kRowsHeight - kHeadTop);

  c.DatumList = Named(new QGroupBox(QStringLiteral("Datum"), &window), QStringLiteral("DatumList"));
  c.DatumList->setGeometry(kDatum.left, kRowsTop, kDatum.width, kRowsHeight);
  c.Datum[0] = Option(c.DatumList, "Datum", 0, QStringLiteral("Tokyo"), {3, 18, kDatum.width - 4, 22});
  c.Datum[1] = Option(c.DatumList, "Datum", 1, QStringLiteral("WGS84"), {3, 42, kDatum.width - 4, 22});
  c.Datum[0]->setChecked(true);

  c.DegreeTypeList = Named(new QGroupBox(QStringLiteral("座標"), &window), QStringLiteral("DegreeTypeList"));
  c.DegreeTypeList->setGeometry(kDegree.left, kRowsTop, kDegree.width, kRowsHeight);
  const QStringList degrees{QStringLiteral("D"), QStringLiteral("DMS"), QStringLiteral("MPS")};
  for (int i = 0; i < 3; ++i) {
    c.DegreeType[i] = Option(c.DegreeTypeList, "DegreeType", i, degrees[i], {3, 16 + 18 * i, kDegree.width - 4, 18});
  }
  c.DegreeType[1]->setChecked(true);

  c.OutputType = Named(new QGroupBox(QStringLiteral("Data形式"), &window), QStringLiteral("OutputType"));
  c.OutputType->setGeometry(kOutput.left, kRowsTop, kOutput.width, kRowsHeight);
  const QStringList formats{QStringLiteral("標準"), QStringLiteral("WPT+"), QStringLiteral("MPS")};
  for (int i = 0; i < 3; ++i) {
    c.OutputTypeOption[i] =
        Option(c.OutputType, "OutputTypeOption", i, formats[i], {3, 16 + 18 * i, kOutput.width - 4, 18});
  }
  c.OutputTypeOption[0]->setChecked(true);

  auto tool = [&]<typename B>(B* button, const char* name, int i) {
    button->setObjectName(QLatin1String(name));
    button->setGeometry(kToolLeft + i * (kToolWidth + 1), kRowsTop, kToolWidth, kRowsHeight);
    return button;
  };
  c.Delete = tool(new WrapButton(QStringLiteral("削除"), &window), "Delete", 0);
  c.FileImport = tool(new DropButton(QStringLiteral("取込み"), &window), "FileImport", 1);
  c.FileExport = tool(new WrapButton(QStringLiteral("書出し"), &window), "FileExport", 2);
  c.Paste = tool(new WrapButton(QStringLiteral("貼付け"), &window), "Paste", 3);
  c.Copy = tool(new WrapButton(QStringLiteral("コピ｜"), &window), "Copy", 4);

  const QStringList kinds{QStringLiteral("Waypoint"), QStringLiteral("Route"), QStringLiteral("TrackLog")};
  for (int k = 0; k < kRows; ++k) {
    c.DoCheck[k] = Named(new QCheckBox(&window), Indexed("DoCheck", k));
    c.DoCheck[k]->setTristate(true);
    c.DoCheck[k]->setStyle(Compact(window));
    c.DoCheck[k]->setGeometry(kDoCheck.left, RowTop(k), kDoCheck.width, kRowHeight);
    c.GpsNum[k] = CountBox(window, "GpsNum", k, kGpsNum);
    c.DataType[k] = Named(new QLabel(kinds[k], &window), Indexed("DataType", k));
    c.DataType[k]->setAutoFillBackground(true);
    QPalette white = c.DataType[k]->palette();
    white.setColor(QPalette::Window, Qt::white);
    c.DataType[k]->setPalette(white);
    c.DataType[k]->setAlignment(Qt::AlignCenter);
    c.DataType[k]->setGeometry(kDataType.left, RowTop(k) + 2, kDataType.width, kRowHeight - 4);
    c.DownCheck[k] = Named(new QCheckBox(&window), Indexed("DownCheck", k));
    c.DownCheck[k]->setStyle(Compact(window));
    c.DownCheck[k]->setGeometry(kDownCheck.left, RowTop(k), kDownCheck.width, kRowHeight);
    c.GpsDataNum[k] = CountBox(window, "GpsDataNum", k, kGpsDataNum);
  }

  c.Line2 = VerticalLine(window, "Line2", kLine2);
  c.Line1 = VerticalLine(window, "Line1", kLine1);
  c.GpsUpLoad = Named(new QPushButton(QStringLiteral("→"), &window), QStringLiteral("GpsUpLoad"));
  c.GpsUpLoad->setGeometry(kArrow.left, RowTop(0) + 1, kArrow.width, kRowHeight - 2);
  c.GpsDownLoad = Named(new QPushButton(QStringLiteral("←"), &window), QStringLiteral("GpsDownLoad"));
  c.GpsDownLoad->setGeometry(kArrow.left, RowTop(1) + kRowHeight / 2 + 1, kArrow.width, kRowHeight - 2);

  c.Get_GpsInfo = Named(new WrapButton(QStringLiteral("情報取得"), &window), QStringLiteral("Get_GpsInfo"));
  c.Get_GpsInfo->setGeometry(kGetInfo.left, kRowsTop, kGetInfo.width, kRowsHeight);

  c.CommPortNoList = Named(new QGroupBox(QStringLiteral("No"), &window), QStringLiteral("CommPortNoList"));
  c.CommPortNoList->setGeometry(kPort.left, kRowsTop, kPort.width, kRowsHeight);
  const int half = (kPort.width - 6) / 2;
  for (int i = 0; i < 4; ++i) {
    const QRect where{3 + (i % 2) * half, 18 + (i / 2) * 24, half, 22};
    c.PortNo[i] = Option(c.CommPortNoList, "PortNo", i, QString::number(i + 1), where);
  }
  c.PortNo[1]->setChecked(true);

  c.AutoFileName = Check(window, "AutoFileName", QStringLiteral("AutoFileName(%date%_%time%.)"));
  c.AutoDelete = Check(window, "AutoDelete", QStringLiteral("AutoDelete"));
  c.AutoSave = Check(window, "AutoSave", QStringLiteral("AutoSave"));
  c.AutoCopy = Check(window, "AutoCopy", QStringLiteral("AutoCopy"));
  c.AutoUpload = Check(window, "AutoUpload", QStringLiteral("AutoUpload"));
  c.AutoDownload = Check(window, "AutoDownload", QStringLiteral("AutoDownload"));
  // The check-box line holds long captions; a pixel smaller keeps them whole.
  QFont small = window.font();
  small.setPixelSize(window.font().pixelSize() - 1);
  int left = 2;
  for (QCheckBox* box : {c.AutoFileName, c.AutoDelete, c.AutoSave, c.AutoCopy, c.AutoUpload, c.AutoDownload}) {
    box->setFont(small);
    left = PlaceInLine(box, left);
  }

  c.UTCOffsetData = Named(new QFrame(&window), QStringLiteral("UTCOffsetData"));
  c.UTCOffsetData->setFrameShape(QFrame::StyledPanel);
  const int utcWidth = kClientWidth - 1 - left;
  c.UTCOffsetData->setGeometry(left, kChecksTop - 1, utcWidth, kChecksHeight + 2);
  c.UTCOffsetData->setFont(small);
  c.Label1 = Named(new QLabel(QStringLiteral("UTC"), c.UTCOffsetData), QStringLiteral("Label1"));
  c.Label1->setGeometry(3, 1, 24, kChecksHeight);
  c.UTCOffsetNum = Named(new QLineEdit(QStringLiteral("+9"), c.UTCOffsetData), QStringLiteral("UTCOffsetNum"));
  c.UTCOffsetNum->setGeometry(28, 1, utcWidth - 30, kChecksHeight);

  c.StatusBar = Named(new QLabel(QStringLiteral("Status"), &window), QStringLiteral("StatusBar"));
  c.StatusBar->setFrameShape(QFrame::Panel);
  c.StatusBar->setFrameShadow(QFrame::Sunken);
  c.StatusBar->setGeometry(1, kStatusTop, kClientWidth - 60, kStatusHeight);
  c.Cancel = Named(new QPushButton(QStringLiteral("Cancel"), &window), QStringLiteral("Cancel"));
  c.Cancel->setGeometry(kClientWidth - 57, kStatusTop, 56, kStatusHeight);
  c.Cancel->setEnabled(false);

  return c;
}

}  // namespace tess::gui
