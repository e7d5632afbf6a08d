// GPX through the window's commands: every import source, the save dialog's
// GPX choice and the automatic name, Japanese names between UTF-8 and
// Shift_JIS, and broken documents.
#include "app/messages.h"
#include "app/program.h"
#include "harness.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

const std::string kTrip = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="35.658581" lon="139.745433"><ele>333</ele><name>東京タワー展望台</name><cmt>芝公園</cmt></wpt>
  <wpt lat="-33.856784" lon="151.215297"><name>OPERA</name></wpt>
  <rte><name>散歩</name><rtept lat="35.6812" lon="139.7671"><name>東京駅</name></rtept></rte>
  <trk><name>朝</name><trkseg><trkpt lat="35.6812" lon="139.7671"><time>2024-05-01T06:00:00Z</time></trkpt></trkseg></trk>
</gpx>
)";

// The receiver named by a header block: D108 waypoints, D202 routes, D301 tracks.
void BecomeEtrex(Harness& h) {
  // The file is only a header, with no records after it, so importing it sets the receiver and
  // adds no data. That is why the count after a later paste of the trip is still 2.
  WriteBytes(h.files / "etrex.tsl", "Tessaloran\tVer. 1.0.0\r\n1\t130\teTrex Summit Software Version 2.50\r\n");
  h.m().ImportFile((h.files / "etrex.tsl").string());
}

// Checks the state that every import route has to end in. The counts come from the trip itself:
// two waypoints, one route, and one track holding a single point. The first waypoint is read at
// index 1, so the data counts from 1. The empty temporary folder shows that no route leaves a work
// file behind.
void ExpectTrip(Harness& h, const std::string& legend) {
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(h.ui.messages.empty()) << legend << ": " << h.ui.messages.front();
  const MainControls& c = h.m().Controls();
  EXPECT_EQ(c.GpsNum[0].text, "2") << legend;
  EXPECT_EQ(c.GpsNum[1].text, "1") << legend;
  EXPECT_EQ(c.GpsNum[2].text, "1") << legend;
  EXPECT_EQ(h.m().program().data.wptD108[1].ident, "東京タワー展望台") << legend;
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{}) << legend;
  EXPECT_EQ(c.StatusBar.caption, "Status") << legend;
}

TEST(GpxImport, EverySource) {
  // Legend: the source, how the document reaches the window.
  const std::pair<const char*, std::function<void(Harness&)>> sources[] = {
      {"open dialog", [](Harness& h) {
         WriteBytes(h.files / "trip.gpx", kTrip);
         h.ui.dialogs.push_back((h.files / "trip.gpx").string());
         h.m().FileImport_Click();
       }},
      {"by content, whatever the name", [](Harness& h) {
         // The .txt ending gives no hint, so only the content can lead to the GPX reader.
         WriteBytes(h.files / "trip.txt", kTrip);
         h.m().TessaloranCmd("GetFile", (h.files / "trip.txt").string(), "");
       }},
      {"dropped file", [](Harness& h) {
         WriteBytes(h.files / "trip.gpx", kTrip);
         DropData d;
         d.files = {(h.files / "trip.gpx").string()};
         h.m().FileImport_Drop(d);
       }},
      {"dropped file address", [](Harness& h) {
         WriteBytes(h.files / "trip.gpx", kTrip);
         DropData d;
         d.hasText = true;
         d.text = "file://" + (h.files / "trip.gpx").string();
         h.m().FileImport_Drop(d);
       }},
      {"dropped web address", [](Harness& h) {
         // The address has to be served before the drop, because the import fetches it during
         // FileImport_Drop.
         h.http.Serve("http://127.0.0.1/trip.gpx", kTrip);
         DropData d;
         d.hasText = true;
         d.text = "http://127.0.0.1/trip.gpx";
         h.m().FileImport_Drop(d);
       }},
      {"pasted text", [](Harness& h) {
         h.clipboard.text = kTrip;
         h.m().Paste_Click();
       }},
      {"pasted web address, UTF-8 without a mark", [](Harness& h) {
         h.http.Serve("http://127.0.0.1/trip.GPX", kTrip);
         h.clipboard.text = "http://127.0.0.1/trip.GPX";
         h.m().Paste_Click();
         EXPECT_EQ(h.clipboard.text, kTrip);  // the document replaces the address
       }},
      {"pasted web address, Shift_JIS", [](Harness& h) {
         std::string sjis = kTrip;
         // The declaration must name the encoding that the bytes are really in, so it is changed
         // before the whole text is converted. The first "UTF-8" in the trip is the one in the XML
         // declaration.
         sjis.replace(sjis.find("UTF-8"), 5, "Shift_JIS");
         h.http.Serve("http://127.0.0.1/sjis.gpx", text::ToCp932String(sjis));
         h.clipboard.text = "http://127.0.0.1/sjis.gpx";
         h.m().Paste_Click();
       }},
  };
  // Each source gets a new Harness, because imports add to the data already held: a second trip in
  // the same session would give 4 waypoints instead of 2.
  for (const auto& [legend, import] : sources) {
    Harness h;
    import(h);
    ExpectTrip(h, legend);
  }
}

