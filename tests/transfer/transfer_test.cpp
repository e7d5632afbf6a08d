// The six drivers against the simulated receiver of every record layout, both
// ways, over a real pseudo-terminal.
#include <gtest/gtest.h>

#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::Device;
using testing::Host;
using testing::kAllKinds;
using testing::Holding;
using testing::kPort;
using testing::Model;

// Legend: model, and the layouts it stands for.
struct ModelCase {
  const char* model;
  const char* layouts;
};

class EveryLayout : public ::testing::TestWithParam<ModelCase> {};

TEST_P(EveryLayout, DownloadsWhatTheReceiverHoldsAndUploadsItBack) {
  Device source(Model(GetParam().model), Holding(7, 2, 3, 23, 10));  // segments of 10, 10 and 3
  ASSERT_TRUE(source.started);
  Host host(source.sim.SlavePath(), source.side.Selection());
  TransferContext t = host.Context();

  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 7);
  const RouteIndex routes = DownloadRoutes(t, kPort, false);
  EXPECT_EQ(routes.RouteCount, 2);
  EXPECT_EQ(routes.PointCount[1], 3);
  const TrackIndex track = DownloadTracks(t, kPort, false);
  EXPECT_EQ(track.SegmentCount, 3);
  EXPECT_EQ(track.SegmentPoints[3], 3);
  EXPECT_EQ(track.SegmentStart[2], 11);
  EXPECT_FALSE(host.link.AbortFlag);
  EXPECT_FALSE(host.port.IsOpen());
  EXPECT_TRUE(host.hooks.messages.empty());
  const std::vector<std::string> served = source.Dump(kAllKinds);
  EXPECT_EQ(sim::DumpLines(*host.data, host.selection, kAllKinds), served) << GetParam().layouts;
  // The downloads made the upload counts.
  EXPECT_EQ(host.data->WaypointUploadCount, 7);
  EXPECT_EQ(host.data->RouteUploadIndex.RouteCount, 2);
  EXPECT_EQ(host.data->TrackUploadIndex.SegmentCount, 3);

  Device target(Model(GetParam().model));
  ASSERT_TRUE(target.started);
  Host uploader(target.sim.SlavePath(), source.side.Selection());
  std::swap(uploader.data, host.data);
  TransferContext u = uploader.Context();
  EXPECT_EQ(UploadWaypoints(u, kPort), 7);
  EXPECT_EQ(UploadRoutes(u, kPort).RouteCount, 2);
  EXPECT_EQ(UploadTracks(u, kPort).SegmentCount, 3);
  EXPECT_FALSE(uploader.port.IsOpen());
  EXPECT_EQ(target.Dump(kAllKinds), served) << GetParam().layouts;
  EXPECT_EQ(target.sim.With([&](sim::Receiver&) { return target.side.Stats().completed; }), 3);
}

INSTANTIATE_TEST_SUITE_P(Models, EveryLayout,
                         ::testing::Values(ModelCase{"etrex", "D108 A201 D202 D210 A301 D301 D310"},
                                           ModelCase{"gps12", "D103 A200 D201 A300 D300"},
                                           ModelCase{"gps12cx", "D107 A200 D201 A300 D300"},
                                           ModelCase{"gps3", "D104 A200 D201 A300 D300"}),
                         [](const auto& param) { return std::string(param.param.model); });

TEST(CountOnly, AsksAndAbortsLeavingInternalDataAlone) {
  Device device(Model("etrex"), Holding(25, 2, 3, 12));
  ASSERT_TRUE(device.started);
  Host host(device.sim.SlavePath(), device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, true), 25);
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_EQ(sent.size(), 2u);  // Cmnd_Transfer_Wpt, then Cmnd_Abort_Transfer
  EXPECT_EQ(sent[0].pid, 10);
  EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{7, 0}));
  EXPECT_EQ(sent[1].payload, (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(host.data->WaypointCount, 0);
  EXPECT_EQ(host.data->wptD108[1].ident, "");
  // Routes: 2 headers, 6 points, 4 links; track: 1 header and 12 points.
  EXPECT_EQ(DownloadRoutes(t, kPort, true).RecordCount, 12);
  EXPECT_EQ(DownloadTracks(t, kPort, true).RecordCount, 13);
  EXPECT_EQ(host.data->RouteIndex.RouteCount, 0);
  EXPECT_EQ(host.hooks.yields, 0);
  EXPECT_FALSE(host.port.IsOpen());
}

TEST(Download, ReceiverWithNothingAnnouncesZero) {
  Device device(Model("gps12"));
  ASSERT_TRUE(device.started);
  Host host(device.sim.SlavePath(), device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 0);
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].payload, (std::vector<std::uint8_t>{0, 0}));  // Cmnd_Abort_Transfer
}

TEST(Download, ShowsProgressYieldsPerRecordAndEndsWithAbort) {
  Device device(Model("etrex"), Holding(4));
  ASSERT_TRUE(device.started);
  Host host(device.sim.SlavePath(), device.side.Selection());
  host.hooks.caption = "DownLoading : Waypoint";
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 4);
  EXPECT_EQ(host.hooks.yields, 4);
  ASSERT_GE(host.hooks.captions.size(), 5u);
  EXPECT_EQ(host.hooks.captions[0].rfind("DownLoading : Waypoint [1/4] Remaining ", 0), 0u) << host.hooks.captions[0];
  EXPECT_EQ(host.hooks.caption, "DownLoading : Waypoint");
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().pid, 10);
  EXPECT_EQ(sent.back().payload, (std::vector<std::uint8_t>{0, 0}));
}

}  // namespace
}  // namespace tess::garmin
