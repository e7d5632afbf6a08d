// Transfers on a line or a receiver that misbehaves: corrupted bytes, a
// receiver switched off mid-transfer, Cancel, an early end, nothing to send,
// more records than InternalData holds - and the record counts on the wire.
// On the in-memory line: its silences pass on the virtual clock.
#include <gtest/gtest.h>

#include "garmin/route_records.h"
#include "garmin/waypoint_records.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::VirtualDevice;
using testing::Host;
using testing::kAllKinds;
using testing::Holding;
using testing::kPort;
using testing::Model;

std::vector<std::uint8_t> Le16(int v) {
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

TEST(Faults, CorruptedBytesAreNakedAndTheDataArrivesIntact) {
  VirtualDevice device(Model("etrex", &sim::SimOptions::corruptEvery, 3), Holding(12, 0, 0, 20));
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 12);
  EXPECT_EQ(DownloadTracks(t, kPort, false).SegmentCount, 1);
  EXPECT_EQ(sim::DumpLines(*host.data, host.selection, {true, false, true}), device.Dump({true, false, true}));
  EXPECT_GT(device.receiver.Stats().naksReceived, 5);
}

TEST(Faults, ReceiverSilentFromRecordNGivesMinus9WithAbortFlagAndPortClosed) {
  // Packets the host sends: the command, the ACK of Records, then one ACK per
  // waypoint; the receiver stops answering after the sixth.
  VirtualDevice device(Model("etrex", &sim::SimOptions::silentAfter, 6), Holding(10));
  Host host(device, device.side.Selection());
  host.hooks.caption = "DownLoading : Waypoint";
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), kReceiverSilent);
  EXPECT_TRUE(host.link.AbortFlag);
  EXPECT_FALSE(host.port.IsOpen());
  EXPECT_EQ(host.hooks.caption, "DownLoading : Waypoint");
  EXPECT_EQ(host.data->WaypointUploadCount, 0);  // only a completed download sets it

  // The same receiver during an upload.
  VirtualDevice target(Model("gps12", &sim::SimOptions::silentAfter, 3));
  Host uploader(target, target.side.Selection());
  sim::GenerateData(*uploader.data, uploader.selection, Holding(6));
  TransferContext u = uploader.Context();
  EXPECT_EQ(UploadWaypoints(u, kPort), kReceiverSilent);
  EXPECT_TRUE(uploader.link.AbortFlag);
  EXPECT_FALSE(uploader.port.IsOpen());
}

TEST(Faults, DroppedPacketIsSilenceUnlessTheReceiverSendsItAgain) {
  // Legend: strict (the receiver resends a packet left without ACK after 1 s,
  // inside the host's 1.5 s), the result expected.
  for (const auto& [strict, expected] : {std::pair{false, kReceiverSilent}, std::pair{true, 6}}) {
    sim::SimOptions options = Model("etrex", &sim::SimOptions::dropPacket, 6);  // the fourth waypoint
    options.strict = strict;
    VirtualDevice device(options, Holding(6));
    Host host(device, device.side.Selection());
    TransferContext t = host.Context();
    EXPECT_EQ(DownloadWaypoints(t, kPort, false), expected) << strict;
    EXPECT_FALSE(host.port.IsOpen());
    if (strict) {
      EXPECT_EQ(sim::DumpLines(*host.data, host.selection, {true, false, false}), device.Dump({true, false, false}));
    }
  }
}