TEST(GpxImport, BrokenXmlSaysWhereAndImportsNothing) {
  Harness h;
  // Three waypoints are loaded first, so that a failed import that cleared or extended the data
  // would show in the count.
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  h.m().TessaloranCmd("GetFile", (h.files / "three.txt").string(), "");
  std::string broken = kTrip;
  broken.erase(broken.find("</rte>"), 6);
  WriteBytes(h.files / "broken.gpx", broken);
  h.m().TessaloranCmd("GetFile", (h.files / "broken.gpx").string(), "");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_EQ(h.ui.messages[0], BadGpxMessage(7));
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "3");
  // The route's start tag was read before the error, yet no route is counted: a document is taken
  // whole or not at all.
  EXPECT_EQ(h.m().Controls().GpsNum[1].text, "-");
  // Pasted, and named .gpx without being XML at all.
  h.clipboard.text = broken;
  h.m().Paste_Click();
  WriteBytes(h.files / "not.gpx", "WP,D,P1,35,139");
  h.m().TessaloranCmd("GetFile", (h.files / "not.gpx").string(), "");
  EXPECT_EQ(h.ui.messages, (std::vector<std::string>{BadGpxMessage(7), BadGpxMessage(7), BadGpxMessage(1)}));
  EXPECT_EQ(h.m().program().data.WaypointUploadCount, 3);
  EXPECT_EQ(h.temp.Names(), std::vector<std::string>{});
  // Well-formed XML of another kind is a file of no known format.
  WriteBytes(h.files / "map.kml", "<?xml version=\"1.0\"?><kml><gpx/></kml>");
  // The root element decides. A gpx element nested inside kml does not make the file GPX, and
  // since the XML is sound, no line number is reported.
  h.m().TessaloranCmd("GetFile", (h.files / "map.kml").string(), "");
  EXPECT_EQ(h.ui.messages.back(), kUnsupportedFile);
}

TEST(GpxImport, WhatIsLeftOutIsReportedAsByTheOtherReaders) {
  Harness h;
  std::string trip = kTrip;
  // Latitude 95 is beyond the limit of 90. The point is put before the route, next to the two good
  // waypoints, so the count stays 2 and the heading reports 1 skipped.
  trip.insert(trip.find("<rte>"), "<wpt lat=\"95\" lon=\"139\"><name>beyond the pole</name></wpt>\n");
  WriteBytes(h.files / "trip.gpx", trip);
  h.m().TessaloranCmd("GetFile", (h.files / "trip.gpx").string(), "");
  ASSERT_EQ(h.ui.messages.size(), 1u);
  EXPECT_TRUE(h.ui.messages[0].starts_with(std::string(kSkippedHeading) + "1" + std::string(kSkippedHeadingEnd)))
      << h.ui.messages[0];
  EXPECT_NE(h.ui.messages[0].find(kSkippedOutOfRange), std::string::npos);
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "2");
}

