// The window bound to its model: what a person sees and what their edits do.
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop_fixture.h"
#include "gui/drop_button.h"
#include "gui/wrap_button.h"
#include "text/codec.h"

namespace tess::gui::testing {
namespace {

std::string Text(const QLabel* label) { return label->text().toStdString(); }
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// TESS_FIXTURES is a macro set by the build; it must be a string literal, since it is joined to
// "/gui" at compile time.
const char kFixtures[] = TESS_FIXTURES "/gui";

TEST_F(DesktopTest, StartState) {
  EXPECT_EQ(window().windowTitle().toStdString(), model().BaseCaption());
  // Only the start and the end of the title are compared with fixed text, so a change of version
  // number doesn't break the test.
  EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("Tessaloran(Ver ")));
  EXPECT_TRUE(window().windowTitle().endsWith(QStringLiteral(")－ハンディGPS(GARMIN社)用データローダー")));
  EXPECT_EQ(Text(c().Label("GpsInfo")), "GPSInfo");
  EXPECT_EQ(Text(c().Label("StatusBar")), "Status");
  // The three rows are waypoints, routes and track logs, in the order the capacity warnings
  // further down name them. A "-" in a count box means that no data is held.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Text(c().TextBox("GpsNum", k)), "-");
    EXPECT_EQ(Text(c().TextBox("GpsDataNum", k)), "-");
    EXPECT_EQ(c().Label("DataType", k)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(c().CheckBox("DoCheck", k)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(c().CheckBox("DownCheck", k)->isChecked());
  }
  EXPECT_EQ(model().UtcOffset(), 9);
  EXPECT_EQ(Text(c().TextBox("UTCOffsetNum")), "+9");
  // Option indexes start at 0 and port numbers at 1, so index 1 is port 2; a later test clicks
  // index 3 and reads port 4.
  EXPECT_TRUE(c().Option("PortNo", 1)->isChecked());
  EXPECT_TRUE(c().Option("DegreeType", 1)->isChecked());
  EXPECT_TRUE(c().Option("Datum", 0)->isChecked());
  EXPECT_TRUE(c().Option("OutputTypeOption", 0)->isChecked());
  EXPECT_TRUE(c().CheckBox("CopyOption")->isChecked());
  for (QCheckBox* box : {c().CheckBox("AutoFileName"), c().CheckBox("AutoDelete"), c().CheckBox("AutoSave"), c().CheckBox("AutoCopy"), c().CheckBox("AutoUpload"),
                         c().CheckBox("AutoDownload")}) {
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  }
  EXPECT_FALSE(c().Button("Cancel")->isEnabled());
  EXPECT_TRUE(person_.messages().empty());
}

// Legend: kind, text typed into its count box, and whether the capacity warning
// shows (a warning shows once per kind; typing on above the limit stays silent).
TEST_F(DesktopTest, TypingIntoCountBoxesRunsTheCapacityRule) {
  struct Case {
    int kind;
    const char* typed;
    const char* warning;  // nullptr: none
  };
  // The order of the cases matters, because the model lives through all of them. Typing 1999
  // passes 1, 19 and 199 and warns at the last key. Typing 2500 afterwards starts again below the
  // limit and crosses it a second time, yet stays silent because the waypoint warning has been
  // shown.
  const Case cases[] = {
      {0, "1998", nullptr},
      {0, "1999", "(Waypoint)内部データ容量の限界です．"},
      {0, "2500", nullptr},
      {1, "78", nullptr},
      {1, "79", "(Route)内部データ容量の限界です．"},
      {2, "1535", nullptr},
      {2, "1536", "(TrackLog)内部データ容量の限界です．"},
  };
  const QColor white(Qt::white);
  for (const Case& t : cases) {
    // Forgets the messages of the case before, so the count below belongs to this case alone.
    person_.clear();
    Type(c().TextBox("GpsNum", t.kind), QString::fromUtf8(t.typed));
    EXPECT_EQ(Text(c().TextBox("GpsNum", t.kind)), t.typed);
    if (t.warning == nullptr) {
      EXPECT_TRUE(person_.messages().empty()) << t.typed;
      continue;
    }
    ASSERT_EQ(person_.messages().size(), 1u) << t.typed;
    EXPECT_EQ(person_.messages()[0].text, t.warning);
    EXPECT_EQ(person_.messages()[0].title, "Tessaloran");
    EXPECT_NE(c().Label("DataType", t.kind)->palette().color(QPalette::Window), white) << t.typed;
  }
  // After the last waypoint entry, 2500, the label still has the button colour of the palette in
  // place of its starting white; typing in the other two boxes hasn't changed it.
  EXPECT_EQ(c().Label("DataType", 0)->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
}

TEST_F(DesktopTest, TypingIntoCountBoxesSetsThePresentFlag) {
  Type(c().TextBox("GpsNum", 0), QStringLiteral("12abc"));
  EXPECT_TRUE(model().InternalDataPresent(0));
  // Type with an empty string only selects and deletes, so this leaves the box empty. The flag
  // keeps its value then; it takes the "-" below to clear it.
  Type(c().TextBox("GpsNum", 0), QString());
  EXPECT_TRUE(model().InternalDataPresent(0));  // an empty box leaves it
  Type(c().TextBox("GpsNum", 0), QStringLiteral("-"));
  EXPECT_FALSE(model().InternalDataPresent(0));
}

// Legend: text typed into the UTC box, and the offset it gives.
TEST_F(DesktopTest, TypingIntoTheUtcBoxSetsTheOffset) {
  // Halves go to the even neighbour: 9.5 gives 10, but 8.5 gives 8. Text without a number, and an
  // empty box, give 0.
  const std::pair<const char*, int> cases[] = {{"+9", 9}, {"9", 9},   {"9.4", 9},  {"-3", -3},
                                               {"9.5", 10}, {"8.5", 8}, {"abc", 0}, {"", 0}};
  for (const auto& [typed, hours] : cases) {
    Type(c().TextBox("UTCOffsetNum"), QString::fromUtf8(typed));
    // Read straight after the last key, with no Enter and no change of focus, so the offset must
    // follow the text as it is typed.
    EXPECT_EQ(model().UtcOffset(), hours) << typed;
  }
  Type(c().TextBox("UTCOffsetNum"), QStringLiteral("+9"));
  // Return and the keypad's Enter are separate keys in Qt; neither may alter the text.
  QTest::keyClick(c().TextBox("UTCOffsetNum"), Qt::Key_Return);
  QTest::keyClick(c().TextBox("UTCOffsetNum"), Qt::Key_Enter);
  EXPECT_EQ(Text(c().TextBox("UTCOffsetNum")), "+9");
}

TEST_F(DesktopTest, ChoosingMpsDisablesWgs84) {
  // Datum 1 is chosen first so that switching to MPS has a choice to take back; with datum 0
  // already set, the check below would prove nothing.
  QTest::mouseClick(c().Option("Datum", 1), Qt::LeftButton);
  ASSERT_TRUE(c().Option("Datum", 1)->isChecked());
  QTest::mouseClick(c().Option("OutputTypeOption", 2), Qt::LeftButton);
  EXPECT_TRUE(c().Option("Datum", 0)->isChecked());
  EXPECT_FALSE(c().Option("Datum", 1)->isEnabled());
  EXPECT_EQ(model().SelectedDatum(), "Tokyo");
  QTest::mouseClick(c().Option("OutputTypeOption", 0), Qt::LeftButton);
  EXPECT_TRUE(c().Option("Datum", 1)->isEnabled());
  // Leaving MPS makes datum 1 available again but doesn't bring the earlier choice back: Tokyo
  // stays selected until the person clicks.
  EXPECT_TRUE(c().Option("Datum", 0)->isChecked());
  EXPECT_EQ(model().SelectedOutputType(), "標準");
}

TEST_F(DesktopTest, ClicksOnCheckBoxesAndOptionsReachTheModel) {
  QTest::mouseClick(c().CheckBox("DoCheck", 1), Qt::LeftButton);
  EXPECT_EQ(model().Controls().DoCheck[1].state, app::CheckState::Checked);
  // The second click goes straight back to unchecked. The box has a three-valued state, and
  // clicking must not stop at the partial one.
  QTest::mouseClick(c().CheckBox("DoCheck", 1), Qt::LeftButton);
  EXPECT_EQ(model().Controls().DoCheck[1].state, app::CheckState::Unchecked);
  QTest::mouseClick(c().CheckBox("AutoSave"), Qt::LeftButton);
  EXPECT_TRUE(model().Controls().AutoSave.checked());
  QTest::mouseClick(c().Option("PortNo", 3), Qt::LeftButton);
  EXPECT_EQ(model().SelectedPortNo(), 4);
  QTest::mouseClick(c().Option("DegreeType", 0), Qt::LeftButton);
  EXPECT_EQ(model().SelectedDegreeType(), "D");
}

TEST_F(DesktopTest, ClosingHidesWhileExitReadsClose) {
  model().SetExitCaption("閉じる");
  // Setting the caption changes only the model; Refresh carries it to the button.
  desktop_.view().Refresh();
  EXPECT_EQ(c().Button("Exit")->text().toStdString(), "閉じる");
  // With this caption, close() returns false because the window refuses the close event and hides
  // instead, and the model notes that it is hidden.
  EXPECT_FALSE(window().close());
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(model().Hidden());

  // Undoes the hiding on both sides, model and window, before the second half. There the window
  // disappears as well, but Hidden() stays false, which tells an exit from a hide.
  model().Show();
  window().show();
  model().SetExitCaption("終了");
  desktop_.view().Refresh();
  QTest::mouseClick(c().Button("Exit"), Qt::LeftButton);
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(model().Hidden());
}

// A drop as the window system delivers it to the import button.
void Drop(QWidget* target, const QMimeData& data) {
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A widget must accept the drag before it can be given the drop. When this fails, only Drop
  // returns; the calling test goes on to its own checks.
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

TEST_F(DesktopTest, DroppedFileIsImported) {
  QMimeData data;
  // Dropped as a URL list, the way a file manager hands over files; two tests below drop an
  // address as plain text instead.
  data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl"))});
  Drop(c().Button("FileImport"), data);
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "3");
  EXPECT_TRUE(model().InternalDataPresent(0));
  EXPECT_EQ(Text(c().Label("StatusBar")), "Status");
  EXPECT_TRUE(person_.messages().empty());
}

TEST_F(DesktopTest, DroppedFtpAddressIsRefused) {
  QMimeData data;
  data.setText(QStringLiteral("ftp://example.com/waypoints.tsl"));
  Drop(c().Button("FileImport"), data);
  ASSERT_EQ(person_.messages().size(), 1u);
  EXPECT_EQ(person_.messages()[0].title, "Drag&Drop");
  EXPECT_EQ(person_.messages()[0].text, "現時点ではFTPには対応していません（http://かfile://）");
  // The count box still shows "-", so the refusal came before any data was taken in.
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "-");
}

TEST_F(DesktopTest, DroppedFileAddressTextIsImported) {
  QMimeData data;
  data.setText(QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl")).toString());
  Drop(c().Button("FileImport"), data);
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "3");
}

TEST_F(DesktopTest, PasteImportsStandardTextFromTheClipboard) {
  std::ifstream in(std::string(kFixtures) + "/waypoints.tsl", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fixture is stored in CP932 while the clipboard holds Unicode text, so the bytes are
  // converted first. They were read in binary mode to keep the line ends as they are in the file.
  QApplication::clipboard()->setText(QString::fromStdString(text::FromCp932(bytes)));
  QTest::mouseClick(c().Button("Paste"), Qt::LeftButton);
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "3");
  EXPECT_TRUE(person_.messages().empty());
}

TEST_F(DesktopTest, CopyPutsTheExportOnTheClipboard) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl"))});
  Drop(c().Button("FileImport"), data);
  // Ticks the waypoint row, the kind of data to be exported.
  QTest::mouseClick(c().CheckBox("DoCheck", 0), Qt::LeftButton);
  // Empties the clipboard, so that text found there afterwards can only come from Copy.
  QApplication::clipboard()->clear();
  QTest::mouseClick(c().Button("Copy"), Qt::LeftButton);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_FALSE(copied.isEmpty());
  EXPECT_FALSE(copied.endsWith(QStringLiteral("\r\n")));
  EXPECT_TRUE(person_.messages().empty());
}

