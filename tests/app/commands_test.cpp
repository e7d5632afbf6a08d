// The file, clipboard and automation commands of the window, on fakes of the
// user interface, clipboard and web, with real files.
#include <sys/stat.h>
#include <unistd.h>

#include "app/messages.h"
#include "app/program.h"
#include "harness.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

// Drives the window's commands through a Harness and compares the control texts, the counts in
// InternalData, the recorded messages, the clipboard and what is left in the temporary folder. A
// test first puts data, check boxes and output type in place, and queues the answers of dialogs in
// h.ui before the command that will ask for them. The hook h.ui.onYield runs test code in the
// middle of a command, which is how overlapping commands are tried. Messages and counts add up
// within one Harness, so a test clears them, or expects sums, when it runs several commands. Lines
// cuts exported text at CR LF so that its lines can be counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    // For "a\r\nb" the first search finds 1, "a" is stored and start becomes 3; the next search
    // finds nothing and the rest, "b", is stored. The piece after the last line end is kept even
    // when empty, so a text ending in CR LF gives one extra empty string, and an empty text gives
    // one empty line rather than none.
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

// A model holding the three waypoints of the WPT+ text.
struct Loaded : Harness {
  // Tests that use Loaded rely on waypoints P1 to P3 being held, on no routes or tracks, and on no
  // box being checked yet.
  Loaded() { LoadThreeWaypoints(*this); }
};

// Runs f with the process's current folder set to folder.
template <typename F>
void InFolder(const std::filesystem::path& folder, F f) {
  // The current folder belongs to the whole process, so it is put back after f; otherwise relative
  // paths in later tests would resolve inside this test's folder.
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  f();
  std::filesystem::current_path(old);
}

TEST(Import, ThreeWaypointsFillTheCountBoxes) {
  Loaded h;
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(h.ui.messages.empty()) << h.ui.messages.front();
  // A kind that holds nothing shows "-", not "0".
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(h.m().Controls().GpsNum[1].text, "-");
  EXPECT_EQ(h.m().Controls().GpsNum[2].text, "-");
  EXPECT_TRUE(h.m().InternalDataPresent(0));
  EXPECT_EQ(h.m().Controls().StatusBar.caption, "Status");
}

TEST(Import, FormatFromTheFirstLineOrTheMpsEnding) {
  Harness h;
  WriteBytes(h.files / "a.dat", ThreeWaypointsWptPlus());
  h.m().ImportFile((h.files / "a.dat").string());
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(h.ui.mpsShown, 0);
  // Whatever its first line says, a file ending in mps goes through the conversion.
  WriteBytes(h.files / "x.mps", ThreeWaypointsWptPlus());
  h.m().ImportFile((h.files / "x.mps").string());
  EXPECT_EQ(h.ui.mpsShown, 1);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});  // Temp.txt removed
}

TEST(Import, ACopyDuringTheImportOfAScriptLeavesItsFilesAlone) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SelectOutputType(2);
  // With an empty argument BuildExportText uses the output type selected above, here MPS; a name
  // such as "WPT+" picks the format whatever is selected.
  WriteBytes(h.files / "three.mps", text::ToCp932String(h.m().BuildExportText("")));
  // The import leaves BusyFlag clear, so a copy in MPS may start while it reads:
  // both go through a "Temp.txt" of their own.
  bool copied = false;
  h.ui.onYield = [&] {
    if (copied) return;
    // Set before the call, because Copy_Click yields too and would otherwise enter this hook again
    // from inside itself.
    copied = true;
    h.m().Copy_Click();
  };
  h.m().ImportFile((h.files / "three.mps").string());
  EXPECT_TRUE(copied);
  EXPECT_TRUE(h.clipboard.text.starts_with("//Header"));
  // Three waypoints were loaded at the start and the script adds its three: an import appends to
  // the data held.
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 6);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
}