TEST(Faults, ANoisyLineOrAReceiverInNmeaModeEndsWholeOrReported) {
  // Legend: the receiver's line: seeded noise both ways (a flipped bit, a
  // lost or an inserted byte), or NMEA sentences and no Garmin packets at
  // all. Each kind goes down and back up: it arrives intact, or the result
  // or a message says it did not - never a short or altered set reported as
  // done. In NMEA mode nothing comes whole.
  struct Line {
    const char* legend;
    double noise;
    bool nmea;
  };
  const Line lines[] = {{"noise 0.001", 0.001, false}, {"noise 0.003", 0.003, false}, {"nmea", 0.0, true}};
  struct Kind {
    const char* name;
    sim::DumpKinds kinds;
    std::int32_t (*down)(TransferContext&);
    std::int32_t (*up)(TransferContext&);
  };
  const Kind kinds[] = {
      {"waypoints", {true, false, false}, [](TransferContext& c) { return DownloadWaypoints(c, kPort, false); },
       [](TransferContext& c) { return UploadWaypoints(c, kPort); }},
      {"routes", {false, true, false}, [](TransferContext& c) { return DownloadRoutes(c, kPort, false).RouteCount; },
       [](TransferContext& c) { return UploadRoutes(c, kPort).RouteCount; }},
      {"track", {false, false, true}, [](TransferContext& c) { return DownloadTracks(c, kPort, false).SegmentCount; },
       [](TransferContext& c) { return UploadTracks(c, kPort).SegmentCount; }},
  };
  int whole = 0;
  for (const Line& line : lines) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      sim::SimOptions options = Model(seed % 2 == 0 ? "etrex" : "gps12");
      options.noise = line.noise;
      options.seed = seed;
      options.nmea = line.nmea;
      VirtualDevice source(options, Holding(12, 2, 5, 30, 12));
      Host host(source, source.side.Selection());
      VirtualDevice target(options);
      Host uploader(target, source.side.Selection());
      TransferContext down = host.Context();
      TransferContext up = uploader.Context();
      for (const Kind& k : kinds) {
        const std::string legend = std::string(line.legend) + " seed " + std::to_string(seed) + " " + k.name;
        auto told = [&] { return host.hooks.messages.size() + uploader.hooks.messages.size(); };
        const std::size_t before = told();
        if (k.down(down) < 0 || told() > before) continue;
        EXPECT_EQ(sim::DumpLines(*host.data, host.selection, k.kinds), source.Dump(k.kinds)) << legend;
        *uploader.data = *host.data;
        if (k.up(up) < 0 || told() > before) continue;
        EXPECT_EQ(target.Dump(k.kinds), source.Dump(k.kinds)) << legend;
        whole += !line.nmea;
        EXPECT_FALSE(line.nmea) << legend;
      }
    }
  }
  EXPECT_GT(whole, 0);  // the noise leaves some transfers whole
}

TEST(Faults, CancelGivesMinus1AndTheSavedCaptionBack) {
  VirtualDevice device(Model("etrex"), Holding(10, 3, 4, 30));
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  struct Run {
    const char* legend;
    std::int32_t (*driver)(TransferContext&);
  };
  const Run runs[] = {
      {"waypoints", [](TransferContext& c) { return DownloadWaypoints(c, kPort, false); }},
      {"routes", [](TransferContext& c) { return DownloadRoutes(c, kPort, false).RouteCount; }},
      {"track", [](TransferContext& c) { return DownloadTracks(c, kPort, false).SegmentCount; }},
  };
  for (const Run& run : runs) {
    host.link.AbortFlag = false;
    host.hooks.yields = 0;
    host.hooks.cancelAtYield = 3;
    host.hooks.caption = std::string("DownLoading : ") + run.legend;
    EXPECT_EQ(run.driver(t), kTransferCancelled) << run.legend;
    EXPECT_EQ(host.hooks.yields, 3) << run.legend;
    EXPECT_EQ(host.hooks.caption, std::string("DownLoading : ") + run.legend);
    EXPECT_FALSE(host.port.IsOpen());
  }
  // The receiver was told every time, and is ready for the next transfer.
  host.link.AbortFlag = false;
  host.hooks.cancelAtYield = 0;
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 10);
}

TEST(Faults, CancelledUploadEndsWithAbortNotXferCmplt) {
  VirtualDevice device(Model("etrex"));
  Host host(device, device.side.Selection());
  sim::GenerateData(*host.data, host.selection, Holding(8));
  host.hooks.cancelAtYield = 4;
  TransferContext t = host.Context();
  EXPECT_EQ(UploadWaypoints(t, kPort), kTransferCancelled);
  // The abort is only sent, not waited for; in memory it is in at once.
  const std::vector<sim::Packet> sent = device.HostPackets();
  ASSERT_EQ(sent.size(), 5u);  // Records, three waypoints, Cmnd_Abort_Transfer
  EXPECT_EQ(sent[3].pid, 35);
  EXPECT_EQ(sent[4].pid, 10);
  EXPECT_EQ(sent[4].payload, Le16(0));
  EXPECT_EQ(device.side.Stats().aborted, 1);
}

TEST(Faults, EarlyXferCmpltShowsTheDataLossMessage) {
  VirtualDevice device(Model("etrex"), Holding(5));
  // This receiver announces five waypoints and ends after three.
  device.receiver.HandleCommand(sim::kCmndTransferWpt, [&](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(5)});
    for (int i = 1; i <= 3; ++i) {
      rr.Send({sim::kPidWptData, BytesOf(EncodeWaypoint(*device.data, device.side.Selection(), i))});
    }
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferWpt)});
  });
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 3);
  ASSERT_EQ(host.hooks.messages.size(), 1u);
  EXPECT_EQ(host.hooks.messages[0], kDataLossMessage);
  EXPECT_FALSE(host.port.IsOpen());
  EXPECT_EQ(host.data->wptD108[3].ident, device.data->wptD108[3].ident);
}