// The save dialog: the filters in Qt's form with the format's entry chosen; the
// path typed there receives the export; a cancel writes nothing.
TEST_F(DesktopTest, ExportGoesWhereTheSaveDialogSays) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl"))});
  Drop(c().Button("FileImport"), data);
  QTest::mouseClick(c().CheckBox("DoCheck", 0), Qt::LeftButton);
  QTemporaryDir dir;
  // The Japanese file name checks that the path passes through the dialog and the export unharmed.
  // The string is UTF-8, hence u8path wherever it is turned into a file system path.
  const std::string path = dir.filePath(QStringLiteral("出力.tsl")).toStdString();

  QStringList filters;
  QString selected;
  person_.OnFileDialog([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    selected = dialog.selectedNameFilter();
  });
  person_.ChooseFile(path);
  QTest::mouseClick(c().Button("FileExport"), Qt::LeftButton);
  EXPECT_EQ(filters, QStringList({QStringLiteral("すべてのファイル (*)"), QStringLiteral("標準ファイル (*.tsl)"),
                                  QStringLiteral("GPX (*.gpx)")}));
  // The entry chosen is the second, not the first: it follows the output type, which is still the
  // standard one.
  EXPECT_EQ(selected.toStdString(), "標準ファイル (*.tsl)");
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(path)));
  const auto written = std::filesystem::file_size(std::filesystem::u8path(path));
  EXPECT_GT(written, 0u);

  person_.ChooseFile("");  // cancel
  QTest::mouseClick(c().Button("FileExport"), Qt::LeftButton);
  EXPECT_TRUE(person_.messages().empty());
  EXPECT_EQ(Text(c().Label("StatusBar")), "Status");
}