TEST(Import, FailuresSayWhyAndImportNothing) {
  Harness h;
  WriteBytes(h.files / "unknown.dat", "hello,world\r\n");
  WriteBytes(h.files / "empty.tsl", "");
  // mkfifo returns 0 on success. Without the pipe its case would only repeat the one of the
  // missing file, so a failure ends the test here.
  ASSERT_EQ(::mkfifo((h.files / "pipe.tsl").c_str(), 0600), 0);
  std::filesystem::create_directory(h.files / "folder.mps");
  // Legend: path, message.
  const std::pair<std::string, std::string_view> cases[] = {
      {(h.files / "unknown.dat").string(), kUnsupportedFile},
      {(h.files / "empty.tsl").string(), kCannotRead},
      {(h.files / "missing.tsl").string(), kCannotRead},
      {(h.files / "pipe.tsl").string(), kCannotRead},    // no writer: reading would wait for ever
      {(h.files / "folder.mps").string(), kCannotRead},  // not converted either
  };
  for (const auto& [path, message] : cases) {
    // Cleared for each path, so that the size checked below counts the messages of this import
    // alone.
    h.ui.messages.clear();
    h.m().ImportFile(path);
    ASSERT_EQ(h.ui.messages.size(), 1u) << path;
    EXPECT_EQ(h.ui.messages[0], message);
    EXPECT_EQ(h.m().Controls().GpsNum[0].text, "-");
  }
  EXPECT_EQ(h.ui.mpsShown, 0);
}

TEST(Import, SkippedRecordsAreReportedOnceAfterTheImport) {
  Harness h;
  std::string text = "RN,1,LONG\r\n";
  // A route keeps 99 points, so 101 of them leave two over the limit. The lines added next bring
  // one bad date (31 taken as a month) and one route number out of range, 300. That makes 2 + 1 +
  // 1 = 4 skipped records, the total in the second message, while the valid track point is not
  // counted.
  for (int i = 0; i < 101; ++i) text += "RP,D,A,35,139,,,\r\n";
  text += "TP,D,35,139,12/31/2001,12:00:00,1\r\nTP,D,35,139,31/12/2001,12:00:00,0\r\nRN,300,X\r\n";
  WriteBytes(h.files / "skips.txt", text);
  h.m().ImportFile((h.files / "skips.txt").string());
  // The route's points overflowed: the route's capacity warning, although one route is far below its limit.
  EXPECT_EQ(h.ui.messages, (std::vector<std::string>{
                               "(Route)内部データ容量の限界です．",
                               "読み込めなかったデータがあります（計4件）．\n内部データ容量の限界を超えた：2件\n"
                               "日付・時刻が正しくない：1件\n値が範囲外：1件",
                           }));
  EXPECT_EQ(h.m().Controls().GpsNum[1].text, "1");
  // Routes are numbered from 1, so index 1 is the first route. Its first 99 points stay;
  // overflowing does not discard the route.
  EXPECT_EQ(h.m().program().data.RouteIndex.PointCount[1], 99);
  // A clean import says nothing.
  h.ui.messages.clear();
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  h.m().ImportFile((h.files / "three.txt").string());
  EXPECT_EQ(h.ui.messages, std::vector<std::string>{});
}

TEST(Export, RefusedWithoutDataOrSelection) {
  Harness h;
  h.m().SetDoCheck(0, CheckState::Checked);
  // A box is checked here but no data is held, and the answer is kNotDownloaded. The Loaded window
  // below is the opposite case, data without a checked box, and gets kNotSelected.
  h.m().FileExport_Click();
  EXPECT_EQ(h.ui.messages, std::vector<std::string>{std::string(kNotDownloaded)});
  Loaded l;
  l.m().FileExport_Click();
  EXPECT_EQ(l.ui.messages, std::vector<std::string>{std::string(kNotSelected)});
  // A refused export must leave the flag clear, since a set flag makes later commands such as
  // GetFile be refused.
  EXPECT_FALSE(l.m().BusyFlag());
}

