/*
 * Creates the main window's widgets from the table of control rows and places them at fixed pixel
 * positions. BuildMainControls first runs CreateControl for each row, then looks the widgets up by
 * object name to fill a MainControls, and last calls Lay, which works on those pointers. The names
 * tie the steps together, so a control renamed in the table must be renamed here too. The window
 * owns the widgets, and the pointers hold only while it lives. Its font must be set beforehand, as
 * Lay measures captions with it.
 */
#include "gui/main_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/control_registry.h"
#include "gui/compact_style.h"
#include "gui/drop_button.h"
#include "gui/heading_label.h"
#include "gui/qt_text.h"
#include "gui/wrap_button.h"

namespace tess::gui {
namespace {

// Vertical bands of the client area (top, height).
constexpr int kInfoTop = 1, kInfoHeight = 16;
constexpr int kHeadTop = 18, kHeadHeight = 16;
// Three rows of 24 from 35 end at 107, just above the check-box line at 110; RowTop(2) is 83.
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
// From here on each position is derived from the one before, so widening a column moves the rest
// to the right. Five tools of 24 with a gap of 1 take 125, which puts kDoCheck at 193 + 125 + 3 =
// 321 and kGpsNum at 321 + 16 + 1 = 338.
constexpr Column kDoCheck{kToolLeft + 5 * (kToolWidth + 1) + 3, 16};
constexpr Column kGpsNum{kDoCheck.right() + 1, 37};
constexpr Column kDataType{kGpsNum.right() + 2, 53};
constexpr int kLine2 = kDataType.right() + 3;
constexpr Column kArrow{kLine2 + 4, 24};
constexpr int kLine1 = kArrow.right() + 3;
constexpr Column kDownCheck{kLine1 + 4, 16};
constexpr Column kGpsDataNum{kDownCheck.right() + 1, 38};
constexpr Column kGetInfo{kGpsDataNum.right() + 3, 32};
// Takes the width that is left, up to one pixel from the right edge: kGetInfo ends at 558, so this
// column starts at 560 and is kClientWidth - 561 wide.
constexpr Column kPort{kGetInfo.right() + 2, kClientWidth - 1 - (kGetInfo.right() + 2)};

constexpr int RowTop(int k) { return kRowsTop + k * kRowHeight; }

template <typename W>
W* Find(QWidget& window, const QString& name) {
  // findChild matches the class as well as the name, so a control created as another class is not
  // found either, and the assertion stops a debug build.
  auto* widget = window.findChild<W*>(name, Qt::FindChildrenRecursively);
  Q_ASSERT(widget != nullptr);
  return widget;
}

template <typename W, std::size_t N>
void FindAll(QWidget& window, const char* name, std::array<W*, N>& widgets) {
  // The array's size sets how many elements are looked up, counted from 0: an array of two under
  // "Datum" asks for "Datum(0)" and "Datum(1)". The pattern has to agree with app::ElementName.
  for (std::size_t i = 0; i < N; ++i)
    widgets[i] = Find<W>(window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
}

// The style of the check boxes and option buttons, one per window.
QStyle* Compact(QWidget& window) {
  auto* style = window.findChild<CompactStyle*>();
  if (style == nullptr) {
    // setStyle does not take ownership, so the window becomes the parent and deletes the style;
    // later calls find it as that child.
    style = new CompactStyle;
    style->setParent(&window);
  }
  return style;
}

// Buttons wrap their caption over the tall button, except the arrows and
// Cancel, which are one line; FileImport also takes drops.
QAbstractButton* NewButton(std::string_view name, const QString& caption, QWidget* parent) {
  // The class chosen here must fit the one BuildMainControls asks for under the same name.
  if (name == "FileImport") return new DropButton(caption, parent);
  if (name == "GpsUpLoad" || name == "GpsDownLoad" || name == "Cancel") return new QPushButton(caption, parent);
  return new WrapButton(caption, parent);
}

// One widget per element of a control, named as the control names it, with
// its start caption; the view draws the rest of its state.
void CreateControl(QWidget& window, const app::ControlRow& row) {
  using app::ControlKind;
  const QString caption = QText(row.caption);
  QWidget* parent = &window;
  // An option group makes its own box, and its radio buttons exclude one another because they
  // share that parent. Another control with a frame looks it up by name, so the frame's row has to
  // come earlier in the table.
  if (row.kind == ControlKind::OptionGroup) {
    parent = new QGroupBox(caption, &window);
    parent->setObjectName(QText(row.frame));
  } else if (!row.frame.empty()) {
    parent = Find<QWidget>(window, QText(row.frame));
  }
  for (int i = 0; i < app::ElementCount(row); ++i) {
    // Read whatever the kind, so items needs an entry per element even where the caption is shown
    // instead.
    const QString item = QText(row.items[static_cast<std::size_t>(i)]);
    QWidget* widget = nullptr;
    switch (row.kind) {
      case ControlKind::Label:
        if (row.name == "FileName") widget = new HeadingLabel(parent);
        else widget = new QLabel(parent);
        static_cast<QLabel*>(widget)->setText(app::PerKind(row) ? item : caption);
        break;
      case ControlKind::Button: widget = NewButton(row.name, caption, parent); break;
      case ControlKind::CheckBox:
        widget = new QCheckBox(caption, parent);
        widget->setStyle(Compact(window));
        break;
      case ControlKind::TextBox: widget = new QLineEdit(caption, parent); break;
      case ControlKind::OptionGroup:
        widget = new QRadioButton(item, parent);
        widget->setStyle(Compact(window));
        break;
      case ControlKind::Frame: widget = new QFrame(parent); break;
    }
    widget->setObjectName(QText(app::ElementName(row, i)));
  }
}

QFrame* VerticalLine(QWidget& window, const char* name, int x) {
  auto* line = new QFrame(&window);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  // Three pixels wide with x in the middle: kLine2 at 433 covers 432 to 434.
  line->setGeometry(x - 1, kRowsTop, 3, kRowsHeight);
  return line;
}

void PlaceCountBox(QLineEdit* box, int k, Column column) {
  box->setAlignment(Qt::AlignRight);
  // Two pixels stay free above and below: row 1 starts at 59, its box at 61 with a height of 20.
  box->setGeometry(column.left, RowTop(k) + 2, column.width, kRowHeight - 4);
}

// Lays the check boxes of the bottom check-box line side by side, each as wide
// as its caption needs.
int PlaceInLine(QWidget* widget, int left) {
  const int width = widget->sizeHint().width();
  widget->setGeometry(left, kChecksTop, width, kChecksHeight);
  // The left edge for the next widget: one 80 wide placed at 2 gives 84.
  return left + width + 2;
}

// Places the widgets in the fixed client area and gives them their look.
void Lay(QWidget& window, MainControls& c) {
  c.GpsInfo->setFrameShape(QFrame::Panel);
  c.GpsInfo->setFrameShadow(QFrame::Sunken);
  c.GpsInfo->setGeometry(1, kInfoTop, kClientWidth - 2, kInfoHeight);

  // Each word of the heading stands over the column it names.
  c.FileName->setGeometry(0, kHeadTop, kClientWidth, kHeadHeight);
  // The label starts at x = 0, so window columns serve as its own coordinates. Ten edges need a
  // caption of exactly ten words; with another count HeadingLabel draws the caption as plain text.
  // The first word lands at 31, the second at 211.
  c.FileName->SetColumns({kDatum.left + 4, kToolLeft + 18, kToolLeft + 3 * (kToolWidth + 1), kDoCheck.left - 3,
                          kGpsNum.left + 8, kLine2 - 3, kDownCheck.left - 2, kGpsDataNum.left + 5,
                          kGetInfo.left + 6, kPort.left + 20});
  // Fills the heading line between the first two words, from 79 to 209.
  c.CopyOption->setGeometry(kDatum.left + 52, kHeadTop, kToolLeft + 16 - (kDatum.left + 52), kHeadHeight);

  c.Exit->setGeometry(kExit.left, kHeadTop, kExit.width, kRowsTop + kRowsHeight - kHeadTop);

  c.DatumList->setGeometry(kDatum.left, kRowsTop, kDatum.width, kRowsHeight);
  // Positions in a group box count from the box's own corner; the space above the first option is
  // left for the title.
  c.Datum[0]->setGeometry(3, 18, kDatum.width - 4, 22);
  c.Datum[1]->setGeometry(3, 42, kDatum.width - 4, 22);

  c.DegreeTypeList->setGeometry(kDegree.left, kRowsTop, kDegree.width, kRowsHeight);
  // The third option ends at 16 + 36 + 18 = 70, inside the box's height of 72.
  for (int i = 0; i < 3; ++i) c.DegreeType[i]->setGeometry(3, 16 + 18 * i, kDegree.width - 4, 18);

  c.OutputType->setGeometry(kOutput.left, kRowsTop, kOutput.width, kRowsHeight);
  for (int i = 0; i < 3; ++i) c.OutputTypeOption[i]->setGeometry(3, 16 + 18 * i, kOutput.width - 4, 18);

  int tool = 0;
  // The order of this list is the order on screen: Delete at 193, then steps of 25 up to Copy at
  // 293.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(c.Delete), static_cast<QAbstractButton*>(c.FileImport),
                                  static_cast<QAbstractButton*>(c.FileExport), static_cast<QAbstractButton*>(c.Paste),
                                  static_cast<QAbstractButton*>(c.Copy)}) {
    button->setGeometry(kToolLeft + tool++ * (kToolWidth + 1), kRowsTop, kToolWidth, kRowsHeight);
  }

