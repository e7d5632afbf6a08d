// The GPS commands of the window model against the simulated receiver on an
// in-memory line: counts, transfers, their follow-ups, time-outs and failures.
#include "app/messages.h"
#include "app/program.h"
#include "on_receiver.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

TEST(OnReceiver, UploadTimeOutRestoresTheBoxAndSaysSo) {
  sim::SimOptions options;
  options.silentAfter = 4;  // answers the identification, then falls silent
  OnReceiver r({}, options);
  LoadThreeWaypoints(r.h);
  r.m().SetDoCheck(0, CheckState::Checked);
  r.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  r.m().GpsUpLoad_Click();
  EXPECT_EQ(r.h.ui.messages, std::vector<std::string>{std::string(kPowerOff)});
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(r.m().program().data.WaypointUploadCount, 3);  // not deleted after a time-out
}

TEST(OnReceiver, CountsThatFailReadMinus9) {
  sim::DataOptions data;
  data.waypoints = 4;
  data.routes = 2;
  data.routePoints = 3;
  OnReceiver r(data);
  // The receiver answers the waypoint count's abort, then falls silent.
  r.receiver.HandleCommand(sim::kCmndAbortTransfer, [](sim::Receiver& rr, std::uint16_t) { rr.FallSilent(); });
  r.m().Get_GpsInfo_Click();
  EXPECT_EQ(r.m().Controls().GpsDataNum[0].text, "4");
  EXPECT_EQ(r.m().Controls().GpsDataNum[1].text, "-9");  // never "0": a later download still tries
  EXPECT_EQ(r.m().Controls().GpsDataNum[2].text, "-9");
  EXPECT_TRUE(r.m().GpsCountKnown(2));
  EXPECT_FALSE(r.m().program().link.AbortFlag);
}

TEST(OnReceiver, UploadTimeOutStartsNoLaterKind) {
  sim::SimOptions options;
  options.silentAfter = 4;  // answers the identification, then falls silent
  OnReceiver r({}, options);
  WriteBytes(r.h.files / "both.txt", ThreeWaypointsWptPlus() +
                                       "TP,D,35.6700944,139.7000000,07/18/2002,09:05:03,\r\n"
                                       "TP,D,35.6710944,139.7010000,07/18/2002,09:06:03,\r\n");
  r.m().TessaloranCmd("GetFile", (r.h.files / "both.txt").string(), "");
  ASSERT_EQ(r.m().Controls().GpsNum[2].text, "1");
  for (int k : {0, 2}) r.m().SetDoCheck(k, CheckState::Checked);
  r.m().GpsUpLoad_Click();
  // One message: the track log was not started after the waypoints failed.
  EXPECT_EQ(r.h.ui.messages, std::vector<std::string>{std::string(kPowerOff)});
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(r.m().Controls().GpsNum[2].text, "1");
}

