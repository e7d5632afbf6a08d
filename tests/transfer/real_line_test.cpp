// Every model on a real line's timing: a receiver that pauses between its
// frames (still busy, or behind a slow adapter) and bytes that arrive in
// bursts on a USB adapter's latency timer. Each case identifies the receiver,
// downloads every kind and uploads it back, and must find everything intact.
// The cases wait far more than they work, so they all run at once.
#include <gtest/gtest.h>

#include <future>
#include <sstream>

#include "garmin/identify.h"
#include "garmin/waypoint_records.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::Device;
using testing::Holding;
using testing::Host;
using testing::kAllKinds;
using testing::kPort;

// Legend: model, the pause before each of its packets, the burst period (0: none).
struct LineCase {
  std::string model;
  int gapMs;
  int chunkMs;
  std::string Legend() const {
    return model + " gap " + std::to_string(gapMs) + " ms" + (chunkMs > 0 ? ", bursts of " + std::to_string(chunkMs) + " ms" : "");
  }
};

sim::SimOptions OptionsOf(const LineCase& c) {
  sim::SimOptions o;
  o.model = c.model;
  o.ackGapMs = c.gapMs;
  o.chunkMs = c.chunkMs;
  return o;
}

// What went wrong in one case; empty when nothing did.
std::string RunCase(const LineCase& c) {
  std::ostringstream fault;
  Device source(OptionsOf(c), Holding(2, 1, 2, 3, 2));
  if (!source.started) return "no simulator";
  Host host(source.sim.SlavePath(), ProtocolSelection{});
  SymbolNames symbols;
  DisplayNames displays;
  const DeviceInfo info =
      IdentifyDevice({host.link, host.selection, symbols, displays}, host.port, kPort, host.hooks);
  if (info.ProductId != source.model.productId) fault << "identified as Pid " << info.ProductId << "; ";
  const ProtocolSelection want = sim::SelectionFor(source.model);
  if (host.selection.WaypointType != want.WaypointType || host.selection.TrackProtocol != want.TrackProtocol)
    fault << "selected " << LayoutName(host.selection.WaypointType) << " " << ProtocolName(host.selection.TrackProtocol) << "; ";

  TransferContext t = host.Context();
  if (DownloadWaypoints(t, kPort, false) != 2) fault << "waypoints short; ";
  if (DownloadRoutes(t, kPort, false).RouteCount != 1) fault << "route short; ";
  if (DownloadTracks(t, kPort, false).SegmentCount != 2) fault << "track short; ";
  const std::vector<std::string> served = source.Dump(kAllKinds);
  if (sim::DumpLines(*host.data, host.selection, kAllKinds) != served) fault << "download differs; ";

  Device target(OptionsOf(c));
  if (!target.started) return "no second simulator";
  Host uploader(target.sim.SlavePath(), host.selection);
  std::swap(uploader.data, host.data);
  TransferContext u = uploader.Context();
  if (UploadWaypoints(u, kPort) != 2 || UploadRoutes(u, kPort).RouteCount != 1 ||
      UploadTracks(u, kPort).SegmentCount != 2)
    fault << "upload failed; ";
  if (target.Dump(kAllKinds) != served) fault << "upload differs; ";
  if (!host.hooks.messages.empty() || !uploader.hooks.messages.empty()) fault << "messages shown; ";
  return fault.str();
}

TEST(RealLine, EveryModelIdentifiesAndTransfersWhateverTheTiming) {
  std::vector<LineCase> cases;
  for (int gap : {500, 100, 40, 16, 0}) {  // the slowest first: they set the wall time
    for (int chunk : {0, 16}) {
      for (const sim::ModelInfo& m : sim::Models()) cases.push_back({m.key, gap, chunk});
    }
  }
  std::vector<std::future<std::string>> runs;
  for (const LineCase& c : cases) runs.push_back(std::async(std::launch::async, RunCase, c));
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(runs[i].get(), "") << cases[i].Legend();
}

TEST(LongRecords, AWaypointOfEveryLegalLengthDownloadsWhole) {
  // Legend: the payload size of the receiver's one D108 waypoint; a record
  // of 251 bytes and more once ended the whole download with a time-out.
  for (int size : {250, 251, 253, 255}) {
    Device source(testing::Model("etrex"), Holding(1));
    ASSERT_TRUE(source.started);
    const int encoded = source.sim.With([&](sim::Receiver&) {
      WaypointD108& w = source.data->wptD108[1];
      w.ident = std::string(40, 'I');
      w.cmnt = std::string(50, 'C');
      w.facility = std::string(30, 'F');
      w.city = std::string(24, 'T');
      w.cross_road.clear();
      // Lengthen the address until the record has the size wanted.
      for (w.addr.clear(); ; w.addr.push_back('A')) {
        const PacketBuffer p = EncodeWaypoint(*source.data, source.side.Selection(), 1);
        if (p.Size >= size || w.addr.size() > 60) return static_cast<int>(p.Size);
      }
    });
    ASSERT_EQ(encoded, size);
    Host host(source.sim.SlavePath(), source.side.Selection());
    TransferContext t = host.Context();
    EXPECT_EQ(DownloadWaypoints(t, kPort, false), 1) << size;
    EXPECT_EQ(sim::DumpLines(*host.data, host.selection, {true, false, false}),
              source.Dump({true, false, false})) << size;
  }
}

}  // namespace
}  // namespace tess::garmin