// An MPS export asks for the conversion options first, with Update and the UTC
// offset disabled; OK goes on with the export.
TEST_F(DesktopTest, MpsExportShowsTheOptionsDialog) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl"))});
  Drop(c().Button("FileImport"), data);
  QTest::mouseClick(c().CheckBox("DoCheck", 0), Qt::LeftButton);
  QTest::mouseClick(c().Option("OutputTypeOption", 2), Qt::LeftButton);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("map.mps")).toStdString();

  // Starts as true so that the test fails if the handler never runs.
  bool updateEnabled = true;
  std::string title;
  person_.OnDialog([&](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    updateEnabled = dialog.findChild<QPushButton*>(QStringLiteral("OptMpsWptUpdate"))->isEnabled();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OptMpsWptOk")), Qt::LeftButton);
  });
  // The click on FileExport meets two dialogs in turn, the options and then the file dialog, so
  // both answers must be ready before it.
  person_.ChooseFile(path);
  QTest::mouseClick(c().Button("FileExport"), Qt::LeftButton);
  EXPECT_EQ(title, "Waypoint+<=>Mps Option");
  EXPECT_FALSE(updateEnabled);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  EXPECT_TRUE(person_.messages().empty());
}

TEST_F(DesktopTest, ImportTakesTheFileOfTheOpenDialog) {
  QStringList filters;
  person_.OnFileDialog([&](QFileDialog& dialog) { filters = dialog.nameFilters(); });
  person_.ChooseFile(std::string(kFixtures) + "/waypoints.tsl");
  QTest::mouseClick(c().Button("FileImport"), Qt::LeftButton);
  // The open dialog offers five filters where the save dialog offers three; GPX comes last in
  // both.
  EXPECT_EQ(filters.size(), 5);
  EXPECT_EQ(filters.back().toStdString(), "GPX (*.gpx)");
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "3");
}