TEST(Export, StandardTextWithAndWithoutHeader) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  const ProgramVersion v = ProjectVersion();
  std::vector<std::string> lines = Lines(h.m().BuildExportText(""));
  // Six lines: program version, receiver, the column names that also begin with WPT, and the three
  // waypoints. Unchecking CopyOption drops the first three, which leaves the 3 expected at the
  // end. This is an ASSERT because the lines are indexed up to 5 below.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Tessaloran\tVer. " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                          std::to_string(v.revision));
  EXPECT_EQ(lines[1], "1\t0\t");  // no receiver identified: id 0, an empty description after its TAB
  EXPECT_TRUE(lines[2].starts_with("WPT\t"));
  EXPECT_TRUE(lines[3].starts_with("WPT\t"));
  EXPECT_NE(lines[3].find("P1"), std::string::npos);
  EXPECT_NE(lines[5].find("P3"), std::string::npos);
  h.m().SetCheck(&MainControls::CopyOption, CheckState::Unchecked);
  EXPECT_EQ(Lines(h.m().BuildExportText("")).size(), 3u);
}

TEST(Export, NothingToSaveWithHeader) {
  Loaded h;
  h.m().SetDoCheck(1, CheckState::Checked);  // routes: none held
  h.m().SetGpsNumText(1, "1");               // the box alone does not make routes
  h.m().Copy_Click();
  // Two messages in this order: building the text finds no records, then the copy finds the text
  // empty. The clipboard is not even cleared, so its former content survives.
  EXPECT_EQ(h.ui.messages, (std::vector<std::string>{std::string(kNothingToSave), std::string(kEmptyExport)}));
  EXPECT_EQ(h.clipboard.clears, 0);
}

TEST(Export, IndeterminateBoxLeavesItsKindOut) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Indeterminate);
  // Only the Checked state takes a kind into the export. With no kind taking part the result is
  // wholly empty, without even the datum line.
  EXPECT_EQ(h.m().BuildExportText("WPT+"), "");
}

TEST(Export, WptPlusOpensWithItsDatumLine) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SelectDatum(1);
  std::vector<std::string> lines = Lines(h.m().BuildExportText("WPT+"));
  // One datum line and three waypoints, with no empty fifth piece: the built text does not end in
  // CR LF.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Datum,WGS84,WGS84,0,0,0,0,0");
  EXPECT_TRUE(lines[1].starts_with("WP,DMS,P1,"));
}

TEST(Export, MpsLeavesNoTemporaryFile) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SelectOutputType(2);
  const std::string script = h.m().BuildExportText("");
  EXPECT_FALSE(script.empty());
  EXPECT_FALSE(script.ends_with("\r\n"));
  EXPECT_EQ(h.ui.mpsShown, 1);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
  // Nothing to write: the dialog still asks, but no file is made.
  h.m().SetDoCheck(0, CheckState::Unchecked);
  // Box 2 stands for the tracks, of which Loaded holds none, so this export has a checked kind but
  // no records.
  h.m().SetDoCheck(2, CheckState::Checked);
  EXPECT_EQ(h.m().BuildExportText(""), "");
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
}

TEST(Export, CopyHasNoFinalLineEndAndTheFileHasOne) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().Copy_Click();
  const std::string copied = h.clipboard.text;
  EXPECT_FALSE(copied.empty());
  EXPECT_FALSE(copied.ends_with("\r\n"));
  // The fake save dialog answers from this queue, so the path must be in place before the click.
  h.ui.dialogs.push_back((h.files / "out.tsl").string());
  h.m().FileExport_Click();
  // The file holds the same text as the clipboard plus one closing line end, and is stored in
  // CP932 instead of the UTF-8 used in memory.
  EXPECT_EQ(ReadBytes(h.files / "out.tsl"), text::ToCp932String(copied + "\r\n"));
  // The save dialog as the window asks for it.
  const FileDialogRequest& r = h.ui.dialogRequests.back();
  EXPECT_TRUE(r.save);
  ASSERT_EQ(r.filters.size(), 3u);
  EXPECT_EQ(r.filters[0].description, "すべてのファイル (*.*)");
  EXPECT_EQ(r.filters[1].pattern, "*.tsl");
  EXPECT_EQ(r.filters[2].description, "GPX (*.gpx)");
  EXPECT_EQ(r.selectedFilter, 2);
}