  for (int k = 0; k < kRows; ++k) {
    c.DoCheck[k]->setGeometry(kDoCheck.left, RowTop(k), kDoCheck.width, kRowHeight);
    PlaceCountBox(c.GpsNum[k], k, kGpsNum);
    // Makes the label paint its own palette's background instead of letting the window show
    // through.
    c.DataType[k]->setAutoFillBackground(true);
    c.DataType[k]->setAlignment(Qt::AlignCenter);
    c.DataType[k]->setGeometry(kDataType.left, RowTop(k) + 2, kDataType.width, kRowHeight - 4);
    c.DownCheck[k]->setGeometry(kDownCheck.left, RowTop(k), kDownCheck.width, kRowHeight);
    PlaceCountBox(c.GpsDataNum[k], k, kGpsDataNum);
  }

  // The two lines are created here rather than looked up.
  c.Line2 = VerticalLine(window, "Line2", kLine2);
  c.Line1 = VerticalLine(window, "Line1", kLine1);
  c.GpsUpLoad->setGeometry(kArrow.left, RowTop(0) + 1, kArrow.width, kRowHeight - 2);
  // Half a row lower than row 1, so the button straddles rows 1 and 2: 59 + 12 + 1 = 72.
  c.GpsDownLoad->setGeometry(kArrow.left, RowTop(1) + kRowHeight / 2 + 1, kArrow.width, kRowHeight - 2);

