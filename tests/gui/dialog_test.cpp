// The two option dialogs, driven with the mouse and the keyboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "desktop_fixture.h"
#include "gui/clip_proatlas_view.h"
#include "gui/mps_option_view.h"
#include "gui/wrap_button.h"
#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"
#include "text/numeric.h"

namespace tess::gui::testing {
namespace {

// The block ProAtlas puts on the clipboard for a copied rectangle: corners at
// 35°30′00″ / 139°10′00″ and 35°20′00″ / 139°20′00″.
const char kMapBlock[] =
    "左上 北緯 : 35度30分00秒  東経 : 139度10分00秒\r\n"
    "右下 北緯 : 35度20分00秒  東経 : 139度20分00秒\r\n";

// Looks the widget up by its object name, at any depth under the dialog. The check is EXPECT
// because gtest's ASSERT macros need a function returning void, so a wrong name or type is
// reported here with the name looked for.
template <typename W>
W* Child(QDialog& dialog, const char* name) {
  W* widget = dialog.findChild<W*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Japanese text arrives from the input method as a committed string.
void CommitText(QWidget* box, const QString& text) {
  box->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(box, &commit);
}

// A click on an option button's indicator (a wide button takes clicks only on
// its indicator and caption).
void ClickOption(QAbstractButton* option) {
  // Six pixels from the left edge at half the height falls on the indicator however wide the
  // layout makes the button; a click in the middle of a wide button could miss both indicator and
  // caption.
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// Sends Return to whichever widget holds the focus at that moment. Asking again on each call lets
// repeated calls follow the focus from field to field. A failed ASSERT leaves only this function,
// not the test that called it.
void PressEnter(QDialog& dialog) {
  QWidget* focused = dialog.focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Return);
}

TEST_F(DesktopTest, MapBlockBecomesTheCentreWaypointWithFourEnters) {
  std::string lat, lon, focusAfterPoint;
  // The handler is set before the click on Paste, since that click opens the modal dialog. What
  // the dialog shows is copied into strings outside the handler, to be compared with the model's
  // result afterwards.
  person_.OnDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Clip from ProAtlas");
    EXPECT_TRUE(Child<QLabel>(dialog, "ClipLat")->text().isEmpty());  // no point chosen yet
    // Point 0 is the middle of the rectangle: halfway between 35°30′ and 35°20′ is 35°25′, and
    // between 139°10′ and 139°20′ is 139°15′.
    QTest::mouseClick(Child<QRadioButton>(dialog, "ClipPnt(0)"), Qt::LeftButton);
    lat = Child<QLabel>(dialog, "ClipLat")->text().toStdString();
    lon = Child<QLabel>(dialog, "ClipLon")->text().toStdString();
    focusAfterPoint = dialog.focusWidget() ? dialog.focusWidget()->objectName().toStdString() : "";
    for (int i = 0; i < 4; ++i) PressEnter(dialog);
  });
  QApplication::clipboard()->setText(QString::fromUtf8(kMapBlock));
  QTest::mouseClick(c().Button("Paste"), Qt::LeftButton);

  EXPECT_EQ(focusAfterPoint, "ClipIdent");
  EXPECT_DOUBLE_EQ(text::NumericPrefix(lat), 35.25);   // 35°25′00″ in "DMS" notation
  EXPECT_DOUBLE_EQ(text::NumericPrefix(lon), 139.15);  // 139°15′00″
  const auto& clip = model().ClipResult();  // ident, cmnt, lat, lon, smbl, dspl
  // Nobody types into the ident field in this test, so TSL000 is the dialog's own proposal, taken
  // over by the Enters alone.
  EXPECT_EQ(clip[0], "TSL000");
  EXPECT_EQ(clip[2], lat);
  EXPECT_EQ(clip[3], lon);
  EXPECT_EQ(clip[4], "0");
  EXPECT_EQ(clip[5], "0");
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "1");
  EXPECT_TRUE(person_.messages().empty());
}

TEST_F(DesktopTest, CancelledMapBlockStoresNothing) {
  person_.OnDialog([&](QDialog& dialog) {
    // A point is chosen before cancelling, so the test shows that the choice alone stores nothing:
    // the count box keeps its starting "-" and the clip counter stays at 0.
    QTest::mouseClick(Child<QRadioButton>(dialog, "ClipPnt(1)"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "Cancel"), Qt::LeftButton);
  });
  QApplication::clipboard()->setText(QString::fromUtf8(kMapBlock));
  QTest::mouseClick(c().Button("Paste"), Qt::LeftButton);
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "-");
  EXPECT_EQ(model().ClipCounter(), 0);
}

// Runs the clip dialog on a model of its own, without the main window. Member order matters: the
// application comes before any widget, and the name tables and result_ come before model_, which
// is built with them and whose callback writes result_. The tables are filled in the constructor
// body, before SetClip.
class ClipDialogTest : public ::testing::Test {
 protected:
  ClipDialogTest() {
    garmin::BuildSymbolNames(symbols_, Layout::D108);
    garmin::BuildDisplayNames(displays_, Layout::D108);
    // The same corners as in kMapBlock, written with minutes and seconds as the decimals: 35.3000
    // is 35°30′00″.
    model_.SetClip("35.3000", "139.1000", "35.2000", "139.2000", "TSL007", "");
  }

  QApplication& app_ = App();
  garmin::SymbolNames symbols_;
  garmin::DisplayNames displays_;
  proatlas::ClipResult result_;
  proatlas::ClipProAtlas model_{symbols_, displays_, [this](const proatlas::ClipResult& r) { result_ = r; }};
  ModalAnswers person_;
};

