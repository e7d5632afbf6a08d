// The window at start and the rules that run when a control changes.
#include "app/control_names.h"
#include "app/messages.h"
#include "harness.h"

namespace tess::app::testing {
namespace {

// The version is given here instead of taken from ProjectVersion(), so the expected caption stays
// the same when the project's version changes.
TEST(MainWindow, TitleCarriesTheVersion) {
  Harness h("tessaloran", ProgramVersion{0, 10, 135});
  EXPECT_EQ(h.m().BaseCaption(), "Tessaloran(Ver 0.10.135)－ハンディGPS(GARMIN社)用データローダー");
}

// No command runs before the checks, so these are the values the constructor leaves behind.
TEST(MainWindow, StartState) {
  Harness h;
  TessaloranMain& m = h.m();
  const MainControls& c = m.Controls();
  for (int k = 0; k < kKinds; ++k) {
    EXPECT_EQ(c.GpsNum[k].text, "-");
    EXPECT_EQ(c.GpsDataNum[k].text, "-");
    EXPECT_EQ(c.DataType[k].background, kNormalRowColour);
    EXPECT_EQ(c.DoCheck[k].state, CheckState::Unchecked);
    EXPECT_EQ(c.DownCheck[k].state, CheckState::Unchecked);
    EXPECT_FALSE(m.InternalDataPresent(k));
  }
  EXPECT_EQ(c.GpsInfo.caption, "GPSInfo");
  EXPECT_EQ(c.StatusBar.caption, "Status");
  EXPECT_EQ(m.UtcOffset(), 9);
  EXPECT_EQ(m.SelectedPortNo(), 2);
  EXPECT_EQ(m.SelectedDegreeType(), "DMS");
  EXPECT_EQ(m.SelectedDatum(), "Tokyo");
  EXPECT_EQ(m.SelectedOutputType(), "標準");
  EXPECT_TRUE(c.CopyOption.checked());
  // Pointers to members let one loop read six separate check boxes; c.*box picks the box out of
  // this window's controls.
  for (auto box : {&MainControls::AutoFileName, &MainControls::AutoDelete, &MainControls::AutoSave,
                   &MainControls::AutoCopy, &MainControls::AutoUpload, &MainControls::AutoDownload})
    EXPECT_FALSE((c.*box).checked());
  EXPECT_FALSE(c.Cancel.enabled);
  EXPECT_EQ(c.Exit.caption, "終了");
  EXPECT_FALSE(m.BusyFlag());
  EXPECT_EQ(m.ClipCounter(), 0);
  EXPECT_TRUE(h.ui.messages.empty());  // nothing is shown or sent at start
}

// The captions are compared character for character. The one on Copy ends in a full-width vertical
// bar, so retyping it with a similar character breaks the test.
TEST(MainWindow, CaptionsAsShown) {
  Harness h;
  const MainControls& c = h.m().Controls();
  EXPECT_EQ(c.Delete.caption, "削除");
  EXPECT_EQ(c.FileImport.caption, "取込み");
  EXPECT_EQ(c.FileExport.caption, "書出し");
  EXPECT_EQ(c.Paste.caption, "貼付け");
  EXPECT_EQ(c.Copy.caption, "コピ｜");
  EXPECT_EQ(c.GpsUpLoad.caption, "→");
  EXPECT_EQ(c.GpsDownLoad.caption, "←");
  EXPECT_EQ(c.Get_GpsInfo.caption, "情報取得");
  EXPECT_EQ(c.AutoFileName.caption, "AutoFileName(%date%_%time%.)");
  EXPECT_EQ(c.DataType[2].caption, "TrackLog");
  EXPECT_EQ(c.OutputTypeOption.frame, "Data形式");
  EXPECT_EQ(c.DegreeType.frame, "座標");
}

// Legend: kind, the texts typed one after the other, how many warnings they raise.
struct CapacityCase {
  // 0 is Waypoint, 1 Route and 2 TrackLog; it also picks the expected warning out of texts.
  int kind;
  std::vector<std::string> typed;
  int warnings;
};

// The warning comes on reaching the limit, not on passing it: 1999 waypoints, 79 routes or 1536
// for the track log.
TEST(MainWindow, CountBoxWarnsOnceAtTheLimit) {
  const CapacityCase cases[] = {
      {0, {"1998"}, 0},
      {0, {"1999"}, 1},
      {0, {"1999", "2500"}, 1},  // once per kind until a command clears it
      {1, {"78"}, 0},
      {1, {"79"}, 1},
      {2, {"1535"}, 0},
      {2, {"1536"}, 1},
      {0, {"99999999999"}, 0},   // outside 32 bits: no number
  };
  const char* texts[] = {"(Waypoint)内部データ容量の限界です．", "(Route)内部データ容量の限界です．",
                         "(TrackLog)内部データ容量の限界です．"};
  for (const CapacityCase& c : cases) {
    // Each row needs its own window, because the warned state of a kind would otherwise silence
    // the rows after it.
    Harness h;
    for (const std::string& t : c.typed) h.m().SetGpsNumText(c.kind, t);
    // This has to be a fatal check, since the branch below reads messages[0].
    ASSERT_EQ(static_cast<int>(h.ui.messages.size()), c.warnings) << c.kind << " " << c.typed.back();
    if (c.warnings > 0) {
      EXPECT_EQ(h.ui.messages[0], texts[c.kind]);
      EXPECT_EQ(h.m().Controls().DataType[c.kind].background, kFullRowColour);
      EXPECT_TRUE(h.m().CapacityWarned(c.kind));
    } else {
      EXPECT_EQ(h.m().Controls().DataType[c.kind].background, kNormalRowColour);
    }
  }
}

// The steps share one window, so each starts from the flag the step before left. An empty box or a
// count of zero does not take the flag back, but "-", the text the box starts with, does.
TEST(MainWindow, CountBoxKeepsThePresentFlag) {
  Harness h;
  TessaloranMain& m = h.m();
  m.SetGpsNumText(1, "12abc");
  EXPECT_TRUE(m.InternalDataPresent(1));
  m.SetGpsNumText(1, "");
  EXPECT_TRUE(m.InternalDataPresent(1));  // clearing the box leaves it
  m.SetGpsNumText(1, "0");
  EXPECT_TRUE(m.InternalDataPresent(1));
  m.SetGpsNumText(1, "-");
  EXPECT_FALSE(m.InternalDataPresent(1));
}

// Datum 1 is WGS84 and output type 2 is MPS. Choosing MPS both moves the datum to Tokyo and
// disables the other option.
TEST(MainWindow, MpsFormatHoldsTheDatumAtTokyo) {
  Harness h;
  TessaloranMain& m = h.m();
  m.SelectDatum(1);
  EXPECT_EQ(m.SelectedDatum(), "WGS84");
  m.SelectOutputType(2);
  EXPECT_EQ(m.SelectedDatum(), "Tokyo");
  EXPECT_FALSE(m.Controls().Datum.enabled[1]);
  m.SelectDatum(1);  // a disabled option cannot be chosen
  EXPECT_EQ(m.SelectedDatum(), "Tokyo");
  // Leaving MPS only enables the option again; the WGS84 chosen before is not restored.
  m.SelectOutputType(0);
  EXPECT_TRUE(m.Controls().Datum.enabled[1]);
  EXPECT_EQ(m.SelectedDatum(), "Tokyo");
}

// Halves go to the even neighbour, so 9.5 gives 10 but 8.5 gives 8. Text that is no number gives
// 0, while 40000, above the 16-bit maximum of 32767, leaves the offset at 9. The lowest 16-bit
// value, -32768, is still accepted.
TEST(MainWindow, UtcBoxReadsHalvesToEven) {
  // Legend: typed text, UtcOffset afterwards (starting from 9).
  const std::pair<const char*, int> cases[] = {
      {"+9", 9}, {"9", 9}, {"9.4", 9}, {"-3", -3}, {"9.5", 10}, {"8.5", 8},
      {"abc", 0}, {"", 0}, {"40000", 9}, {"-32768", -32768},
  };
  for (const auto& [typed, expected] : cases) {
    Harness h;
    h.m().SetUtcOffsetText(typed);
    EXPECT_EQ(h.m().UtcOffset(), expected) << typed;
  }
  Harness h;
  // True means the key is swallowed, false that the box may take it.
  EXPECT_TRUE(h.m().UtcOffsetKeyPress(13));  // Enter inserts nothing
  EXPECT_FALSE(h.m().UtcOffsetKeyPress(U'5'));
}

// The rows fit the last two characters of the name read as tenths: 05 gives 0.5, 15 gives 1.5 and
// a lone 7 gives 0.7. The ending x5 is no number, so the factor stays at 1.
TEST(MainWindow, SettleFactorFromTheProgramName) {
  // Legend: the executable's name, SettleFactor.
  const std::pair<const char*, float> cases[] = {
      {"tessaloran", 1.0f}, {"tessaloran05", 0.5f}, {"tessaloran15", 1.5f},
      {"tessaloranx5", 1.0f}, {"7", 0.7f}, {"", 1.0f},
  };
  for (const auto& [name, factor] : cases) {
    Harness h(name);
    EXPECT_FLOAT_EQ(h.m().SettleFactor(), factor) << name;
  }
}

// The caption of the Exit button decides. With the 終了 it has at start the window may close; after
// 閉じる the request is refused and the window is hidden instead.
TEST(MainWindow, CloseRule) {
  Harness h;
  EXPECT_TRUE(h.m().RequestClose());
  h.m().SetExitCaption("閉じる");
  EXPECT_FALSE(h.m().RequestClose());
  EXPECT_TRUE(h.m().Hidden());
}

TEST(MainWindow, ControlsByName) {
  Harness h;
  TessaloranMain& m = h.m();
  EXPECT_EQ(ReadControl(m, "GpsNum(1)"), "-");
  EXPECT_EQ(ReadControl(m, "PortNo"), "2");
  EXPECT_EQ(ReadControl(m, "Cancel.Enabled"), "0");
  EXPECT_EQ(ReadControl(m, "DataType(0).BackColor"), "FFFFFF");
  // The rows are numbered 0 to 2, so index 3 has no value, just like an unknown name.
  EXPECT_FALSE(ReadControl(m, "GpsNum(3)"));
  EXPECT_FALSE(ReadControl(m, "Nothing"));
  // Setting by name runs the same rules as the control itself, so MPS disables the second datum
  // here too.
  EXPECT_TRUE(SetControl(m, "OutputTypeOption", "MPS"));
  EXPECT_EQ(ReadControl(m, "Datum(1).Enabled"), "0");
  EXPECT_TRUE(SetControl(m, "DoCheck(2)", "2"));
  EXPECT_EQ(m.Controls().DoCheck[2].state, CheckState::Indeterminate);
  // The third check state is open to DoCheck but not to DownCheck, which refuses the same value.
  EXPECT_FALSE(SetControl(m, "DownCheck(2)", "2"));
  EXPECT_FALSE(SetControl(m, "PortNo", "5"));
  EXPECT_TRUE(SetControl(m, "Exit.Caption", "閉じる"));
  EXPECT_EQ(ReadControl(m, "Exit"), "閉じる");
}

}  // namespace
}  // namespace tess::app::testing
