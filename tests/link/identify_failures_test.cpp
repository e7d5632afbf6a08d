// Identification on a scripted line that does not answer as a receiver in
// Garmin mode would: silence, product data without an ACK, NMEA sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "identification.h"
#include "sim/framing.h"
#include "sim/nmea.h"

namespace tess::garmin {
namespace {

using testing::Bytes;

// An identification timed by a port whose far end is a script.
struct Scripted : testing::Identification {
  Scripted() : start(port.Seconds()) {
    script.Begin(start);
    link.Clock = &port;
  }
  DeviceInfo Run() { return Identification::Run(port); }
  support::Script script;
  support::ScriptedPort port{script};
  double start;  // the port's clock at the script's time 0
};

TEST(IdentifyDevice, WithoutAnAnswerSaysTheReceiverIsOffAndSelectsTheDefaults) {
  Scripted id;  // nobody answers
  DeviceInfo d = id.Run();
  EXPECT_EQ(d.ProductId, kNoAnswerProductId);
  EXPECT_EQ(d.SoftwareVersion, -1.0f);
  EXPECT_EQ(d.Description, "電源が入っていないか，接続されていません．");
  EXPECT_EQ(id.selection.WaypointType, Layout::D104);
  EXPECT_EQ(id.selection.RouteProtocol, Protocol::A200);
  EXPECT_TRUE(id.messages.shown.empty());
  EXPECT_FALSE(id.port.IsOpen());
}

TEST(IdentifyDevice, AnAnswerWithoutAckGivesAnEmptyDeviceInfo) {
  Scripted id;
  // Product data straight away, no ACK: id 77, version 3.62, "GPS 12 "
  const Bytes product = {0x4D, 0x00, 0x6A, 0x01, 'G', 'P', 'S', ' ', '1', '2', ' ', 0};
  id.script.AwaitFrame().Deliver(sim::EncodeFrame({0xFF, product}));
  id.selection.WaypointType = Layout::D108;
  DeviceInfo d = id.Run();
  EXPECT_EQ(d.ProductId, 0);
  EXPECT_EQ(d.Description, "");
  EXPECT_EQ(id.selection.WaypointType, Layout::D108);
  EXPECT_TRUE(id.messages.shown.empty());
}

TEST(IdentifyDevice, TellsThatAReceiverInNmeaModeMustBeSetToGarmin) {
  Scripted id;
  // Sentences every second, never a pause of 1.5 s.
  const std::string sentences = sim::NmeaSentences({});
  id.script.After(0.5);
  for (int second = 0; second < 10; ++second) id.script.Deliver(Bytes(sentences.begin(), sentences.end())).After(1.0);
  id.selection.WaypointType = Layout::D108;
  DeviceInfo d = id.Run();
  EXPECT_LT(id.port.Seconds() - id.start, 2.5);  // the next second's sentences tell it
  EXPECT_EQ(d.ProductId, 0);
  EXPECT_TRUE(d.NmeaMode);
  EXPECT_EQ(d.Description, "GPSがNMEAモードになっています．GPSのインターフェース設定をGARMINにしてください．");
  EXPECT_EQ(id.messages.shown, std::vector<std::string>{d.Description});
  EXPECT_FALSE(id.port.IsOpen());
}

}  // namespace
}  // namespace tess::garmin
