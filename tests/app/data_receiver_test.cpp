// What an export writes is what InternalData holds: after a download, an
// identification that fails leaves the layouts of the data alone, and a file's
// header keeps naming the receiver its records came from.
#include <functional>

#include "app/messages.h"
#include "app/program.h"
#include "formats/standard_columns.h"
#include "on_receiver.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

// The copies of the checked data in the three formats.
struct Exports {
  std::string standard, wptPlus, mps;
};

Exports ExportAll(TessaloranMain& m, FakeClipboard& clipboard) {
  Exports e;
  std::string* copies[] = {&e.standard, &e.wptPlus, &e.mps};
  for (int format = 0; format < 3; ++format) {
    m.SelectOutputType(format);
    clipboard.text.clear();
    m.Copy_Click();
    *copies[format] = clipboard.text;
  }
  m.SelectOutputType(0);
  return e;
}

TEST(DataReceiver, AFailedIdentificationLeavesTheExportsAsTheyWere) {
  sim::DataOptions data;
  data.waypoints = 3;
  data.routes = 1;
  data.routePoints = 3;
  data.trackPoints = 5;
  OnReceiver r(data);
  TessaloranMain& m = r.m();
  FakeUi& ui = r.h.ui;
  FakeClipboard& clipboard = r.h.clipboard;
  TestFolder& files = r.h.files;

  m.Get_GpsInfo_Click();
  for (int k = 0; k < 3; ++k) m.SetDownCheck(k, CheckState::Checked);
  m.GpsDownLoad_Click();
  ASSERT_EQ(m.Controls().GpsNum[0].text, "3");
  for (int k = 0; k < 3; ++k) m.SetDoCheck(k, CheckState::Checked);
  const Exports before = ExportAll(m, clipboard);
  ASSERT_NE(before.standard.find("\nRTP\t"), std::string::npos);
  ASSERT_NE(before.standard.find("\nTRP\t"), std::string::npos);

  // Nothing answers on the line (a receiver switched off), then the port
  // itself is gone (the adapter pulled): each identification fails.
  struct Failure {
    const char* legend;
    std::function<void()> make;
    std::string line;
  } failures[] = {
      {"no answer", [&] { r.receiver.FallSilent(); }, std::string(garmin::kNoAnswerText) + " (Pid:-1)"},
      {"no port", [&] { r.line.Unplug(); }, ""},
  };
  for (const Failure& f : failures) {
    f.make();
    m.Get_GpsInfo_Click();
    if (!f.line.empty()) {
      EXPECT_EQ(m.Controls().GpsInfo.caption, f.line) << f.legend;
    }
    const Exports after = ExportAll(m, clipboard);
    EXPECT_EQ(after.standard, before.standard) << f.legend;
    EXPECT_EQ(after.wptPlus, before.wptPlus) << f.legend;
    EXPECT_EQ(after.mps, before.mps) << f.legend;
  }
  ui.messages.clear();

  // An export to a file with AutoDelete writes the same records, then deletes.
  m.SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  ui.dialogs.push_back((files / "after.tsl").string());
  m.FileExport_Click();
  EXPECT_EQ(text::FromCp932(ReadBytes(files / "after.tsl")), before.standard + "\r\n");
  EXPECT_EQ(m.Controls().GpsNum[0].text, "-");
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

TEST(DataReceiver, AFileKeepsItsReceiverThroughImportAndExport) {
  // An eTrex file: its header names the receiver, its waypoint has an altitude.
  const std::string file =
      "Tessaloran\tVer. 1.0.0\r\n"
      "1\t130\teTrex Summit Software Version 2.50\r\n" +
      formats::StandardHeaderLine("WPT") +
      "\r\n"
      "WPT\tD\tWGS84\t=\"P1\"\t35.5\t139.5\t=\"memo\"\t=\"18\"\t\t=\"0\"\t\t0\t255\t0\t96"
      "\t0\t0\t0\t0\t0\t0\t255\t255\t255\t255\t255\t255\t255\t255\t255\t255\t255\t255\t123.5\t1E+25\t0"
      "\t=\"\"\t=\"\"\t=\"P1\"\t=\"memo\"\t=\"\"\t=\"\"\t=\"\"\t=\"\"\r\n";
  std::string text = file;
  for (int round = 1; round <= 2; ++round) {
    Harness h;  // a session without a receiver
    WriteBytes(h.files / "in.tsl", text);
    h.m().TessaloranCmd("GetFile", (h.files / "in.tsl").string(), "");
    h.m().SetDoCheck(0, CheckState::Checked);
    h.m().Copy_Click();
    text = h.clipboard.text + "\r\n";
    const std::size_t line2 = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(line2, text.find("\r\n", line2) - line2), "1\t130\teTrex Summit Software Version 2.50")
        << "round " << round;
    EXPECT_NE(text.find("\t123.5\t"), std::string::npos) << "round " << round << ": the altitude\n" << text;
  }
}

}  // namespace
}  // namespace tess::app::testing