// Bytes that are no Shift_JIS text, and a symbol FF FF, go from the receiver
// to a file and back to the receiver unchanged.
TEST(OnReceiver, BytesThatAreNoTextSurviveDownloadExportImportUpload) {
  auto raw = [](std::initializer_list<unsigned> codes) {
    std::string s;
    for (unsigned c : codes) text::AppendRawCp932(s, c);
    return s;
  };
  // Legend: model; ident and comment with 0x80, 0xA0, 0xFD-0xFF, an
  // unassigned pair and a lone lead byte at the end of the field.
  for (const char* model : {"etrex", "gps3"}) {
    const bool fixed = std::string(model) == "gps3";  // D104: 6 and 40 bytes
    const std::string ident = "A" + raw({0x80, 0xFF}) + "BC" + raw({0x82});
    const std::string cmnt = fixed ? "東" + raw({0xA0, 0x8540, 0xFD, 0xFE}) + std::string(32, ' ') + raw({0x82})
                                   : "東" + raw({0xA0, 0x8540, 0xFD, 0xFE, 0x82});
    sim::DataOptions data;
    data.waypoints = 2;
    sim::SimOptions options;
    options.model = model;
    OnReceiver r(data, options);
    if (fixed) {
      r.held->wptD104[1].ident = ident;
      r.held->wptD104[1].cmnt = cmnt;
      r.held->wptD104[1].smbl = -1;
    } else {
      r.held->wptD108[1].ident = ident;
      r.held->wptD108[1].cmnt = cmnt;
      r.held->wptD108[1].smbl = -1;
    }
    r.m().Get_GpsInfo_Click();
    r.m().SetDownCheck(0, CheckState::Checked);
    r.m().GpsDownLoad_Click();
    ASSERT_EQ(r.m().Controls().GpsNum[0].text, "2") << model;
    r.m().SetDoCheck(0, CheckState::Checked);
    r.h.ui.dialogs.push_back((r.h.files / "out.tsl").string());
    r.m().FileExport_Click();
    const std::string file = ReadBytes(r.h.files / "out.tsl");
    EXPECT_NE(file.find("A\x80\xFF" "BC\x82"), std::string::npos) << model;
    EXPECT_NE(file.find("\"-1\""), std::string::npos) << model;  // the symbol FF FF
    r.m().Delete_Click();
    r.m().TessaloranCmd("GetFile", (r.h.files / "out.tsl").string(), "");
    r.m().GpsUpLoad_Click();
    EXPECT_TRUE(r.h.ui.messages.empty()) << r.h.ui.messages.front();
    // What goes on the wire: a fixed-width field carries its first bytes.
    auto wire = [&](const std::string& t, std::size_t width) {
      const std::string bytes = text::ToCp932String(t);
      return fixed ? bytes.substr(0, width) : bytes;
    };
    if (fixed) {
      EXPECT_EQ(wire(r.held->wptD104[1].ident, 6), wire(ident, 6));
      EXPECT_EQ(wire(r.held->wptD104[1].cmnt, 40), wire(cmnt, 40));
      EXPECT_EQ(r.held->wptD104[1].smbl, -1);
    } else {
      EXPECT_EQ(r.held->wptD108[1].ident, ident);
      EXPECT_EQ(r.held->wptD108[1].cmnt, cmnt);
      EXPECT_EQ(r.held->wptD108[1].smbl, -1);
    }
  }
}

TEST(OnReceiver, CapacityWarningDuringADownload) {
  sim::DataOptions data;
  data.waypoints = 1999;
  OnReceiver r(data);
  r.m().Get_GpsInfo_Click();
  ASSERT_EQ(r.m().Controls().GpsDataNum[0].text, "1999");
  r.m().SetDownCheck(0, CheckState::Checked);
  r.m().GpsDownLoad_Click();
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "1999");
  EXPECT_EQ(r.h.ui.messages, std::vector<std::string>{"(Waypoint)内部データ容量の限界です．"});
  EXPECT_EQ(r.m().Controls().DataType[0].background, kFullRowColour);
  // Deleting clears the warning and the colour.
  r.m().SetDoCheck(0, CheckState::Checked);
  r.m().Delete_Click();
  EXPECT_FALSE(r.m().CapacityWarned(0));
  EXPECT_EQ(r.m().Controls().DataType[0].background, kNormalRowColour);
}

// The download is never clicked. Get_GpsInfo_Click alone checks all three kinds and fetches them,
// and a kind the receiver holds nothing of keeps its "-".
TEST(OnReceiver, AutomaticDownloadAfterTheCounts) {
  sim::DataOptions data;
  data.waypoints = 4;
  data.trackPoints = 10;
  OnReceiver r(data);
  r.m().SetCheck(&MainControls::AutoDownload, CheckState::Checked);
  r.m().Get_GpsInfo_Click();
  for (int k = 0; k < kKinds; ++k) EXPECT_EQ(r.m().Controls().DownCheck[k].state, CheckState::Checked);
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "4");
  EXPECT_EQ(r.m().Controls().GpsNum[1].text, "-");
  // Ten track points still make a single track log entry.
  EXPECT_EQ(r.m().Controls().GpsNum[2].text, "1");
  EXPECT_FALSE(r.m().BusyFlag());
}

}  // namespace
}  // namespace tess::app::testing
