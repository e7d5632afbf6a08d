/*
 * Drives two dialogs without a screen, by filling their public controls and calling the handlers
 * directly. The option dialog works on an options struct that the test owns: Load copies it into
 * the boxes, and Update or Ok writes the boxes back, so the tests look at that struct afterwards.
 * The clip dialog is given a rectangle and two texts, shown, and answers through a callback. The
 * fixture keeps that answer in an optional, which stays empty until the dialog has handed
 * something back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "garmin/names.h"
#include "proatlas/clip_proatlas.h"
#include "proatlas/mps_options.h"

namespace {

using namespace tess::proatlas;

TEST(MpsOptions, DefaultsAndTexts) {
  const MpsOptions options;
  EXPECT_EQ(options.utcOffset, 0);
  EXPECT_EQ(options.originName, "");
  EXPECT_EQ(options.destinationName, "");
  EXPECT_EQ(options.rpNumbering, kRpNumberingUp);
  EXPECT_EQ(options.step, -2);
  EXPECT_EQ(options.StepText(), "-2");
  EXPECT_EQ(options.RpNumberingText(), "1");
  EXPECT_EQ(options.UtcOffsetText(), "0");
}

// The origin name has a space at each end, so trimming in either Load or Ok would show up here.
TEST(MpsOption, LoadShowsTheOptionsAndOkWithoutEditsKeepsThem) {
  MpsOptions options;
  options.originName = " Start ";
  MpsOption dialog(options);
  EXPECT_EQ(MpsOption::kCaption, "Waypoint+<=>Mps Option");
  dialog.Load();
  EXPECT_TRUE(dialog.visible());
  EXPECT_EQ(dialog.OptWptTrackLogStep.text, "-2");
  EXPECT_EQ(dialog.OptUTCOffset.text, "0");
  EXPECT_EQ(dialog.OptMpsWptOrgName.text, " Start ");
  EXPECT_EQ(dialog.OptMpsWptRPnumbering.selected, MpsOption::kRpUp);
  EXPECT_EQ(dialog.OptUTCOffset.items.front(), "1");
  EXPECT_EQ(dialog.OptUTCOffset.items.back(), "12");
  // A copy is needed because Ok writes into options itself; comparing options with itself would
  // prove nothing.
  const MpsOptions before = options;
  dialog.Ok();
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(options.step, before.step);
  EXPECT_EQ(options.utcOffset, before.utcOffset);
  EXPECT_EQ(options.originName, before.originName);  // spaces are kept
  EXPECT_EQ(options.destinationName, before.destinationName);
  EXPECT_EQ(options.rpNumbering, before.rpNumbering);
}

// Each text goes into both number boxes. The old value 7 is the result of no accepted text, so a 7
// afterwards can only mean that nothing was stored.
TEST(MpsOption, NumberTexts) {
  struct Case {
    const char* legend;
    const char* text;
    std::int16_t stored;
    bool refused;  // with the message, the dialog staying open at OK
  };
  // The two halves pin the rounding together: rounding half up would turn 2.5 into 3, and cutting
  // off the decimals would turn 3.5 into 3. The refused texts lie outside the range -32768 to
  // 32767.
  const Case cases[] = {
      {"a leading number", "3 points", 3, false},
      {"no number gives 0", "every", 0, false},
      {"half to even, down", "2.5", 2, false},
      {"half to even, up", "3.5", 4, false},
      {"negative", "-3", -3, false},
      {"beyond 16 bits the old value stays", "40000", 7, true},
      {"below 16 bits the old value stays", "-32769", 7, true},
      {"the 16-bit limit", "32767", 32767, false},
  };
  for (const Case& c : cases) {
    MpsOptions options;
    options.step = 7;
    options.utcOffset = 7;
    options.originName = "old";
    MpsOption dialog(options);
    dialog.Load();
    dialog.OptWptTrackLogStep.text = c.text;
    dialog.OptUTCOffset.text = c.text;
    dialog.OptMpsWptOrgName.text = "new";
    EXPECT_EQ(dialog.Update(), !c.refused) << c.legend;
    EXPECT_TRUE(dialog.visible()) << c.legend;  // Update leaves the dialog open
    EXPECT_EQ(options.step, c.stored) << c.legend;
    EXPECT_EQ(options.utcOffset, c.stored) << c.legend;
    // The name is acceptable in every case, so where it is still "old" the refused number has held
    // it back.
    EXPECT_EQ(options.originName, c.refused ? "old" : "new") << c.legend << ": all fields or none";
    EXPECT_EQ(dialog.refusal(), c.refused ? MpsOption::kOutOfRange : "") << c.legend;
    dialog.Ok();
    EXPECT_EQ(dialog.visible(), c.refused) << c.legend;
  }
}

TEST(MpsOption, DownIsStoredAndShownAgainCloseKeepsValues) {
  MpsOptions options;
  MpsOption dialog(options);
  dialog.Load();
  dialog.SelectRpNumbering(false);
  dialog.OptMpsWptDestinationName.text = "Goal";
  dialog.Ok();
  EXPECT_EQ(options.rpNumbering, kRpNumberingDown);
  dialog.Load();
  EXPECT_EQ(dialog.OptMpsWptRPnumbering.selected, MpsOption::kRpDown);
  EXPECT_EQ(dialog.OptMpsWptDestinationName.text, "Goal");

  // 5 would be accepted, so the step can stay at its default -2 only because Close does not store
  // the boxes.
  dialog.OptWptTrackLogStep.text = "5";
  dialog.Close();  // the title bar: no Update
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(options.step, -2);

  // This works on a dialog that is already closed. OK stays enabled while the other controls
  // checked go off.
  dialog.DisableForConversion();
  EXPECT_FALSE(dialog.OptMpsWptUpdate.enabled);
  EXPECT_FALSE(dialog.Label1.enabled);
  EXPECT_FALSE(dialog.OptUTCOffset.enabled);
  EXPECT_TRUE(dialog.OptMpsWptOk.enabled);
}

// Holds the name tables, the dialog and its last answer. The names are filled in after the dialog
// is constructed, so its lists can show them only if it reads the tables later than that.
class ClipProAtlasTest : public ::testing::Test {
 protected:
  ClipProAtlasTest() : dialog(symbols, displays, [this](const ClipResult& r) { result = r; }) {
    symbols.Names[0] = "Anchor";
    symbols.Names[18] = "Waypoint Dot";
    symbols.Names[8198] = "City (Large)";
    displays.Names[0] = "Symbol + Name";
    displays.Names[2] = "Symbol Only";
  }

  // SetClip supplies the corners and texts before Show. An earlier answer in result is left alone,
  // so a test that opens the dialog twice must clear it.
  void Open() {
    // Corners 35 30 00 N 139 10 00 E and 35 20 00 N 139 20 00 E.
    dialog.SetClip("35.300000", "139.100000", "35.200000", "139.200000", "CLIP01", "from map");
    dialog.Show();
  }

  // Members are initialised in the order of declaration, so the tables and result must stand
  // before the dialog, whose constructor is given the tables and a callback that writes to result.
  tess::garmin::SymbolNames symbols;
  tess::garmin::DisplayNames displays;
  std::optional<ClipResult> result;
  ClipProAtlas dialog;
};

// Only numbers that were given a name are listed, in rising order and padded to five digits: 18
// becomes "00018 : Waypoint Dot". Filling the lists chooses no entry, so both texts stay empty.
TEST_F(ClipProAtlasTest, SetClipFillsTheBoxesAndLists) {
  Open();
  EXPECT_EQ(dialog.ClipIdent.text, "CLIP01");
  EXPECT_EQ(dialog.ClipCmnt.text, "from map");
  EXPECT_EQ(dialog.SmblType.items,
            (std::vector<std::string>{"00000 : Anchor", "00018 : Waypoint Dot", "08198 : City (Large)"}));
  EXPECT_EQ(dialog.DsplType.items, (std::vector<std::string>{"00000 : Symbol + Name", "00002 : Symbol Only"}));
  EXPECT_EQ(dialog.SmblType.text, "");
  EXPECT_EQ(dialog.DsplType.text, "");
  EXPECT_EQ(dialog.ClipLat.caption, "");
  EXPECT_EQ(dialog.ClipPnt.selected, -1);  // no point chosen
}

TEST_F(ClipProAtlasTest, PointChoice) {
  Open();
  struct Case {
    int index;
    const char* lat;
    const char* lon;
  };
  // The texts are degrees, minutes and seconds. For the centre, midway between 35 30 00 and 35 20
  // 00 is 35 25 00, written 35.250000, and midway between 139 10 00 and 139 20 00 is 139 15 00,
  // written 139.150000.
  const Case cases[] = {
      {ClipProAtlas::kTopLeft, "35.300000", "139.100000"},
      {ClipProAtlas::kTopRight, "35.300000", "139.200000"},
      {ClipProAtlas::kBottomLeft, "35.200000", "139.100000"},
      {ClipProAtlas::kBottomRight, "35.200000", "139.200000"},
      {ClipProAtlas::kCentre, "35.250000", "139.150000"},
  };
  for (const Case& c : cases) {
    // The focus starts elsewhere in each round, so that its move to ClipIdent is seen for every
    // point and not left over from the round before.
    dialog.focus = "Ok";
    dialog.ClickPoint(c.index);
    EXPECT_EQ(dialog.ClipLat.caption, c.lat) << c.index;
    EXPECT_EQ(dialog.ClipLon.caption, c.lon) << c.index;
    EXPECT_EQ(dialog.ClipPnt.selected, c.index);
    EXPECT_EQ(dialog.focus, "ClipIdent") << c.index;
  }
}

// A position exists only after a point is chosen, so both captions go out empty, while an empty
// symbol or display text is handed back as "0".
TEST_F(ClipProAtlasTest, OkWithoutChoicesHandsBackEmptyPositionAndZeros) {
  Open();
  dialog.Ok();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->lat, "");
  EXPECT_EQ(result->lon, "");
  EXPECT_EQ(result->ident, "CLIP01");
  EXPECT_EQ(result->cmnt, "from map");
  EXPECT_EQ(result->smbl, "0");
  EXPECT_EQ(result->dspl, "0");
  EXPECT_FALSE(dialog.visible());
}

// ClickPoint puts the focus on ClipIdent, where the chain starts: three Enters move it through the
// fields and the fourth, on DsplType, accepts. SelectSymbol and SelectDisplay take the row in the
// list, not the number: row 2 is 08198 and row 1 is 00002.
TEST_F(ClipProAtlasTest, EnterFourTimesFromIdentAccepts) {
  Open();
  dialog.ClickPoint(ClipProAtlas::kCentre);
  dialog.SelectSymbol(2);
  dialog.SelectDisplay(1);
  EXPECT_TRUE(dialog.EnterKey());
  EXPECT_EQ(dialog.focus, "ClipCmnt");
  EXPECT_TRUE(dialog.EnterKey());
  EXPECT_EQ(dialog.focus, "SmblType");
  EXPECT_TRUE(dialog.EnterKey());
  EXPECT_EQ(dialog.focus, "DsplType");
  EXPECT_FALSE(result);
  EXPECT_TRUE(dialog.EnterKey());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->lat, "35.250000");
  EXPECT_EQ(result->lon, "139.150000");
  EXPECT_EQ(result->smbl, "8198");  // without leading zeros
  EXPECT_EQ(result->dspl, "2");
}

// Only a number at the start of the text counts, so the 12 in "City 12" is ignored. A typed number
// need not be in the list.
TEST_F(ClipProAtlasTest, TypedSymbolWithoutNumberGivesZero) {
  Open();
  dialog.SmblType.text = "City 12";
  dialog.DsplType.text = "7";
  dialog.Ok();
  EXPECT_EQ(result->smbl, "0");
  EXPECT_EQ(result->dspl, "7");
}

// The first double click empties the box and remembers its text, and the second brings it back.
// Text typed in between does not replace the remembered one: "from map" returns over "typed".
TEST_F(ClipProAtlasTest, DoubleClickSwapsWithTheRememberedText) {
  Open();
  dialog.DoubleClickIdent();
  EXPECT_EQ(dialog.ClipIdent.text, "");
  dialog.DoubleClickIdent();
  EXPECT_EQ(dialog.ClipIdent.text, "CLIP01");
  dialog.DoubleClickCmnt();
  EXPECT_EQ(dialog.ClipCmnt.text, "");
  dialog.ClipCmnt.text = "typed";
  dialog.DoubleClickCmnt();
  EXPECT_EQ(dialog.ClipCmnt.text, "from map");
  // A new clip remembers nothing of the last one.
  dialog.DoubleClickIdent();
  // CLIP01 is remembered at this point and the box is empty. If SetClip kept it, the next double
  // click would show CLIP01 instead of an empty box.
  dialog.SetClip("35.3", "139.1", "35.2", "139.2", "NEXT", "");
  dialog.Show();
  dialog.DoubleClickIdent();
  EXPECT_EQ(dialog.ClipIdent.text, "");
  dialog.DoubleClickIdent();
  EXPECT_EQ(dialog.ClipIdent.text, "NEXT");
}

// Giving up still calls the callback, so the receiver has to recognise the empty texts. A point is
// chosen first to show that its position is dropped.
TEST_F(ClipProAtlasTest, CancelAndCloseHandBackSixEmptyTexts) {
  for (int close = 0; close < 2; ++close) {
    Open();
    dialog.ClickPoint(ClipProAtlas::kTopLeft);
    // Without this the answer of the first round would satisfy the check in the second.
    result.reset();
    close ? dialog.Close() : dialog.Cancel();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->lat, "");
    EXPECT_EQ(result->ident, "");
    EXPECT_EQ(result->smbl, "");
    EXPECT_FALSE(dialog.visible());
  }
}

// False tells the caller that the key was not used; with the focus outside the four fields, Enter
// must not accept the clip.
TEST_F(ClipProAtlasTest, EnterElsewhereIsPassedOn) {
  Open();
  dialog.focus = "Cancel";
  EXPECT_FALSE(dialog.EnterKey());
  EXPECT_FALSE(result);
}

}  // namespace