  c.Get_GpsInfo->setGeometry(kGetInfo.left, kRowsTop, kGetInfo.width, kRowsHeight);

  c.CommPortNoList->setGeometry(kPort.left, kRowsTop, kPort.width, kRowsHeight);
  // Two columns by two rows, filled across: i = 3 goes to the second column and second row, at (3
  // + half, 42).
  const int half = (kPort.width - 6) / 2;
  for (int i = 0; i < 4; ++i) c.PortNo[i]->setGeometry(3 + (i % 2) * half, 18 + (i / 2) * 24, half, 22);

  // The check-box line holds long captions; a pixel smaller keeps them whole.
  QFont small = window.font();
  // pixelSize() is -1 for a font sized in points, so the window's font must be sized in pixels.
  small.setPixelSize(window.font().pixelSize() - 1);
  int left = 2;
  for (QCheckBox* box : {c.AutoFileName, c.AutoDelete, c.AutoSave, c.AutoCopy, c.AutoUpload, c.AutoDownload}) {
    // The font goes first, because PlaceInLine takes the width from the size hint, which depends
    // on it.
    box->setFont(small);
    left = PlaceInLine(box, left);
  }

  c.UTCOffsetData->setFrameShape(QFrame::StyledPanel);
  // The frame gets the width the six boxes leave, so longer captions make it narrower.
  const int utcWidth = kClientWidth - 1 - left;
  c.UTCOffsetData->setGeometry(left, kChecksTop - 1, utcWidth, kChecksHeight + 2);
  c.UTCOffsetData->setFont(small);
  c.Label1->setGeometry(3, 1, 24, kChecksHeight);
  c.UTCOffsetNum->setGeometry(28, 1, utcWidth - 30, kChecksHeight);