TEST(Faults, UnexpectedPacketIsAcknowledgedAndCountedOnlyByTheTrackDownload) {
  // Both receivers announce three records and slip a date packet (14) in
  // after the first one. The waypoint download passes over it and takes all
  // three waypoints; the track download counts it as a record and so ends
  // after the second point. Either way the host ACKs it, so the receiver moves on.
  VirtualDevice device(Model("gps12"), Holding(3, 0, 0, 3));
  device.receiver.HandleCommand(sim::kCmndTransferWpt, [&](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(3)});
    for (int i = 1; i <= 3; ++i) {
      rr.Send({sim::kPidWptData, BytesOf(EncodeWaypoint(*device.data, device.side.Selection(), i))});
      if (i == 1) rr.Send({14, std::vector<std::uint8_t>(8, 0)});
    }
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferWpt)});
  });
  device.receiver.HandleCommand(sim::kCmndTransferTrk, [](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(3)});
    std::vector<std::uint8_t> point(13, 0);
    point[12] = 0xFF;  // new_trk
    rr.Send({sim::kPidTrkData, point});
    rr.Send({14, std::vector<std::uint8_t>(8, 0)});
    point[12] = 0;
    for (int i = 0; i < 2; ++i) rr.Send({sim::kPidTrkData, point});
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferTrk)});
  });
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, false), 3);
  EXPECT_EQ(host.data->wptD103[3].ident, device.data->wptD103[3].ident);
  const TrackIndex track = DownloadTracks(t, kPort, false);
  EXPECT_EQ(track.SegmentCount, 1);
  EXPECT_EQ(track.SegmentPoints[1], 2);
  EXPECT_EQ(track.RecordCount, 3);
  EXPECT_TRUE(host.hooks.messages.empty());
  std::size_t ackedDates = 0;
  for (const sim::Packet& p : device.HostPackets()) ackedDates += p.pid == sim::kPidAck && p.payload == Le16(14);
  EXPECT_EQ(ackedDates, 2u);
}

TEST(Faults, UploadsWithNothingToSendSendNothing) {
  VirtualDevice device(Model("etrex"));
  Host host(device, device.side.Selection());
  // A track log with points but no point that opens a segment counts no segment.
  host.data->TrackUploadIndex.SegmentPoints[0] = 5;
  TransferContext t = host.Context();
  EXPECT_EQ(UploadWaypoints(t, kPort), 0);
  EXPECT_EQ(UploadRoutes(t, kPort).RouteCount, 0);
  EXPECT_EQ(UploadTracks(t, kPort).SegmentCount, 0);
  EXPECT_TRUE(device.HostPackets().empty());
}

// Upload counts on the wire. Legend: model, what the host holds, the count
// that Pid_Records must announce, and the packet ids that follow.
TEST(RecordCounts, RouteAndTrackUploadsAnnounceWhatTheySend) {
  {
    VirtualDevice device(Model("etrex"));
    Host host(device, device.side.Selection());
    host.data->RouteUploadIndex.RouteCount = 2;  // routes of 3 and 4 points
    host.data->RouteUploadIndex.PointCount[1] = 3;
    host.data->RouteUploadIndex.PointCount[2] = 4;
    TransferContext t = host.Context();
    EXPECT_EQ(UploadRoutes(t, kPort).RouteCount, 2);
    const std::vector<sim::Packet> sent = device.HostPackets();
    ASSERT_GE(sent.size(), 8u);
    EXPECT_EQ(sent[0].pid, 27);
    EXPECT_EQ(sent[0].payload, Le16(2 * 7 + 2));
    const std::uint8_t firstRoute[] = {29, 30, 98, 30, 98, 30, 98};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(sent[1 + i].pid, firstRoute[i]) << i;
    EXPECT_EQ(sent.size(), 1u + 16u + 1u);
    EXPECT_EQ(sent.back().pid, 12);  // Pid_Xfer_Cmplt with Cmnd_Transfer_Rte
    EXPECT_EQ(sent.back().payload, Le16(4));
  }
  // Track segments of 10 and 5 points: 17 records under A301, 15 under A300.
  for (const auto& [model, announced] : {std::pair{"etrex", 17}, std::pair{"gps12", 15}}) {
    VirtualDevice device(Model(model));
    Host host(device, device.side.Selection());
    TrackIndex& ti = host.data->TrackUploadIndex;
    ti.SegmentCount = 2;
    ti.SegmentStart[1] = 1;
    ti.SegmentPoints[1] = 10;
    ti.SegmentStart[2] = 11;
    ti.SegmentPoints[2] = 5;
    TransferContext t = host.Context();
    EXPECT_EQ(UploadTracks(t, kPort).SegmentCount, 2) << model;
    const std::vector<sim::Packet> sent = device.HostPackets();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].payload, Le16(announced)) << model;
    EXPECT_EQ(static_cast<int>(sent.size()), 1 + announced + 1) << model;
    EXPECT_EQ(host.hooks.yields, 2) << model;  // once per segment
  }
}

