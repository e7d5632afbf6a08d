// What an export writes is what InternalData holds: after a download, an
// identification that fails leaves the layouts of the data alone, and a file's
// header keeps naming the receiver its records came from.
#include <pty.h>
#include <unistd.h>

#include "app/messages.h"
#include "app/program.h"
#include "formats/standard_columns.h"
#include "harness.h"
#include "platform/termios_serial_port.h"
#include "sim/simulator.h"
#include "sim/transfer_side.h"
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
  auto held = std::make_unique<InternalData>();
  sim::TransferSide transfers(*held, sim::SelectionFor(*sim::FindModel("etrex")));
  sim::Simulator receiver{sim::SimOptions{}};
  sim::DataOptions data;
  data.waypoints = 3;
  data.routes = 1;
  data.routePoints = 3;
  data.trackPoints = 5;
  sim::GenerateData(*held, transfers.Selection(), data);
  receiver.With([&](sim::Receiver& r) {
    transfers.Install(r);
    return 0;
  });
  ASSERT_TRUE(receiver.Start()) << receiver.Error();
  std::string device = receiver.SlavePath();
  platform::TermiosSerialPort port([&device](int) { return device; });
  FakeUi ui;
  FakeClipboard clipboard;
  FakeHttp http;
  FixedClock clock;
  TestFolder temp, files;
  TessaloranMain m(MainEnvironment{ui, clipboard, http, port, clock, temp.path, "tessaloran", ProjectVersion()});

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
  int master = -1;
  int slave = -1;
  char name[256] = {};
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  struct Failure {
    const char* legend;
    std::string device;
    std::string line;
  } failures[] = {
      {"no answer", name, std::string(garmin::kNoAnswerText) + " (Pid:-1)"},
      {"no port", (files / "gone").string(), ""},
  };
  for (const Failure& f : failures) {
    device = f.device;
    m.Get_GpsInfo_Click();
    if (!f.line.empty()) {
      EXPECT_EQ(m.Controls().GpsInfo.caption, f.line) << f.legend;
    }
    const Exports after = ExportAll(m, clipboard);
    EXPECT_EQ(after.standard, before.standard) << f.legend;
    EXPECT_EQ(after.wptPlus, before.wptPlus) << f.legend;
    EXPECT_EQ(after.mps, before.mps) << f.legend;
  }
  ::close(slave);
  ::close(master);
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
