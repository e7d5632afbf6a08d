/*
 * Checks the main window by itself and then bound to its model. The first tests use a bare window,
 * shown before each test, to check that the controls fit the client area and that the stay-on-top
 * mode leaves the window visible and in place. The last test runs in the full desktop program and
 * finds controls by object name, comparing the text each one shows with a table of captions.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "desktop_fixture.h"
#include "gui/top_most.h"
#include "gui/wrap_button.h"
#include "gui_app.h"

namespace tess::gui {
namespace {

using testing::App;
using testing::DesktopTest;

// A window without a model behind it. app_ is declared above window_ because members are built in
// that order and Qt needs its application object before the first widget.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  const MainControls& c() const { return window_.controls(); }

  QApplication& app_ = App();  // made before any widget
  MainWindow window_;
};

TEST_F(MainWindowTest, EveryControlLiesInsideTheClientArea) {
  EXPECT_EQ(window_.size(), QSize(kClientWidth, kClientHeight));
  for (QWidget* child : window_.findChildren<QWidget*>()) {
    // findChildren also returns nested widgets, whose geometry is relative to their own parent, so
    // only direct children can be compared with the window's rectangle.
    if (child->parentWidget() != &window_) continue;
    const QRect place = child->geometry();
    EXPECT_TRUE(place.isValid() && window_.rect().contains(place)) << child->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, TopMostStaysAboveWithoutTakingTheFocus) {
  const QRect place = window_.geometry();
  // In Qt, changing the flags of a shown window hides it, which is why visibility and position are
  // checked again afterwards.
  SetTopMost(window_);
  EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window_.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(window_.geometry(), place);
}

// Captions of the controls as a person sees them at start.
TEST_F(DesktopTest, ShowsEveryCaption) {
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"GpsInfo", "GPSInfo"},       {"CopyOption", "WithHeader"}, {"Exit", "終了"},
      {"DatumList", "Datum"},       {"Datum(0)", "Tokyo"},        {"Datum(1)", "WGS84"},
      {"DegreeTypeList", "座標"},   {"DegreeType(0)", "D"},       {"DegreeType(1)", "DMS"},
      {"DegreeType(2)", "MPS"},     {"OutputType", "Data形式"},   {"OutputTypeOption(0)", "標準"},
      {"OutputTypeOption(1)", "WPT+"}, {"OutputTypeOption(2)", "MPS"}, {"Delete", "削除"},
      {"FileImport", "取込み"},     {"FileExport", "書出し"},     {"Paste", "貼付け"},
      {"Copy", "コピ｜"},           {"DataType(0)", "Waypoint"},  {"DataType(1)", "Route"},
      {"DataType(2)", "TrackLog"},  {"GpsUpLoad", "→"},           {"GpsDownLoad", "←"},
      {"Get_GpsInfo", "情報取得"},  {"CommPortNoList", "No"},     {"PortNo(0)", "1"},
      {"PortNo(3)", "4"},           {"AutoFileName", "AutoFileName(%date%_%time%.)"},
      {"AutoDelete", "AutoDelete"}, {"AutoSave", "AutoSave"},     {"AutoCopy", "AutoCopy"},
      {"AutoUpload", "AutoUpload"}, {"AutoDownload", "AutoDownload"}, {"Label1", "UTC"},
      {"UTCOffsetNum", "+9"},       {"StatusBar", "Status"},      {"Cancel", "Cancel"},
      {"GpsNum(0)", "-"},           {"GpsDataNum(2)", "-"},
  };
  for (const auto& [name, caption] : captions) {
    QWidget* widget = window().findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(widget, nullptr) << name;
    // The four classes do not derive from one another, so at most one cast succeeds. A control of
    // another kind leaves the text empty and fails the comparison.
    QString shown;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* box = qobject_cast<QLineEdit*>(widget)) shown = box->text();
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) shown = frame->title();
    EXPECT_EQ(shown.toStdString(), caption) << name;
  }
}

}  // namespace
}  // namespace tess::gui