// GPX chosen in the save dialog writes GPX whatever the name; the next save
// dialog offers it again, and the open dialog reads the file back.
TEST_F(DesktopTest, GpxChosenInTheSaveDialogWritesGpx) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(kFixtures) + QStringLiteral("/waypoints.tsl"))});
  Drop(c().Button("FileImport"), data);
  QTest::mouseClick(c().CheckBox("DoCheck", 0), Qt::LeftButton);
  QTemporaryDir dir;
  // The name has no extension, so only the filter picked in the dialog can make the export GPX.
  const std::string path = dir.filePath(QStringLiteral("旅")).toStdString();
  person_.OnFileDialog([](QFileDialog& dialog) { dialog.selectNameFilter(QStringLiteral("GPX (*.gpx)")); });
  person_.ChooseFile(path);
  QTest::mouseClick(c().Button("FileExport"), Qt::LeftButton);
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(written.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << written.substr(0, 80);
  EXPECT_NE(written.find("<wpt "), std::string::npos);

  QString selected;
  // This handler only reads the filter, so GPX being selected here must have been carried over
  // from the save.
  person_.OnFileDialog([&](QFileDialog& dialog) { selected = dialog.selectedNameFilter(); });
  person_.ChooseFile(path);
  QTest::mouseClick(c().Button("FileImport"), Qt::LeftButton);
  EXPECT_EQ(selected.toStdString(), "GPX (*.gpx)");
  EXPECT_TRUE(person_.messages().empty());
  // An import adds to what is there: three waypoints from the drop and the same three read back
  // from the GPX file make 6.
  EXPECT_EQ(Text(c().TextBox("GpsNum", 0)), "6");
}

}  // namespace
}  // namespace tess::gui::testing
