// The serial ports as the window shows and uses them: each port button's
// tooltip names its device (or "(なし)") and follows an adapter plugged in
// later, and TESSALORAN_LOG logs the window's traffic so that garmin-sim
// --replay serves the same download again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>

#include "gui/desktop.h"
#include "gui/wrap_button.h"
#include "gui_app.h"
#include "modal_answers.h"
#include "simulator.h"

namespace tess::gui::testing {
namespace {

namespace fs = std::filesystem;

class PortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"TESSALORAN_COM1", "TESSALORAN_COM2", "TESSALORAN_COM3", "TESSALORAN_COM4", "TESSALORAN_LOG"})
      qunsetenv(v);
    ASSERT_TRUE(root_.isValid());
    fs::create_directories(dev() / "serial" / "by-id");
  }
  void TearDown() override {
    for (const char* v : {"TESSALORAN_COM2", "TESSALORAN_COM3", "TESSALORAN_LOG"}) qunsetenv(v);
  }

  fs::path dev() const { return fs::path(root_.path().toStdString()) / "dev"; }
  void Device(const std::string& name) { std::ofstream(dev() / name).flush(); }
  // A tree in which the ttyS ports named have a UART.
  platform::DeviceTree Tree(std::set<std::string> uarts) const {
    return {dev(), dev() / "sys", [uarts](const fs::path& p) { return uarts.contains(p.filename().string()); }};
  }
  static std::string Tip(const MainWindow& w, int index) { return w.controls().Option("PortNo", index)->toolTip().toStdString(); }

  QApplication& app_ = App();
  ModalAnswers person_;
  QTemporaryDir root_;
};

TEST_F(PortsTest, TooltipsNameEachPortsDeviceAndFollowAnAdapterPluggedInLater) {
  Device("ttyUSB0");
  Device("ttyS0");
  Device("ttyS1");
  fs::create_symlink("../../ttyUSB0", dev() / "serial" / "by-id" / "usb-Prolific-if00-port0");
  qputenv("TESSALORAN_COM3", "/tmp/gps");
  Desktop desktop("tessaloran", Tree({"ttyS1"}));
  const MainWindow& w = desktop.window();
  EXPECT_EQ(Tip(w, 0), (dev() / "serial" / "by-id" / "usb-Prolific-if00-port0").string());
  EXPECT_EQ(Tip(w, 1), (dev() / "ttyS1").string());  // ttyS0 has no UART behind it
  EXPECT_EQ(Tip(w, 2), "/tmp/gps");
  EXPECT_EQ(Tip(w, 3), "(なし)");

  // A second adapter comes in: it takes port 2 (USB adapters come first),
  // as the tooltip shows when it is asked for.
  Device("ttyACM0");
  QRadioButton* port2 = w.controls().Option("PortNo", 1);
  QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), port2->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(port2, &ask);
  EXPECT_EQ(Tip(w, 1), (dev() / "ttyACM0").string());
  EXPECT_EQ(Tip(w, 3), "(なし)");
}

// A receiver behind a USB adapter, no variable set: port 1 reaches it.
TEST_F(PortsTest, PortOneReachesAReceiverOnAUsbAdapter) {
  Simulator sim({QStringLiteral("--model"), QStringLiteral("etrex")});
  ASSERT_TRUE(sim.ok()) << sim.output();
  Device("ttyS0");
  const fs::path adapter = dev() / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
  fs::create_symlink(fs::read_symlink(sim.link()), adapter);  // the adapter's name, the simulator's terminal
  Desktop desktop("tessaloran", Tree({"ttyS0"}));
  desktop.window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop.window()));
  const MainControls& c = desktop.window().controls();
  EXPECT_EQ(Tip(desktop.window(), 0), adapter.string());
  EXPECT_EQ(Tip(desktop.window(), 1), (dev() / "ttyS0").string());
  QTest::mouseClick(c.Option("PortNo", 0), Qt::LeftButton);
  QTest::mouseClick(c.Button("Get_GpsInfo"), Qt::LeftButton);
  EXPECT_TRUE(c.Label("GpsInfo")->text().contains(QStringLiteral("(Pid:130)"))) << c.Label("GpsInfo")->text().toStdString();
  EXPECT_TRUE(person_.messages().empty()) << person_.messages().front().text;
}

// The window's download, logged, then served again from the log.
TEST_F(PortsTest, ALogOfTheWindowReplaysIntoTheSameDownload) {
  QTemporaryDir logs;
  const QString log = logs.filePath(QStringLiteral("window.log"));
  auto download = [&](const std::string& link) {
    qputenv("TESSALORAN_COM2", QByteArray::fromStdString(link));
    Desktop desktop("tessaloran", Tree({}));
    desktop.window().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&desktop.window()));
    const MainControls& c = desktop.window().controls();
    QTest::mouseClick(c.CheckBox("AutoDownload"), Qt::LeftButton);
    QTest::mouseClick(c.CheckBox("AutoCopy"), Qt::LeftButton);
    QApplication::clipboard()->clear();
    QTest::mouseClick(c.Button("Get_GpsInfo"), Qt::LeftButton);
    return c.TextBox("GpsNum", 0)->text() + "/" + c.TextBox("GpsNum", 1)->text() + "/" + c.TextBox("GpsNum", 2)->text() + "\n" +
           QApplication::clipboard()->text();
  };
  QString live;
  {
    Simulator sim({QStringLiteral("--model"), QStringLiteral("gps12cx"), QStringLiteral("--waypoints"),
                   QStringLiteral("4"), QStringLiteral("--routes"), QStringLiteral("1:3"), QStringLiteral("--track"),
                   QStringLiteral("25")});
    ASSERT_TRUE(sim.ok()) << sim.output();
    qputenv("TESSALORAN_LOG", log.toUtf8());
    live = download(sim.link());
    qunsetenv("TESSALORAN_LOG");
  }
  ASSERT_TRUE(live.startsWith(QStringLiteral("4/1/1\n"))) << live.toStdString();
  Simulator replay({QStringLiteral("--replay"), log});
  ASSERT_TRUE(replay.ok()) << replay.output();
  EXPECT_EQ(download(replay.link()).toStdString(), live.toStdString());
  EXPECT_TRUE(person_.messages().empty()) << person_.messages().front().text;
}

}  // namespace
}  // namespace tess::gui::testing
