// Identification over a real pseudo-terminal against the simulator of every
// model, and the ports it cannot use: one held elsewhere, one missing.
#include "garmin/identify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "identification.h"
#include "link_test_support.h"
#include "sim/framing.h"
#include "sim/simulator.h"
#include "support/wait_for.h"

namespace tess::garmin {
namespace {

using testing::Identification;
using testing::PortOn;

// Legend: model, product id, version, description, waypoint and route header
// types selected.
struct ModelCase {
  const char* model;
  int productId;
  float version;
  const char* description;
  const char* waypointType;
  const char* routeHeaderType;
};

TEST(IdentifyDevice, RecognisesEverySimulatedModel) {
  const ModelCase cases[] = {
      {"etrex", 130, 3.10f, "eTrex Software Version 3.10 ", "D108", "D202"},
      {"emap", 111, 2.70f, "eMap Software Version 2.70 ", "D108", "D202"},
      {"gps12", 77, 3.62f, "GPS 12 Software Version 3.62 ", "D103", "D201"},
      {"gps12xl", 96, 4.60f, "GPS 12XL Software Version 4.60 ", "D103", "D201"},
      {"gps48", 96, 3.00f, "GPS 48 Software Version 3.00 ", "D103", "D201"},
      {"gps2plus", 73, 2.06f, "GPS II+ Software Version 2.06 ", "D103", "D201"},
      {"gps12cx", 116, 2.00f, "GPS 12CX Software Version 2.00 ", "D107", "D201"},
      {"gps3", 72, 2.50f, "GPS III Software Version 2.50 ", "D104", "D201"},
      {"gps3plus", 119, 2.30f, "GPS III+ Software Version 2.30 ", "D104", "D201"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    sim::SimOptions options;
    options.model = c.model;
    sim::Simulator sim(options);
    ASSERT_TRUE(sim.Start()) << sim.Error();
    auto port = PortOn(sim.SlavePath());
    Identification id;
    DeviceInfo d = id.Run(port);
    EXPECT_EQ(d.ProductId, c.productId);
    EXPECT_FLOAT_EQ(d.SoftwareVersion, c.version);
    EXPECT_EQ(d.Description, c.description);
    EXPECT_EQ(LayoutName(id.selection.WaypointType), c.waypointType);
    EXPECT_EQ(LayoutName(id.selection.RouteHeaderType), c.routeHeaderType);
    EXPECT_EQ(id.selection.LinkProtocol, Protocol::L001);
    EXPECT_TRUE(id.messages.shown.empty());
    EXPECT_FALSE(port.IsOpen());
    // Product data and capability array were both ACKed: nothing waits.
    EXPECT_TRUE(support::WaitFor([&] { return !sim.With([](sim::Receiver& r) { return r.Busy(); }); },
                                 std::chrono::seconds(2)));
  }
}

// The id 141 replaces the 130 that the etrex model gives by itself. The two texts are joined by a
// single space, with none after the last.
TEST(IdentifyDevice, TakesTwoTextsAndAnOverriddenId) {
  sim::SimOptions options;
  options.model = "etrex";
  options.productId = 141;
  options.description = {"eTrex Summit", "Software Version 2.50"};
  sim::Simulator sim(options);
  ASSERT_TRUE(sim.Start());
  auto port = PortOn(sim.SlavePath());
  Identification id;
  DeviceInfo d = id.Run(port);
  EXPECT_EQ(d.ProductId, 141);
  EXPECT_EQ(d.Description, "eTrex Summit Software Version 2.50");
}

TEST(IdentifyDevice, LeavesNothingUnacknowledgedWithAStrictReceiver) {
  sim::SimOptions options;
  options.model = "etrex";
  options.strict = true;
  sim::Simulator sim(options);
  ASSERT_TRUE(sim.Start());
  auto port = PortOn(sim.SlavePath());
  Identification id;
  EXPECT_EQ(id.Run(port).ProductId, 130);
  // A strict receiver resends what waits for its ACK after a second: nothing
  // may be left waiting.
  EXPECT_TRUE(support::WaitFor([&] { return !sim.With([](sim::Receiver& r) { return r.Busy(); }); },
                                 std::chrono::seconds(2)));
  auto stats = sim.With([](sim::Receiver& r) { return r.Stats(); });
  EXPECT_EQ(stats.resends, 0);
  EXPECT_EQ(stats.abandoned, 0);
  EXPECT_FALSE(sim.With([](sim::Receiver& r) { return r.Busy(); }));
  // The next identification finds a quiet line.
  EXPECT_EQ(id.Run(port).ProductId, 130);
}

TEST(IdentifyDevice, ReportsAPortHeldElsewhereAndSendsNothing) {
  sim::Simulator sim(sim::SimOptions{});
  ASSERT_TRUE(sim.Start());
  auto holder = PortOn(sim.SlavePath());
  ASSERT_TRUE(OpenPort(holder, 1));
  auto port = PortOn(sim.SlavePath());
  Identification id;
  id.selection.WaypointType = Layout::D103;
  DeviceInfo d = id.Run(port);
  EXPECT_EQ(d.ProductId, 0);
  EXPECT_EQ(d.SoftwareVersion, 0.0f);
  EXPECT_EQ(d.Description, "");
  EXPECT_EQ(id.messages.shown, std::vector<std::string>{"Serial Port [ 2 ] は既に使われています"});
  EXPECT_EQ(id.selection.WaypointType, Layout::D103);
  // Once the other holder lets go, the port is ours; the receiver's first
  // frame from us is the product request of this second try.
  ClosePort(holder);
  EXPECT_EQ(id.Run(port).ProductId, 130);
  const auto frames = sim.With([](sim::Receiver& r) { return r.HostFrames(); });
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), sim::EncodeFrame({kPidProductRequest, {0, 0}}));
  EXPECT_EQ(std::count(frames.begin(), frames.end(), frames.front()), 1);
}

// Here the message names the device path as well as the port number, unlike the one for a port in
// use, since a wrong path is a likely cause.
TEST(IdentifyDevice, ReportsAMissingDeviceByName) {
  auto port = PortOn("/nonexistent/tty");
  Identification id;
  EXPECT_EQ(id.Run(port).ProductId, 0);
  EXPECT_EQ(id.messages.shown,
            std::vector<std::string>{"Serial Port [ 2 ] (/nonexistent/tty) がありません．"
                                     "受信機のケーブルの接続と装置の名前を確かめてください．"});
}

}  // namespace
}  // namespace tess::garmin