TEST(GpxExport, ChosenInTheSaveDialogOrByTheName) {
  Harness h;
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  h.m().TessaloranCmd("GetFile", (h.files / "three.txt").string(), "");
  h.m().SetDoCheck(0, CheckState::Checked);
  // The GPX filter, with a name of no ending: written as GPX under that name.
  h.ui.dialogs.push_back((h.files / "out").string());
  // Filter 3 is GPX in the save dialog; in the open dialog GPX is the last filter, number 5.
  h.ui.dialogFilters.push_back(3);
  h.m().FileExport_Click();
  const std::string gpx = ReadBytes(h.files / "out");
  EXPECT_TRUE(gpx.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\"")) << gpx.substr(0, 80);
  EXPECT_NE(gpx.find("<name>P1</name>"), std::string::npos);
  EXPECT_TRUE(h.m().ExportsGpx());
  // The next dialogs offer GPX first; the choice stays until a format is chosen.
  h.ui.dialogs.push_back(std::nullopt);
  // An empty answer cancels the dialog, so nothing is written and only the request it recorded
  // matters.
  h.m().FileExport_Click();
  EXPECT_EQ(h.ui.dialogRequests.back().selectedFilter, 3);
  h.ui.dialogs.push_back(std::nullopt);
  h.m().FileImport_Click();
  EXPECT_EQ(h.ui.dialogRequests.back().selectedFilter, 5);
  EXPECT_EQ(h.ui.dialogRequests.back().filters.back().pattern, "*.gpx");
  h.m().SelectOutputType(0);
  EXPECT_FALSE(h.m().ExportsGpx());
  h.ui.dialogs.push_back((h.files / "out.tsl").string());
  h.m().FileExport_Click();
  EXPECT_TRUE(ReadBytes(h.files / "out.tsl").starts_with("Tessaloran\t"));
  // With the format's filter, a name ending in .gpx still means GPX; with the
  // GPX filter, a name ending in .tsl means the format of the buttons.
  h.ui.dialogs.push_back((h.files / "named.GPX").string());
  h.m().FileExport_Click();
  EXPECT_TRUE(ReadBytes(h.files / "named.GPX").starts_with("<?xml"));
  h.ui.dialogs.push_back((h.files / "named.tsl").string());
  // The ending wins over the filter, and the GPX choice is off again afterwards.
  h.ui.dialogFilters.push_back(3);
  h.m().FileExport_Click();
  EXPECT_TRUE(ReadBytes(h.files / "named.tsl").starts_with("Tessaloran\t"));
  EXPECT_FALSE(h.m().ExportsGpx());
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST(GpxExport, AutomaticNameEndsInGpxAndCopyKeepsItsFormat) {
  Harness h;
  WriteBytes(h.files / "three.txt", ThreeWaypointsWptPlus());
  h.m().TessaloranCmd("GetFile", (h.files / "three.txt").string(), "");
  h.m().SetDoCheck(0, CheckState::Checked);
  h.m().ChooseGpxExport();
  h.m().SetCheck(&MainControls::AutoFileName, CheckState::Checked);
  const auto old = std::filesystem::current_path();
  // The automatic name carries no folder, so the file lands in the current directory. That
  // directory belongs to the whole process, so it is restored before the ASSERT, which would leave
  // the test early on failure.
  std::filesystem::current_path(h.files.path);
  h.m().FileExport_Click();
  std::filesystem::current_path(old);
  ASSERT_TRUE(std::filesystem::exists(h.files / "20020718_090503.gpx"));
  // The GPX choice applies to files only; the clipboard still gets the format of the buttons.
  h.m().Copy_Click();
  EXPECT_TRUE(h.clipboard.text.starts_with("Tessaloran\t")) << h.clipboard.text.substr(0, 40);
  // What was written reads back.
  h.m().TessaloranCmd("GetFile", (h.files / "20020718_090503.gpx").string(), "");
  // The import adds to what is held, without merging equal names: 3 + 3 = 6.
  EXPECT_EQ(h.m().Controls().GpsNum[0].text, "6");
  EXPECT_TRUE(h.ui.messages.empty());
}

TEST(GpxExport, JapaneseNamesBetweenUtf8AndShiftJis) {
  Harness h;
  // The receiver must be known before the paste, so that the trip is stored in its record types.
  BecomeEtrex(h);
  h.clipboard.text = kTrip;
  h.m().Paste_Click();
  ASSERT_EQ(h.m().Controls().GpsNum[0].text, "2");
  h.m().SetDoCheck(0, CheckState::Checked);
  // Routes are checked as well, since the route's name is expected in both files.
  h.m().SetDoCheck(1, CheckState::Checked);
  h.ui.dialogs.push_back((h.files / "trip.tsl").string());
  h.m().FileExport_Click();
  const std::string standard = ReadBytes(h.files / "trip.tsl");
  for (const char* name : {"東京タワー展望台", "芝公園", "散歩", "東京駅"})
    EXPECT_NE(standard.find(text::ToCp932String(name)), std::string::npos) << name;
  h.ui.dialogs.push_back((h.files / "trip.gpx").string());
  // No filter is queued here, so the .gpx ending alone switches the format.
  h.m().FileExport_Click();
  const std::string gpx = ReadBytes(h.files / "trip.gpx");
  for (const char* name : {"<name>東京タワー展望台</name>", "<cmt>芝公園</cmt>", "<name>散歩</name>", "<ele>333</ele>"})
    EXPECT_NE(gpx.find(name), std::string::npos) << name;
  EXPECT_TRUE(h.ui.messages.empty());
}

}  // namespace
}  // namespace tess::app::testing
