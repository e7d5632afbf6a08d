// A download from the simulated receiver, started and cancelled with the
// window's buttons while it runs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>

#include <csignal>
#include <functional>

#include "desktop_fixture.h"
#include "gui/drop_button.h"
#include "gui/map_window.h"
#include "gui/signal_close.h"
#include "map/view.h"
#include "gui/wrap_button.h"
#include "platform/termios_serial_port.h"
#include "simulator.h"

namespace tess::gui::testing {
namespace {

constexpr int kWaypoints = 20;
constexpr int kTrackPoints = 1500;

// The window with a simulated receiver, made by the subclass, on COM2.
class ReceiverTest : public DesktopTest {
 protected:
  virtual Simulator& sim() = 0;
  void SetUp() override {
    ASSERT_TRUE(sim().ok()) << sim().output();
    qputenv("TESSALORAN_COM2", QByteArray::fromStdString(sim().link()));
    DesktopTest::SetUp();
  }
  void TearDown() override { qunsetenv("TESSALORAN_COM2"); }
};

class TransferTest : public ReceiverTest {
 protected:
  Simulator& sim() override { return sim_; }

  // Paced as a real line at 9600 bit/s, so the track takes long enough to be
  // cancelled in the middle.
  Simulator sim_{{QStringLiteral("--model"), QStringLiteral("etrex"), QStringLiteral("--baud"),
                  QStringLiteral("9600"), QStringLiteral("--waypoints"), QString::number(kWaypoints),
                  QStringLiteral("--track"), QString::number(kTrackPoints)}};
};

TEST_F(TransferTest, DownloadRunsFromTheButtonsAndCancelStopsIt) {
  desktop_.view().OpenMap();  // open all along: it shows the download once it is done
  QTest::mouseClick(c().Button("Get_GpsInfo"), Qt::LeftButton);
  const QString device = c().Label("GpsInfo")->text();
  EXPECT_TRUE(device.contains(QStringLiteral("(Pid:130)"))) << device.toStdString();
  EXPECT_EQ(c().TextBox("GpsDataNum", 0)->text().toInt(), kWaypoints);
  EXPECT_GE(c().TextBox("GpsDataNum", 2)->text().toInt(), kTrackPoints);
  EXPECT_FALSE(c().Button("Cancel")->isEnabled());

  QTest::mouseClick(c().CheckBox("DownCheck", 0), Qt::LeftButton);
  QTest::mouseClick(c().CheckBox("DownCheck", 2), Qt::LeftButton);

  // While the track log arrives: a click on 情報取得 finds the window busy,
  // then Cancel breaks the transfer off.
  bool sawTrackProgress = false;
  bool cancelWasEnabled = false;
  bool busyDuringTransfer = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    const QString status = c().Label("StatusBar")->text();
    // The progress of the track log: "DownLoading : TrackLog [done/total]...".
    if (sawTrackProgress || !status.contains(QStringLiteral("TrackLog")) || !status.contains(QLatin1Char('[')))
      return;
    sawTrackProgress = true;
    busyDuringTransfer = model().BusyFlag();
    QTest::mouseClick(c().Button("Get_GpsInfo"), Qt::LeftButton);  // must return at once
    cancelWasEnabled = c().Button("Cancel")->isEnabled();
    QTest::mouseClick(c().Button("Cancel"), Qt::LeftButton);
  });
  watcher.start(50);
  QTest::mouseClick(c().Button("GpsDownLoad"), Qt::LeftButton);
  watcher.stop();

  EXPECT_TRUE(sawTrackProgress);
  EXPECT_TRUE(busyDuringTransfer);
  EXPECT_TRUE(cancelWasEnabled);
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toInt(), kWaypoints);
  EXPECT_EQ(c().TextBox("GpsNum", 2)->text().toStdString(), "-");  // broken off: the kind is emptied
  EXPECT_FALSE(model().InternalDataPresent(2));
  EXPECT_EQ(c().Label("GpsInfo")->text(), device);
  EXPECT_EQ(c().Label("StatusBar")->text().toStdString(), "Status");
  EXPECT_FALSE(c().Button("Cancel")->isEnabled());
  EXPECT_FALSE(model().BusyFlag());
  EXPECT_TRUE(person_.messages().empty()) << person_.messages().front().text;
  // The map fits what the download left: the waypoints, and no track.
  const MapWindow& map = desktop_.view().map();
  EXPECT_EQ(map.data().waypoints.size(), static_cast<std::size_t>(kWaypoints));
  EXPECT_TRUE(map.data().tracks.empty());
  EXPECT_EQ(map.view().scale, map::FitAll(map.data(), map.width(), map.height()).scale);
}

// Closing the window while the track log arrives ends the program at once:
// the transfer is cancelled, the receiver told, and the port free again.
class CloseDuringTransferTest : public ReceiverTest {
 protected:
  Simulator& sim() override { return sim_; }
  // Starts a download of the track log and calls close once its records arrive;
  // then the port must be free for a second program within two seconds.
  void CloseWhileTheTrackArrives(const std::function<void()>& close);

  QTemporaryDir dir_;
  QString log_ = dir_.filePath(QStringLiteral("traffic.log"));
  Simulator sim_{{QStringLiteral("--model"), QStringLiteral("etrex"), QStringLiteral("--baud"),
                  QStringLiteral("9600"), QStringLiteral("--track"), QString::number(kTrackPoints),
                  QStringLiteral("--log"), log_}};
};