TEST(Export, LargeFileIsTheTextInCp932) {
  Harness h;
  std::string wpt = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  // The Japanese names and comments take three bytes a character in UTF-8 and two in CP932, so a
  // character damaged where one written piece meets the next would show in the comparison of the
  // whole file.
  for (int i = 1; i <= 1500; ++i)
    wpt += "WP,D,地点" + std::to_string(i) + ",35.5,139.5,07/18/2002,09:05:03,コメント" + std::to_string(i) + "\r\n";
  WriteBytes(h.files / "many.txt", text::ToCp932String(wpt));
  h.m().ImportFile((h.files / "many.txt").string());
  ASSERT_EQ(h.m().Controls().GpsNum[0].text, "1500");
  h.m().SetDoCheck(0, CheckState::Checked);
  const std::string expected = h.m().BuildExportText("");
  // With 1500 waypoints this asks for more than 200 bytes a line on average. A shorter text would
  // no longer test the writing in pieces, so the test stops instead of passing for nothing.
  ASSERT_GT(expected.size(), 300000u);  // written in more than one piece
  h.ui.dialogs.push_back((h.files / "many.tsl").string());
  h.m().FileExport_Click();
  EXPECT_EQ(ReadBytes(h.files / "many.tsl"), text::ToCp932String(expected + "\r\n"));
}

TEST(Export, CopyFollowedByTheAutomaticDelete) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  h.m().Copy_Click();
  EXPECT_FALSE(h.clipboard.text.empty());
  // The delete runs after the copy: the clipboard keeps the text while both the count box and the
  // data are emptied.
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "-");
  EXPECT_EQ(h.m().program().data.WaypointCount, 0);
}

TEST(Export, AutomaticDeleteOnlyAfterTheFileWasWritten) {
  // Legend: what the save dialog gives ("" = cancel), the answer to the
  // overwrite question, whether the waypoints are deleted afterwards.
  struct Case {
    std::string dialog;
    MessageAnswer answer;
    bool deleted;
  };
  const Case cases[] = {
      {"new.tsl", MessageAnswer::Ok, true},
      {"", MessageAnswer::Ok, false},                 // dialog cancelled
      {"old.tsl", MessageAnswer::Cancel, false},      // overwrite declined
      {"old.tsl", MessageAnswer::Ok, true},
      {"no-folder/x.tsl", MessageAnswer::Ok, false},  // the file cannot be written
  };
  for (const Case& c : cases) {
    // Each case needs a new window and a new old.tsl, because a case that succeeds deletes the
    // waypoints and may overwrite the file.
    Loaded h;
    WriteBytes(h.files / "old.tsl", "keep me");
    h.m().SetDoCheck(0, CheckState::Checked);
    h.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
    // An empty name in the table becomes nullopt, the fake's way of cancelling; other names are
    // placed in the test's folder, where "no-folder" does not exist.
    if (c.dialog.empty())
      h.ui.dialogs.push_back(std::nullopt);
    else
      h.ui.dialogs.push_back((h.files / c.dialog).string());
    // The answer is queued even for cases that ask no question. One left over goes away with this
    // case's Harness and cannot answer for the next case.
    h.ui.answers.push_back(c.answer);
    h.m().FileExport_Click();
    EXPECT_EQ(h.m().program().data.WaypointUploadCount, c.deleted ? 0 : 3) << c.dialog;
    EXPECT_EQ(h.m().Controls().GpsNum[0].text, c.deleted ? "-" : "3") << c.dialog;
  }
}

TEST(Export, AutomaticDeleteOnlyAfterTheTextWasCopied) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  h.m().SelectOutputType(2);
  // The MPS conversion fails: a folder stands where its script would go.
  h.ui.onYield = [&] {
    // The conversion works in a folder of its own below the temporary folder, which exists only
    // while it runs, so it has to be looked for at each yield. Creating Temp.mps again at a later
    // yield does no harm, as create_directory accepts a folder that is already there.
    for (const auto& e : std::filesystem::directory_iterator(h.temp.path))
      if (e.is_directory()) std::filesystem::create_directory(e.path() / "Temp.mps");
  };
  h.clipboard.text = "before";
  h.m().Copy_Click();
  // The failed conversion is reported first, then the copy reports the empty text that results.
  // Neither the clipboard nor the waypoints may change after that.
  EXPECT_EQ(h.ui.messages, std::vector<std::string>({std::string(kMpsFailed), std::string(kEmptyExport)}));
  EXPECT_EQ(h.clipboard.text, "before");
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
}

