/*
 * Builds the main window's controls and lays them out at fixed pixel positions. BuildMainControls
 * has Create make one widget per control row, with NewWidget choosing special classes, and then
 * Lay looks the widgets up by name and places them. The constants describe horizontal bands and a
 * chain of columns, so positions follow from one another. No layout manager is involved: nothing
 * moves when the window is resized.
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
// Three rows of 24 pixels from 35 end at 107, three pixels above the check-box line at 110.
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
// From here on, each position derives from the right edge before it, so widening one column shifts
// those after it. The five tool buttons with their gaps take 5 * 25 = 125 pixels, which puts
// kDoCheck at 193 + 125 + 3 = 321 and its right edge at 337.
constexpr Column kDoCheck{kToolLeft + 5 * (kToolWidth + 1) + 3, 16};
constexpr Column kGpsNum{kDoCheck.right() + 1, 37};
constexpr Column kDataType{kGpsNum.right() + 2, 53};
constexpr int kLine2 = kDataType.right() + 3;
constexpr Column kArrow{kLine2 + 4, 24};
constexpr int kLine1 = kArrow.right() + 3;
constexpr Column kDownCheck{kLine1 + 4, 16};
constexpr Column kGpsDataNum{kDownCheck.right() + 1, 38};
constexpr Column kGetInfo{kGpsDataNum.right() + 3, 32};
// Takes the width that is left: it starts at 560 and is kClientWidth - 561 wide, one pixel short
// of the client edge. Widening an earlier column narrows this one.
constexpr Column kPort{kGetInfo.right() + 2, kClientWidth - 1 - (kGetInfo.right() + 2)};

constexpr int RowTop(int k) { return kRowsTop + k * kRowHeight; }

// The style of the check boxes and option buttons, one per window.
QStyle* Compact(QWidget& window) {
  // QWidget::setStyle does not take ownership, so the style is made a child of the window. That
  // also lets findChild return the same one for the next widget.
  auto* style = window.findChild<CompactStyle*>();
  if (style == nullptr) {
    style = new CompactStyle;
    style->setParent(&window);
  }
  return style;
}

// The widget classes of the window: the heading label spreads its words over
// the columns; buttons wrap their caption over the tall button, except the
// arrows and Cancel, which are one line; FileImport also takes drops; check
// boxes and option buttons are drawn compact.
QWidget* NewWidget(QWidget& window, const app::ControlRow& row, const QString& caption, QWidget* parent) {
  using app::ControlKind;
  // Returning nullptr makes Create fall back on the kind's own widget class. A widget returned
  // here must still derive from the class that ControlWidgets::Draw casts to for its kind.
  switch (row.kind) {
    case ControlKind::Label:
      if (row.name == "FileName") {
        auto* heading = new HeadingLabel(parent);
        heading->setText(caption);
        return heading;
      }
      return nullptr;
    case ControlKind::Button:
      if (row.name == "FileImport") return new DropButton(caption, parent);
      if (row.name == "GpsUpLoad" || row.name == "GpsDownLoad" || row.name == "Cancel") return nullptr;
      return new WrapButton(caption, parent);
    case ControlKind::CheckBox:
    case ControlKind::OptionGroup: {
      // The class is the usual one; it is made here rather than by Create only so that the style
      // can be set on it.
      QWidget* widget = NewControlWidget(row.kind, caption, parent);
      widget->setStyle(Compact(window));
      return widget;
    }
    default: return nullptr;
  }
}

void VerticalLine(QWidget& window, const char* name, int x) {
  auto* line = new QFrame(&window);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  // Three pixels wide from x - 1, so the line is centred on x. The lines belong to no control row,
  // and Draw does not touch them.
  line->setGeometry(x - 1, kRowsTop, 3, kRowsHeight);
}

void PlaceCountBox(QLineEdit* box, int k, Column column) {
  box->setAlignment(Qt::AlignRight);
  // Two pixels are left free above and below, so a box in a row of 24 is 20 high.
  box->setGeometry(column.left, RowTop(k) + 2, column.width, kRowHeight - 4);
}

// Lays the check boxes of the bottom check-box line side by side, each as wide
// as its caption needs.
int PlaceInLine(QWidget* widget, int left) {
  // sizeHint depends on the caption and the font, so both must be set before this call. A box 80
  // wide placed at 2 makes the next one start at 84.
  const int width = widget->sizeHint().width();
  widget->setGeometry(left, kChecksTop, width, kChecksHeight);
  return left + width + 2;
}

// Places the widgets in the fixed client area and gives them their look.
void Lay(QWidget& window, MainControls& c) {
  c.Label("GpsInfo")->setFrameShape(QFrame::Panel);
  c.Label("GpsInfo")->setFrameShadow(QFrame::Sunken);
  c.Label("GpsInfo")->setGeometry(1, kInfoTop, kClientWidth - 2, kInfoHeight);

  // Each word of the heading stands over the column it names.
  c.Label("FileName")->setGeometry(0, kHeadTop, kClientWidth, kHeadHeight);
  // One left edge per heading word, in caption order. SetColumns expects the label's own
  // coordinates; the window's column values fit only because the label starts at x = 0.
  c.Get<HeadingLabel>("FileName")->SetColumns({kDatum.left + 4, kToolLeft + 18, kToolLeft + 3 * (kToolWidth + 1),
                                               kDoCheck.left - 3, kGpsNum.left + 8, kLine2 - 3, kDownCheck.left - 2,
                                               kGpsDataNum.left + 5, kGetInfo.left + 6, kPort.left + 20});
  // Fills the gap in the heading line between the first two words: from 79 to 209, just before the
  // word at 211.
  c.CheckBox("CopyOption")->setGeometry(kDatum.left + 52, kHeadTop, kToolLeft + 16 - (kDatum.left + 52), kHeadHeight);

  // Reaches from the heading line down to the end of the rows, 18 to 107, so it is 89 high.
  c.Button("Exit")->setGeometry(kExit.left, kHeadTop, kExit.width, kRowsTop + kRowsHeight - kHeadTop);

  c.Group("Datum")->setGeometry(kDatum.left, kRowsTop, kDatum.width, kRowsHeight);
  // Option positions count from the corner of their group box, not from the window; the first 16
  // to 18 pixels are left to its title.
  c.Option("Datum", 0)->setGeometry(3, 18, kDatum.width - 4, 22);
  c.Option("Datum", 1)->setGeometry(3, 42, kDatum.width - 4, 22);

  c.Group("DegreeType")->setGeometry(kDegree.left, kRowsTop, kDegree.width, kRowsHeight);
  for (int i = 0; i < 3; ++i) c.Option("DegreeType", i)->setGeometry(3, 16 + 18 * i, kDegree.width - 4, 18);

  c.Group("OutputTypeOption")->setGeometry(kOutput.left, kRowsTop, kOutput.width, kRowsHeight);
  for (int i = 0; i < 3; ++i) c.Option("OutputTypeOption", i)->setGeometry(3, 16 + 18 * i, kOutput.width - 4, 18);

  int tool = 0;
  for (const char* name : {"Delete", "FileImport", "FileExport", "Paste", "Copy"})
    c.Button(name)->setGeometry(kToolLeft + tool++ * (kToolWidth + 1), kRowsTop, kToolWidth, kRowsHeight);

  for (int k = 0; k < kRows; ++k) {
    c.CheckBox("DoCheck", k)->setGeometry(kDoCheck.left, RowTop(k), kDoCheck.width, kRowHeight);
    PlaceCountBox(c.TextBox("GpsNum", k), k, kGpsNum);
    // Needed for the model's colour to show: Draw skips the background of a label that does not
    // fill it.
    c.Label("DataType", k)->setAutoFillBackground(true);
    c.Label("DataType", k)->setAlignment(Qt::AlignCenter);
    c.Label("DataType", k)->setGeometry(kDataType.left, RowTop(k) + 2, kDataType.width, kRowHeight - 4);
    c.CheckBox("DownCheck", k)->setGeometry(kDownCheck.left, RowTop(k), kDownCheck.width, kRowHeight);
    PlaceCountBox(c.TextBox("GpsDataNum", k), k, kGpsDataNum);
  }

  VerticalLine(window, "Line2", kLine2);
  VerticalLine(window, "Line1", kLine1);
  c.Button("GpsUpLoad")->setGeometry(kArrow.left, RowTop(0) + 1, kArrow.width, kRowHeight - 2);
  // Half a row lower than row 1, at 59 + 12 + 1 = 72, so the two arrows stand apart beside the
  // three rows.
  c.Button("GpsDownLoad")->setGeometry(kArrow.left, RowTop(1) + kRowHeight / 2 + 1, kArrow.width, kRowHeight - 2);

  c.Button("Get_GpsInfo")->setGeometry(kGetInfo.left, kRowsTop, kGetInfo.width, kRowsHeight);

  c.Group("PortNo")->setGeometry(kPort.left, kRowsTop, kPort.width, kRowsHeight);
  const int half = (kPort.width - 6) / 2;
  // Two by two, filled row by row: i = 1 goes to the right of 0, i = 2 below it at y = 42, and i =
  // 3 to the right of 2.
  for (int i = 0; i < 4; ++i) c.Option("PortNo", i)->setGeometry(3 + (i % 2) * half, 18 + (i / 2) * 24, half, 22);

  // The check-box line holds long captions; a pixel smaller keeps them whole.
  QFont small = window.font();
  // The window's font must have been set in pixels before this, as pixelSize() returns -1 for a
  // font set in points.
  small.setPixelSize(window.font().pixelSize() - 1);
  int left = 2;
  for (const char* name : {"AutoFileName", "AutoDelete", "AutoSave", "AutoCopy", "AutoUpload", "AutoDownload"}) {
    QCheckBox* box = c.CheckBox(name);
    // Set before PlaceInLine, which measures the box with this font.
    box->setFont(small);
    left = PlaceInLine(box, left);
  }

  QFrame* utc = c.Get<QFrame>("UTCOffsetData");
  utc->setFrameShape(QFrame::StyledPanel);
  // The frame gets whatever the check boxes leave of the line, so longer captions make it
  // narrower; if left reached 500, it would be kClientWidth - 501 wide.
  const int utcWidth = kClientWidth - 1 - left;
  utc->setGeometry(left, kChecksTop - 1, utcWidth, kChecksHeight + 2);
  utc->setFont(small);
  c.Label("Label1")->setGeometry(3, 1, 24, kChecksHeight);
  // Starting at 28 with a width of utcWidth - 30, the box ends two pixels before utcWidth.
  c.TextBox("UTCOffsetNum")->setGeometry(28, 1, utcWidth - 30, kChecksHeight);

  c.Label("StatusBar")->setFrameShape(QFrame::Panel);
  c.Label("StatusBar")->setFrameShadow(QFrame::Sunken);
  c.Label("StatusBar")->setGeometry(1, kStatusTop, kClientWidth - 60, kStatusHeight);
  // Ends one pixel before the client edge and starts two pixels after the status line, which stops
  // at kClientWidth - 59.
  c.Button("Cancel")->setGeometry(kClientWidth - 57, kStatusTop, 56, kStatusHeight);
}

}  // namespace

// The widgets belong to the window through their Qt parents, and the result holds only plain
// pointers to them, so it must not be used once the window is gone.
MainControls BuildMainControls(QWidget& window) {
  MainControls c;
  c.Create(window, app::ControlRows(), [&window](const app::ControlRow& row, const QString& caption, QWidget* parent) {
    return NewWidget(window, row, caption, parent);
  });
  // Comes after Create because Lay finds its widgets by name. A control renamed in the rows must
  // be renamed in Lay too, or the lookup stops at its assertion in a debug build.
  Lay(window, c);
  return c;
}

}  // namespace tess::gui