void CloseDuringTransferTest::CloseWhileTheTrackArrives(const std::function<void()>& close) {
  QTest::mouseClick(c().Button("Get_GpsInfo"), Qt::LeftButton);
  QTest::mouseClick(c().CheckBox("DownCheck", 2), Qt::LeftButton);
  model().SetCheck(&app::MainControls::AutoSave, app::CheckState::Checked);  // must not follow
  bool saveDialog = false;
  person_.OnFileDialog([&](QFileDialog&) { saveDialog = true; });
  QElapsedTimer sinceExit;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    const QString status = c().Label("StatusBar")->text();
    if (sinceExit.isValid() || !status.contains(QStringLiteral("TrackLog")) || !status.contains(QLatin1Char('[')))
      return;
    sinceExit.start();
    close();
  });
  watcher.start(50);
  QTest::mouseClick(c().Button("GpsDownLoad"), Qt::LeftButton);
  watcher.stop();
  ASSERT_TRUE(sinceExit.isValid());
  // A second program can open the port.
  platform::TermiosSerialPort second([this](int) { return sim_.link(); });
  second.SetPortNumber(2);
  EXPECT_TRUE(second.Open());
  EXPECT_LT(sinceExit.elapsed(), 2000);
  second.Close();
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(model().Closing());
  EXPECT_TRUE(person_.messages().empty());
  EXPECT_FALSE(saveDialog);
  // The last packet the receiver got is Cmnd_Abort_Transfer. A cancelled
  // transfer sends it without waiting for its ACK: give it a moment to arrive.
  const QString abort = QStringLiteral("10 0a 02 00 00 f4 10 03");
  QString lastFromHost;
  for (QElapsedTimer waited; !waited.isValid() || waited.elapsed() < 1000; QTest::qWait(10)) {
    if (!waited.isValid()) waited.start();
    QFile traffic(log_);
    ASSERT_TRUE(traffic.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(traffic.readAll()).split(QLatin1Char('\n')))
      if (line.contains(QStringLiteral("H>D"))) lastFromHost = line;
    if (lastFromHost.endsWith(abort)) break;
  }
  EXPECT_TRUE(lastFromHost.endsWith(abort)) << lastFromHost.toStdString();
}

TEST_F(CloseDuringTransferTest, ExitCancelsTheTransferAndFreesThePortWithinTwoSeconds) {
  CloseWhileTheTrackArrives([this] { QTest::mouseClick(c().Button("Exit"), Qt::LeftButton); });
}

// SIGTERM (and SIGINT, SIGHUP) take the same way out as the Exit button.
TEST_F(CloseDuringTransferTest, ATerminationSignalCancelsTheTransferAndFreesThePort) {
  int received = 0;
  SignalClose onSignal([&](int signal) {
    received = signal;
    CloseForSignal(desktop_);
  });
  CloseWhileTheTrackArrives([] { std::raise(SIGTERM); });
  EXPECT_EQ(received, SIGTERM);
}

// The receiver as it stands after the upload: one line per record it received.
class UploadTest : public ReceiverTest {
 protected:
  Simulator& sim() override { return sim_; }

  void ImportFixture() {
    person_.ChooseFile(TESS_FIXTURES "/gui/waypoints.tsl");
    QTest::mouseClick(c().Button("FileImport"), Qt::LeftButton);
    ASSERT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "3");
  }

  QTemporaryDir dir_;
  QString dump_ = dir_.filePath(QStringLiteral("uploaded.txt"));
  Simulator sim_{{QStringLiteral("--model"), QStringLiteral("etrex"), QStringLiteral("--waypoints"),
                  QString::number(kWaypoints), QStringLiteral("--dump"), dump_}};
};

TEST_F(UploadTest, UploadSendsTheCheckedKind) {
  ImportFixture();
  QTest::mouseClick(c().CheckBox("DoCheck", 0), Qt::LeftButton);
  QTest::mouseClick(c().Button("GpsUpLoad"), Qt::LeftButton);
  EXPECT_TRUE(c().Label("GpsInfo")->text().contains(QStringLiteral("(Pid:130)")));
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "3");
  EXPECT_EQ(c().TextBox("GpsDataNum", 0)->text().toStdString(), "3");  // counted again after the upload
  QFile uploaded(dump_);
  ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
  const QString lines = QString::fromUtf8(uploaded.readAll());
  EXPECT_EQ(lines.count(QStringLiteral("waypoint ")), 3) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("TOKYO"))) << lines.toStdString();
  EXPECT_TRUE(person_.messages().empty());
}

// The overwrite question of a download: No keeps the imported waypoints,
// Yes replaces them with the receiver's.
TEST_F(UploadTest, DownloadAsksBeforeOverwriting) {
  ImportFixture();
  QTest::mouseClick(c().Button("Get_GpsInfo"), Qt::LeftButton);
  QTest::mouseClick(c().CheckBox("DownCheck", 0), Qt::LeftButton);

  person_.Answer(QMessageBox::No);
  QTest::mouseClick(c().Button("GpsDownLoad"), Qt::LeftButton);
  ASSERT_EQ(person_.messages().size(), 1u);
  EXPECT_EQ(person_.messages()[0].text, "現在の内部データ(Waypoint)は上書きされます．よろしいですか？");
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toStdString(), "3");

  person_.Answer(QMessageBox::Yes);
  QTest::mouseClick(c().Button("GpsDownLoad"), Qt::LeftButton);
  EXPECT_EQ(person_.messages().size(), 2u);
  EXPECT_EQ(c().TextBox("GpsNum", 0)->text().toInt(), kWaypoints);
}

}  // namespace
}  // namespace tess::gui::testing