TEST(Export, AutomaticNameFromDateAndTime) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SetCheck(&MainControls::AutoFileName, CheckState::Checked);
  // The automatic name carries no folder, so the file lands in the current folder; InFolder makes
  // that the test's own. The name is year, month and day, an underscore, then hours, minutes and
  // seconds, each filled with zeros: 20020718_090503 for 18 July 2002, 09:05:03.
  InFolder(h.files.path, [&] { h.m().FileExport_Click(); });
  EXPECT_TRUE(std::filesystem::exists(h.files / "20020718_090503.tsl"));
  EXPECT_TRUE(h.ui.dialogRequests.empty());
}

TEST(Export, OverwriteQuestion) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  WriteBytes(h.files / "old.tsl", "keep me");
  h.ui.dialogs.push_back((h.files / "old.tsl").string());
  h.ui.answers.push_back(MessageAnswer::Cancel);
  h.m().FileExport_Click();
  EXPECT_EQ(ReadBytes(h.files / "old.tsl"), "keep me");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0], "このファイル（" + (h.files / "old.tsl").string() + ")は存在します．上書きしますか？");
  // After a declined overwrite the status bar is back at its resting text.
  EXPECT_EQ(h.m().Controls().StatusBar.caption, "Status");
  // An empty file is replaced without the question.
  WriteBytes(h.files / "empty.tsl", "");
  h.ui.dialogs.push_back((h.files / "empty.tsl").string());
  h.m().FileExport_Click();
  // The list was not cleared, so the size of 1 is still the earlier question and no new one was
  // asked.
  EXPECT_EQ(h.ui.messages.size(), 1u);
  EXPECT_GT(ReadBytes(h.files / "empty.tsl").size(), 0u);
}

TEST(Delete, OnlyTheCheckedKinds) {
  Loaded h;
  // No routes are held; the text is set only so that its change to "-" shows that the delete
  // reached this kind.
  h.m().SetGpsNumText(1, "1");
  h.m().SetDoCheck(1, CheckState::Checked);
  h.m().Delete_Click();
  EXPECT_EQ(h.m().Controls().GpsNum[1].text, "-");
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  EXPECT_TRUE(h.m().InternalDataPresent(0));
}

TEST(Automation, DeleteVerb) {
  Loaded h;
  h.m().TessaloranCmd("Delete", "Waypoint", "");
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  // The call above, with "Delete" and "Waypoint", changes nothing, while "delete" with "all"
  // empties the three kinds. It also leaves their boxes unchecked.
  h.m().TessaloranCmd("delete", "all", "");
  for (int k = 0; k < kKinds; ++k) {
    EXPECT_EQ(h.m().Controls().GpsNum[k].text, "-");
    EXPECT_EQ(h.m().Controls().DoCheck[k].state, CheckState::Unchecked);
  }
  EXPECT_EQ(h.m().program().data.WaypointCount, 0);
}

TEST(Automation, SetDoCheckVerb) {
  // Legend: arg1, arg2, the states of the three boxes afterwards (from 0, 1, 1).
  const std::tuple<const char*, const char*, std::array<int, 3>> cases[] = {
      {"1", "1", {0, 1, 1}}, {"2", "0", {0, 1, 0}}, {"0", "2", {2, 1, 1}}, {"", "1", {0, 1, 1}},
      {"5", "1", {0, 1, 1}}, {"0", "3", {0, 1, 1}}, {"0.5", "1", {1, 1, 1}}, {"1.5", "0", {0, 1, 0}},
  };
  for (const auto& [a1, a2, states] : cases) {
    Harness h;
    h.m().SetDoCheck(1, CheckState::Checked);
    h.m().SetDoCheck(2, CheckState::Checked);
    h.m().TessaloranCmd("SetDoCheck", a1, a2);
    for (int k = 0; k < kKinds; ++k)
      EXPECT_EQ(static_cast<int>(h.m().Controls().DoCheck[k].state), states[k]) << a1 << " " << a2 << " " << k;
  }
}

