// The six drivers against the simulated receiver of every record layout, both
// ways, on the in-memory line and its virtual clock.
#include <gtest/gtest.h>

#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::VirtualDevice;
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
  VirtualDevice source(Model(GetParam().model), Holding(7, 2, 3, 23, 10));  // segments of 10, 10 and 3
  Host host(source, source.side.Selection());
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

  VirtualDevice target(Model(GetParam().model));
  Host uploader(target, source.side.Selection());
  std::swap(uploader.data, host.data);
  TransferContext u = uploader.Context();
  EXPECT_EQ(UploadWaypoints(u, kPort), 7);
  EXPECT_EQ(UploadRoutes(u, kPort).RouteCount, 2);
  EXPECT_EQ(UploadTracks(u, kPort).SegmentCount, 3);
  EXPECT_FALSE(uploader.port.IsOpen());
  EXPECT_EQ(target.Dump(kAllKinds), served) << GetParam().layouts;
  EXPECT_EQ(target.side.Stats().completed, 3);
}

INSTANTIATE_TEST_SUITE_P(Models, EveryLayout,
                         ::testing::Values(ModelCase{"etrex", "D108 A201 D202 D210 A301 D301 D310"},
                                           ModelCase{"gps12", "D103 A200 D201 A300 D300"},
                                           ModelCase{"gps12cx", "D107 A200 D201 A300 D300"},
                                           ModelCase{"gps3", "D104 A200 D201 A300 D300"}),
                         [](const auto& param) { return std::string(param.param.model); });

TEST(TrackFlags, LogsWithoutFlagsOrWrappedKeepEveryPointBothWays) {
  // Legend: model, which points carry new_trk, the segments the host keeps
  // (headers part an A301 log whatever the flags).
  struct Case {
    const char* model;
    sim::TrackFlags flags;
    std::int32_t segments;
  };
  const Case cases[] = {
      {"gps12", sim::TrackFlags::None, 1},
      {"gps12", sim::TrackFlags::Wrapped, 3},
      {"etrex", sim::TrackFlags::None, 3},
      {"etrex", sim::TrackFlags::Wrapped, 3},
  };
  constexpr sim::DumpKinds kTrack{false, false, true};
  for (const Case& c : cases) {
    sim::DataOptions holding = Holding(0, 0, 0, 23, 10);
    holding.trackFlags = c.flags;
    VirtualDevice source(Model(c.model), holding);
    Host host(source, source.side.Selection());
    TransferContext t = host.Context();
    const TrackIndex track = DownloadTracks(t, kPort, false);
    EXPECT_EQ(track.SegmentCount, c.segments) << c.model;
    const std::vector<std::string> served = source.Dump(kTrack);
    ASSERT_EQ(served.size(), c.segments == 1 ? 23u : 23u + (c.model == std::string("etrex") ? 3u : 0u));
    EXPECT_EQ(sim::DumpLines(*host.data, host.selection, kTrack), served) << c.model;

    VirtualDevice target(Model(c.model));
    Host uploader(target, source.side.Selection());
    std::swap(uploader.data, host.data);
    TransferContext u = uploader.Context();
    EXPECT_EQ(UploadTracks(u, kPort).SegmentCount, c.segments) << c.model;
    EXPECT_EQ(target.Dump(kTrack), served) << c.model;
  }
}

TEST(CountOnly, AsksAndAbortsLeavingInternalDataAlone) {
  VirtualDevice device(Model("etrex"), Holding(25, 2, 3, 12));
  Host host(device, device.side.Selection());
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
  VirtualDevice device(Model("gps12"));
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 0);
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].payload, (std::vector<std::uint8_t>{0, 0}));  // Cmnd_Abort_Transfer
}

TEST(Download, ShowsProgressYieldsPerRecordAndEndsWithAbort) {
  VirtualDevice device(Model("etrex"), Holding(4));
  Host host(device, device.side.Selection());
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

TEST(Download, EstimateCountsFromTheFirstRecordOn) {
  // Every answer comes after 750 ms of think time, so each exchange takes at
  // least that. After the first of three records the estimate is
  // floor(2 x the one exchange since the first record came): 1 or 2 s below
  // the 1.5 s of silence. Counting the exchange that fetched the first record
  // as well would give 3 s or more.
  VirtualDevice device(Model("etrex", &sim::SimOptions::latencyMs, 750), Holding(3));
  Host host(device, device.side.Selection());
  host.hooks.caption = "DownLoading : Waypoint";
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 3);
  ASSERT_FALSE(host.hooks.captions.empty());
  const std::string first = host.hooks.captions[0];
  const std::string prefix = "DownLoading : Waypoint [1/3] Remaining 00:0";
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
  const int seconds = std::stoi(first.substr(prefix.size()));
  EXPECT_GE(seconds, 1) << first;
  EXPECT_LE(seconds, 2) << first;
}

TEST(Closing, SilenceAtTheClosingExchangeLeavesAbortFlagClear) {
  // Legend: what runs, how many host packets the receiver still answers (the
  // closing Cmnd_Abort_Transfer or Pid_Xfer_Cmplt is the one after them), and
  // the result. The outcome is decided before the closing exchange; a flag left
  // set would stop the window's next transfer before it began.
  struct Row {
    const char* legend;
    int answered;
    std::int32_t (*run)(TransferContext&);
    std::int32_t expected;
  };
  const Row rows[] = {
      {"download: command, ACK of Records, three ACKs", 5,
       [](TransferContext& c) { return DownloadWaypoints(c, kPort, false); }, 3},
      {"count only: the command", 1, [](TransferContext& c) { return DownloadWaypoints(c, kPort, true); }, 3},
  };
  // (An upload whose Pid_Xfer_Cmplt goes unanswered has failed: see UploadFailures.)
  for (const Row& row : rows) {
    VirtualDevice device(Model("etrex", &sim::SimOptions::silentAfter, row.answered), Holding(3));
    Host host(device, device.side.Selection());
    sim::GenerateData(*host.data, host.selection, Holding(3));
    TransferContext t = host.Context();
    EXPECT_EQ(row.run(t), row.expected) << row.legend;
    EXPECT_FALSE(host.link.AbortFlag) << row.legend;
    EXPECT_FALSE(host.port.IsOpen()) << row.legend;
    EXPECT_EQ(device.HostPackets().size(), static_cast<std::size_t>(row.answered + 1)) << row.legend;
  }
}

}  // namespace
}  // namespace tess::garmin