TEST_F(ClipDialogTest, DoubleClicksSwapTheProposalOutAndBack) {
  person_.OnDialog([&](QDialog& dialog) {
    auto* ident = Child<QLineEdit>(dialog, "ClipIdent");
    QTest::mouseDClick(ident, Qt::LeftButton);
    EXPECT_TRUE(ident->text().isEmpty());
    QTest::mouseDClick(ident, Qt::LeftButton);
    EXPECT_EQ(ident->text().toStdString(), "TSL007");
    auto* symbols = Child<QComboBox>(dialog, "SmblType");
    EXPECT_GT(symbols->count(), 100);  // the extended symbols of D108
    symbols->setFocus();
    QTest::keyClicks(symbols, QStringLiteral("abc"));
    // Point 4 gives the second corner handed to SetClip, 35.2000 / 139.2000, as the checks after
    // Run show.
    QTest::mouseClick(Child<QRadioButton>(dialog, "ClipPnt(4)"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(dialog, "Ok"), Qt::LeftButton);
  });
  ClipProAtlasView view(model_);
  view.Run();
  EXPECT_EQ(result_.ident, "TSL007");
  EXPECT_EQ(result_.lat, "35.2000");
  EXPECT_EQ(result_.lon, "139.2000");
  EXPECT_EQ(result_.smbl, "0");  // a typed text without a number
  EXPECT_FALSE(model_.visible());
}

TEST_F(ClipDialogTest, OkWithoutAPointHandsBackNoPosition) {
  person_.OnDialog([&](QDialog& dialog) { QTest::mouseClick(Child<QPushButton>(dialog, "Ok"), Qt::LeftButton); });
  ClipProAtlasView view(model_);
  view.Run();
  EXPECT_EQ(result_.lat, "");
  EXPECT_EQ(result_.lon, "");
  // The ident still comes back, which tells an Ok without a point from a dialog that handed back
  // nothing.
  EXPECT_EQ(result_.ident, "TSL007");
}

class MpsOptionTest : public ::testing::Test {
 protected:
  QApplication& app_ = App();
  proatlas::MpsOptions options_;
  proatlas::MpsOption model_{options_};
  ModalAnswers person_;
};

TEST_F(MpsOptionTest, OkTakesTheFieldsOverAndReopensWithThem) {
  person_.OnDialog([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Waypoint+<=>Mps Option");
    EXPECT_EQ(Child<QLineEdit>(dialog, "OptWptTrackLogStep")->text().toStdString(), "-2");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "OptMpsWptRPnumberingUp")->isChecked());
    auto* step = Child<QLineEdit>(dialog, "OptWptTrackLogStep");
    // The box already holds "-2"; selecting it all makes the typed text replace it.
    step->selectAll();
    QTest::keyClicks(step, QStringLiteral("3.5"));
    CommitText(Child<QLineEdit>(dialog, "OptMpsWptOrgName"), QStringLiteral(" 出発 "));
    ClickOption(Child<QRadioButton>(dialog, "OptMpsWptRPnumberingDown"));
    QTest::mouseClick(Child<QPushButton>(dialog, "OptMpsWptOk"), Qt::LeftButton);
  });
  MpsOptionView(model_).Run();
  // The step is a whole number, so the typed 3.5 is rounded up to 4 and not cut to 3. The spaces
  // around the origin name are kept as typed.
  EXPECT_EQ(options_.step, 4);
  EXPECT_EQ(options_.originName, " 出発 ");
  EXPECT_EQ(options_.rpNumbering, proatlas::kRpNumberingDown);

  model_.DisableForConversion();
  person_.OnDialog([&](QDialog& dialog) {
    EXPECT_TRUE(Child<QRadioButton>(dialog, "OptMpsWptRPnumberingDown")->isChecked());
    EXPECT_FALSE(Child<QPushButton>(dialog, "OptMpsWptUpdate")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(dialog, "OptUTCOffset")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(dialog, "Label1")->isEnabled());
    Child<QLineEdit>(dialog, "OptWptTrackLogStep")->setText(QStringLiteral("7"));
    dialog.close();  // the title bar: nothing is taken over
  });
  // A new view on the same model, so the values it shows come from what the first Ok stored and
  // not from leftover widgets.
  MpsOptionView(model_).Run();
  EXPECT_EQ(options_.step, 4);
  EXPECT_FALSE(model_.visible());
}

TEST_F(MpsOptionTest, EachFrameIsLaidOutWithItsFields) {
  MpsOptionView view(model_);
  // Legend: frame, a field laid out inside it.
  const std::pair<const char*, const char*> frames[] = {{"Frame2", "OptWptTrackLogStep"},
                                                        {"Frame1", "OptMpsWptOrgName"}};
  for (const auto& [frame, field] : frames) {
    auto* box = Child<QWidget>(view, frame);
    ASSERT_NE(box->layout(), nullptr) << frame;
    EXPECT_GE(view.layout()->indexOf(box), 0) << frame;
    // Child finds a field at any depth and so can't tell where it is laid out. indexOf gives -1
    // for a widget the layout doesn't hold, so 0 or more proves the field sits in this frame's own
    // layout.
    EXPECT_GE(box->layout()->indexOf(Child<QLineEdit>(view, field)), 0) << field;
  }
}

}  // namespace
}  // namespace tess::gui::testing