TEST(Automation, GetFileAndOtherVerbs) {
  Harness h;
  // In small letters "cancel" ends the command without a message; with a capital it is taken as a
  // file name, and the missing file is reported.
  h.m().TessaloranCmd("GetFile", "cancel", "");
  EXPECT_TRUE(h.ui.messages.empty());
  h.m().TessaloranCmd("Upload", "ALL", "");
  EXPECT_TRUE(h.ui.messages.empty());
  h.m().TessaloranCmd("GetFile", "Cancel", "");  // a file of that name
  EXPECT_EQ(h.ui.messages, std::vector<std::string>{std::string(kCannotRead)});
}

TEST(Automation, GetFileRefusedWhileACommandRuns) {
  Loaded h;
  WriteBytes(h.files / "more.txt", ThreeWaypointsWptPlus());
  h.m().SetDoCheck(0, CheckState::Checked);
  bool tried = false;
  h.ui.onYield = [&] {
    // The hook waits for a yield at which the copy holds BusyFlag, and acts once.
    if (tried || !h.m().BusyFlag()) return;
    tried = true;
    h.m().TessaloranCmd("GetFile", (h.files / "more.txt").string(), "");
  };
  h.m().Copy_Click();
  // Without this check a count of 3 would prove nothing, as it is also the count when the hook
  // never ran. An accepted GetFile would have made it 6.
  EXPECT_TRUE(tried);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
}

TEST(Automation, RetClipKeepsTheOrderOfMeaning) {
  Harness h;
  h.m().RetClip("35.401234", "139.453512", "P1", "memo", "8", "0");
  // The arguments come as latitude, longitude, name and comment, but the result holds name and
  // comment first, then the position. The last two keep their places.
  const std::array<std::string, 6> expected{"P1", "memo", "35.401234", "139.453512", "8", "0"};
  EXPECT_EQ(h.m().ClipResult(), expected);
}

TEST(Upload, ChecksBeforeTheReceiver) {
  Harness h;
  h.m().GpsUpLoad_Click();
  // Neither a selection nor data exists at this point, so this message shows that the selection is
  // looked at first. Once a box is checked, the missing data is reported.
  EXPECT_EQ(h.ui.messages.back(), kNoUploadSelection);
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().GpsUpLoad_Click();
  EXPECT_EQ(h.ui.messages.back(), kNoInternalData);
}

TEST(Upload, NothingDeletedWhenThePortCouldNotBeOpened) {
  Loaded h;
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  h.m().GpsUpLoad_Click();
  EXPECT_EQ(h.m().Controls().GpsInfo.caption, " (Pid:0)");
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  // AutoDelete is on, yet the records must outlive an upload that never reached a receiver. Cancel
  // is disabled again as well, so the window is not left as if a transfer were running.
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
  EXPECT_FALSE(h.m().Controls().Cancel.enabled);
}

TEST(Download, NothingBeforeTheCountsWereRead) {
  Harness h;
  h.m().SetDownCheck(0, CheckState::Checked);
  h.m().GpsDownLoad_Click();
  EXPECT_TRUE(h.ui.messages.empty());
  // The caption is unchanged, which shows that the click ended before trying the port.
  EXPECT_EQ(h.m().Controls().GpsInfo.caption, "GPSInfo");
}

TEST(Paste, RecognisedTextsAreImported) {
  Loaded source;
  source.m().SetDoCheck(0, CheckState::Checked);
  const std::string standard = source.m().BuildExportText("標準");
  // Legend: clipboard text, waypoints afterwards.
  const std::pair<std::string, int> cases[] = {
      {standard, 3},
      {ThreeWaypointsWptPlus(), 3},
      {"  " + std::string("no format at all"), 0},
      {"\n" + ThreeWaypointsWptPlus(), 0},  // recognised, but its first line names no format
      // WPT+ lines without a datum line whose fields are MPS statement words.
      {"WP,D,LINE,35,139,07/18/2002,09:05:03,memo\r\nWP,D,P2,35,139,07/18/2002,09:05:03,point", 2},
      {"RN,1,LINE\r\nRP,D,A,35,139,,,line\r\nWP,D,B,35,139,,,", 1},
  };
  for (const auto& [clip, count] : cases) {
    // A new window for each text, so the count is what this text alone brought. In the last case
    // it is 1 because the RP line is a route point and only the WP line is a waypoint.
    Harness h;
    h.clipboard.text = clip;
    h.m().Paste_Click();
    EXPECT_EQ(h.m().program().data.WaypointUploadCount, count) << clip.substr(0, 20);
    EXPECT_EQ(h.ui.mpsShown, 0) << clip.substr(0, 20);
    EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
  }
}