  c.StatusBar->setFrameShape(QFrame::Panel);
  c.StatusBar->setFrameShadow(QFrame::Sunken);
  // Ends at kClientWidth - 59, two pixels before Cancel, which itself stops one pixel short of the
  // right edge.
  c.StatusBar->setGeometry(1, kStatusTop, kClientWidth - 60, kStatusHeight);
  c.Cancel->setGeometry(kClientWidth - 57, kStatusTop, 56, kStatusHeight);
}

}  // namespace

MainControls BuildMainControls(QWidget& window) {
  // Creation order is also Qt's default tab and stacking order, so the order of the table shows on
  // screen.
  for (const app::ControlRow& row : app::ControlRows()) CreateControl(window, row);
  MainControls c;
  c.GpsInfo = Find<QLabel>(window, QStringLiteral("GpsInfo"));
  c.FileName = Find<HeadingLabel>(window, QStringLiteral("FileName"));
  c.CopyOption = Find<QCheckBox>(window, QStringLiteral("CopyOption"));
  c.Exit = Find<WrapButton>(window, QStringLiteral("Exit"));
  c.DatumList = Find<QGroupBox>(window, QStringLiteral("DatumList"));
  FindAll(window, "Datum", c.Datum);
  c.DegreeTypeList = Find<QGroupBox>(window, QStringLiteral("DegreeTypeList"));
  FindAll(window, "DegreeType", c.DegreeType);
  c.OutputType = Find<QGroupBox>(window, QStringLiteral("OutputType"));
  FindAll(window, "OutputTypeOption", c.OutputTypeOption);
  c.Delete = Find<WrapButton>(window, QStringLiteral("Delete"));
  c.FileImport = Find<DropButton>(window, QStringLiteral("FileImport"));
  c.FileExport = Find<WrapButton>(window, QStringLiteral("FileExport"));
  c.Paste = Find<WrapButton>(window, QStringLiteral("Paste"));
  c.Copy = Find<WrapButton>(window, QStringLiteral("Copy"));
  FindAll(window, "DoCheck", c.DoCheck);
  FindAll(window, "GpsNum", c.GpsNum);
  FindAll(window, "DataType", c.DataType);
  c.GpsUpLoad = Find<QPushButton>(window, QStringLiteral("GpsUpLoad"));
  c.GpsDownLoad = Find<QPushButton>(window, QStringLiteral("GpsDownLoad"));
  FindAll(window, "DownCheck", c.DownCheck);
  FindAll(window, "GpsDataNum", c.GpsDataNum);
  c.Get_GpsInfo = Find<WrapButton>(window, QStringLiteral("Get_GpsInfo"));
  c.CommPortNoList = Find<QGroupBox>(window, QStringLiteral("CommPortNoList"));
  FindAll(window, "PortNo", c.PortNo);
  c.AutoFileName = Find<QCheckBox>(window, QStringLiteral("AutoFileName"));
  c.AutoDelete = Find<QCheckBox>(window, QStringLiteral("AutoDelete"));
  c.AutoSave = Find<QCheckBox>(window, QStringLiteral("AutoSave"));
  c.AutoCopy = Find<QCheckBox>(window, QStringLiteral("AutoCopy"));
  c.AutoUpload = Find<QCheckBox>(window, QStringLiteral("AutoUpload"));
  c.AutoDownload = Find<QCheckBox>(window, QStringLiteral("AutoDownload"));
  c.UTCOffsetData = Find<QFrame>(window, QStringLiteral("UTCOffsetData"));
  c.Label1 = Find<QLabel>(window, QStringLiteral("Label1"));
  c.UTCOffsetNum = Find<QLineEdit>(window, QStringLiteral("UTCOffsetNum"));
  c.StatusBar = Find<QLabel>(window, QStringLiteral("StatusBar"));
  c.Cancel = Find<QPushButton>(window, QStringLiteral("Cancel"));
  // Also fills Line1 and Line2, which have no lookup above.
  Lay(window, c);
  return c;
}

}  // namespace tess::gui
