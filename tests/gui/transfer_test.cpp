// A download from the simulated receiver, started and cancelled with the
// window's buttons while it runs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "desktop_fixture.h"
#include "gui/wrap_button.h"
#include "simulator.h"

namespace tess::gui::testing {
namespace {

constexpr int kWaypoints = 20;
constexpr int kTrackPoints = 1500;

class TransferTest : public DesktopTest {
 protected:
  void SetUp() override {
    // Paced as a real line at 9600 bit/s, so the track takes long enough to be
    // cancelled in the middle.
    ASSERT_TRUE(sim_.ok()) << sim_.output();
    qputenv("TESSALORAN_COM2", QByteArray::fromStdString(sim_.link()));
    DesktopTest::SetUp();
  }
  void TearDown() override { qunsetenv("TESSALORAN_COM2"); }

  Simulator sim_{{QStringLiteral("--model"), QStringLiteral("etrex"), QStringLiteral("--baud"),
                  QStringLiteral("9600"), QStringLiteral("--waypoints"), QString::number(kWaypoints),
                  QStringLiteral("--track"), QString::number(kTrackPoints)}};
};

TEST_F(TransferTest, DownloadRunsFromTheButtonsAndCancelStopsIt) {
  QTest::mouseClick(c().Get_GpsInfo, Qt::LeftButton);
  const QString device = c().GpsInfo->text();
  EXPECT_TRUE(device.contains(QStringLiteral("(Pid:130)"))) << device.toStdString();
  EXPECT_EQ(c().GpsDataNum[0]->text().toInt(), kWaypoints);
  EXPECT_GE(c().GpsDataNum[2]->text().toInt(), kTrackPoints);
  EXPECT_FALSE(c().Cancel->isEnabled());

  QTest::mouseClick(c().DownCheck[0], Qt::LeftButton);
  QTest::mouseClick(c().DownCheck[2], Qt::LeftButton);

  // While the track log arrives: a click on 情報取得 finds the window busy,
  // then Cancel breaks the transfer off.
  bool sawTrackProgress = false;
  bool cancelWasEnabled = false;
  bool busyDuringTransfer = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    const QString status = c().StatusBar->text();
    // The progress of the track log: "DownLoading : TrackLog [done/total]...".
    if (sawTrackProgress || !status.contains(QStringLiteral("TrackLog")) || !status.contains(QLatin1Char('[')))
      return;
    sawTrackProgress = true;
    busyDuringTransfer = model().BusyFlag();
    QTest::mouseClick(c().Get_GpsInfo, Qt::LeftButton);  // must return at once
    cancelWasEnabled = c().Cancel->isEnabled();
    QTest::mouseClick(c().Cancel, Qt::LeftButton);
  });
  watcher.start(50);
  QTest::mouseClick(c().GpsDownLoad, Qt::LeftButton);
  watcher.stop();

  EXPECT_TRUE(sawTrackProgress);
  EXPECT_TRUE(busyDuringTransfer);
  EXPECT_TRUE(cancelWasEnabled);
  EXPECT_EQ(c().GpsNum[0]->text().toInt(), kWaypoints);
  EXPECT_EQ(c().GpsNum[2]->text().toStdString(), "-");  // broken off: the kind is emptied
  EXPECT_FALSE(model().InternalDataPresent(2));
  EXPECT_EQ(c().GpsInfo->text(), device);
  EXPECT_EQ(c().StatusBar->text().toStdString(), "Status");
  EXPECT_FALSE(c().Cancel->isEnabled());
  EXPECT_FALSE(model().BusyFlag());
  EXPECT_TRUE(person_.messages().empty()) << person_.messages().front().text;
}

}  // namespace
}  // namespace tess::gui::testing