TEST(Paste, MpsScriptGoesThroughTheConversion) {
  Loaded source;
  source.m().SetDoCheck(0, CheckState::Checked);
  const std::string script = source.m().BuildExportText("MPS");
  ASSERT_FALSE(script.empty());
  // The script is pasted into a second, empty window: the three waypoints can come only from the
  // paste, and the conversion made for the export is not in this window's mpsShown.
  Harness h;
  h.clipboard.text = script;
  h.m().Paste_Click();
  EXPECT_EQ(h.ui.mpsShown, 1);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
}

TEST(Paste, WebAddressesOnTheClipboard) {
  Harness h;
  h.http.Serve("http://127.0.0.1/a.TXT", text::ToCp932String(ThreeWaypointsWptPlus()));
  // The blanks around the address and the capital letters of its ending must not keep it from
  // being recognised as a data address.
  h.clipboard.text = "  http://127.0.0.1/a.TXT ";
  h.m().Paste_Click();
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
  EXPECT_EQ(h.clipboard.text, ThreeWaypointsWptPlus());  // the document replaces the address
  // A UTF-8 document says so with its byte-order mark.
  h.http.Serve("http://127.0.0.1/u.tsl", "\xEF\xBB\xBF" + ThreeWaypointsWptPlus());
  h.clipboard.text = "http://127.0.0.1/u.tsl";
  h.m().Paste_Click();
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 6);
  // Not a data address: not fetched, recognised as text of no kind.
  h.clipboard.text = "http://127.0.0.1/a.html";
  h.m().Paste_Click();
  // The two fetches are those of a.TXT and u.tsl; the address ending in .html added none.
  EXPECT_EQ(h.http.fetched.size(), 2u);
  // A failing fetch says so and imports nothing.
  h.clipboard.text = "HTTP://127.0.0.1/missing.tsl";
  h.m().Paste_Click();
  EXPECT_EQ(h.ui.messages.back(), kFetchFailed);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 6);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
}

const char* kMapBlock =
    "左上 北緯 : 35度40分12.34秒  東経 : 139度45分03.50秒\r\n"
    "右下 北緯 : 35度39分00.00秒  東経 : 139度46分00.00秒";

TEST(Paste, MapBlockNumbersItsPoints) {
  Harness h;
  std::vector<std::string> proposals;
  // Captured by reference, so the value set between two pastes decides whether the next dialog has
  // its name emptied.
  std::string typed = "keep";
  std::vector<std::string> corners;
  h.ui.onClip = [&](proatlas::ClipProAtlas& d) {
    proposals.push_back(d.ClipIdent.text);
    d.ClickPoint(proatlas::ClipProAtlas::kBottomRight);
    corners = {d.ClipLat.caption, d.ClipLon.caption};
    d.ClickPoint(proatlas::ClipProAtlas::kTopLeft);
    corners.push_back(d.ClipLat.caption);
    corners.push_back(d.ClipLon.caption);
    if (typed == "empty") d.ClipIdent.text.clear();
    d.Ok();
  };
  h.clipboard.text = kMapBlock;
  h.m().Paste_Click();
  h.m().Paste_Click();
  typed = "empty";
  h.m().Paste_Click();
  typed = "keep";
  h.m().Paste_Click();
  // In these four pastes the number moves on only after the name was emptied. The first two keep
  // TSL000 and the third is offered it again; the third empties it, so the fourth is offered
  // TSL001 and ClipCounter ends at 1.
  EXPECT_EQ(proposals, (std::vector<std::string>{"TSL000", "TSL000", "TSL000", "TSL001"}));
  // Positions are written as degrees, a point, then minutes and seconds run together, not as
  // decimal degrees. 35 degrees 40 minutes 12.34 seconds becomes 35.401234, and 139 degrees 45
  // minutes 03.50 seconds becomes 139.450350. The first pair is the bottom right corner, clicked
  // first.
  EXPECT_EQ(corners, (std::vector<std::string>{"35.390000", "139.460000", "35.401234", "139.450350"}));
  InternalData& d = h.m().program().data;
  // All four pastes stored a waypoint, including the one whose name was emptied and those with the
  // same name.
  ASSERT_EQ(d.WaypointUploadCount, 4);
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "4");
  EXPECT_EQ(h.m().ClipCounter(), 1);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
}