TEST(Capacity, RecordsBeyondTheTablesAreDroppedCountedAndToldOnce) {
  VirtualDevice device(Model("etrex"), Holding(1));
  // A receiver with 2003 waypoints, and a route of 101 points.
  device.receiver.HandleCommand(sim::kCmndTransferWpt, [&](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(2003)});
    const auto wpt = BytesOf(EncodeWaypoint(*device.data, device.side.Selection(), 1));
    for (int i = 1; i <= 2003; ++i) rr.Send({sim::kPidWptData, wpt});
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferWpt)});
  });
  device.receiver.HandleCommand(sim::kCmndTransferRte, [&](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(1 + 101)});
    rr.Send({sim::kPidRteHdr, {0x52, 0x00}});
    const auto wpt = BytesOf(EncodeWaypoint(*device.data, device.side.Selection(), 1));
    for (int i = 1; i <= 101; ++i) rr.Send({sim::kPidRteWptData, wpt});
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferRte)});
  });
  Host host(device, device.side.Selection());
  host.data->wptD108[RouteSlot(2, 0)].ident = "NEXT";
  host.data->wptD108[RouteSlot(2, 1)].ident = "NEXT";
  TransferContext t = host.Context();

  EXPECT_EQ(DownloadWaypoints(t, kPort, false), kMaxWaypoints);
  ASSERT_EQ(host.hooks.messages.size(), 1u);
  EXPECT_EQ(host.hooks.messages[0], CapacityMessage("Waypoint", 4));
  EXPECT_EQ(host.hooks.caption, "Status " + CapacityStatus(4));
  EXPECT_EQ(host.data->wptD108[RouteSlot(0, 0)].ident, "");  // slot 2000 untouched

  host.hooks.messages.clear();
  const RouteIndex routes = DownloadRoutes(t, kPort, false);
  EXPECT_EQ(routes.RouteCount, 1);
  EXPECT_EQ(routes.PointCount[1], kMaxRoutePoints);
  ASSERT_EQ(host.hooks.messages.size(), 1u);
  EXPECT_EQ(host.hooks.messages[0], CapacityMessage("Route", 2));
  EXPECT_EQ(host.data->wptD108[RouteSlot(2, 0)].ident, "NEXT");
  EXPECT_EQ(host.data->wptD108[RouteSlot(2, 1)].ident, "NEXT");
}

TEST(Capacity, SegmentsBeyondTheTableAreDroppedWithTheirPoints) {
  VirtualDevice device(Model("gps12"), Holding(0, 0, 0, 1));
  // A track log of 1538 segments of one point each, then one more point.
  device.receiver.HandleCommand(sim::kCmndTransferTrk, [](sim::Receiver& rr, std::uint16_t) {
    rr.Send({sim::kPidRecords, Le16(1539)});
    std::vector<std::uint8_t> point(13, 0);
    point[12] = 0xFF;  // new_trk
    for (int i = 1; i <= 1538; ++i) rr.Send({sim::kPidTrkData, point});
    point[12] = 0;
    rr.Send({sim::kPidTrkData, point});
    rr.Send({sim::kPidXferCmplt, Le16(sim::kCmndTransferTrk)});
  });
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  const TrackIndex track = DownloadTracks(t, kPort, false);
  EXPECT_EQ(track.SegmentCount, kMaxSegments);
  EXPECT_EQ(track.SegmentPoints[kMaxSegments], 1);
  ASSERT_EQ(host.hooks.messages.size(), 1u);
  EXPECT_EQ(host.hooks.messages[0], CapacityMessage("TrackLog", 3));  // two segments and the point after them
}

}  // namespace
}  // namespace tess::garmin