TEST(Paste, MapBlockCancelledOrBrokenStoresNothing) {
  Harness h;
  h.clipboard.text = kMapBlock;
  h.m().Paste_Click();  // the fake cancels
  // A point is chosen but Ok is not called, so closing must count as cancelling although the
  // dialog already holds a position.
  h.ui.onClip = [](proatlas::ClipProAtlas& d) {
    d.ClickPoint(proatlas::ClipProAtlas::kCentre);
    d.Close();  // the title bar
  };
  h.m().RetClip("35", "139", "OLD", "", "0", "0");  // a previous result must not come back
  h.m().Paste_Click();
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 0);
  EXPECT_EQ(h.m().ClipCounter(), 0);
  // Both corner words are there, so the text is taken as a map block, but it has no coordinates to
  // read and is refused with kBadMapBlock.
  h.clipboard.text = "左上 北緯 : nothing here\r\n右下";
  h.m().Paste_Click();
  EXPECT_EQ(h.ui.messages.back(), kBadMapBlock);
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "-");
}

TEST(Drop, FilesAndAddresses) {
  Harness h;
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  DropData file;
  file.files = {(h.files / "three.txt").string()};
  h.m().FileImport_Drop(file);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
  EXPECT_TRUE(std::filesystem::exists(h.files / "three.txt"));  // a dropped file stays

  h.http.Serve("http://127.0.0.1/a.txt", text::ToCp932String(ThreeWaypointsWptPlus()));
  DropData web;
  web.hasText = true;
  web.text = "http://127.0.0.1/a.txt";
  h.m().FileImport_Drop(web);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 6);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});  // downloaded, imported, deleted

  DropData address;
  address.hasText = true;
  address.text = "file://" + (h.files / "three.txt").string();
  h.m().FileImport_Drop(address);
  // Three from the dropped file, three from the web address and three from the file address, which
  // reads the same file again: equal waypoints are added, not merged.
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 9);

  DropData ftp;
  ftp.hasText = true;
  ftp.text = "ftp://127.0.0.1/a.txt";
  h.ui.messages.clear();
  h.m().FileImport_Drop(ftp);
  EXPECT_EQ(h.ui.messages, std::vector<std::string>{std::string(kFtpRefused)});
  // Messages caused by a drop carry a title of their own, recorded beside the text.
  EXPECT_EQ(h.ui.titles.back(), kDropTitle);
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 9);
}

TEST(Drop, AddressesThatLeadNowhere) {
  Harness h;
  DropData missing;
  missing.hasText = true;
  missing.text = "file://" + (h.files / "nothing.tsl").string();
  h.m().FileImport_Drop(missing);
  EXPECT_EQ(h.ui.messages.back(), kCannotRead);
  // An escaped NUL does not cut the path short: this names no file at all,
  // rather than three.txt read as an MPS script.
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  DropData cut;
  cut.hasText = true;
  cut.text = "file://" + (h.files / "three.txt").string() + "%00.mps";
  h.ui.messages.clear();
  h.m().FileImport_Drop(cut);
  EXPECT_EQ(h.ui.messages, std::vector<std::string>{std::string(kCannotRead)});
  // The ending .mps after the escaped NUL must not start a conversion either.
  EXPECT_EQ(h.ui.mpsShown, 0);
  DropData web;
  web.hasText = true;
  // This address names no file, and nothing is served for it. The failed fetch must leave neither
  // a temporary file nor a waypoint.
  web.text = "http://127.0.0.1/";
  h.m().FileImport_Drop(web);
  EXPECT_EQ(h.ui.messages.back(), kFetchFailed);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 0);
}

}  // namespace
}  // namespace tess::app::testing
