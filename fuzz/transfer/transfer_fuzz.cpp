// The transfer drivers against a hostile receiver: whatever it sends, and
// for however long (the port serves the fuzzer's bytes over and over, up to
// a limit, and need not fall silent between them), a download or an upload
// must end, close the port, return one of its results and keep every count
// within the tables.
//
// Input: byte 0 picks the driver (six) and the receiver's layouts; the rest
// is what the receiver sends, repeated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "data/internal_data.h"
#include "garmin/link.h"
#include "garmin/transfer.h"
#include "sim/models.h"
#include "support/quiet_hooks.h"
#include "sim/sim_data.h"
#include "support/memory_port.h"

using namespace tess;
using namespace tess::garmin;

namespace {

// Bytes served in one run at most: enough to keep a receive busy far past
// its silence limit, few enough to keep a run short.
constexpr std::size_t kMostBytes = 1 << 13;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Legal(std::int32_t result) { return result >= kReceiverSilent; }

void CheckRoutes(const RouteIndex& r) {
  Require(r.RouteCount >= -9 && r.RouteCount <= kMaxRoutes);
  for (int i = 0; i <= kMaxRoutes; ++i) {
    const auto n = r.PointCount[static_cast<std::size_t>(i)];
    Require(n >= 0 && n <= kMaxRoutePoints);
  }
}

void CheckTrack(const TrackIndex& t) {
  Require(t.SegmentCount >= -9 && t.SegmentCount <= kMaxSegments);
  for (int s = 0; s <= std::max(t.SegmentCount, 0); ++s) {
    const auto i = static_cast<std::size_t>(s);
    Require(t.SegmentPoints[i] >= 0 && t.SegmentStart[i] >= 0);
    Require(t.SegmentPoints[i] == 0 || t.SegmentStart[i] + t.SegmentPoints[i] - 1 <= kMaxTrackPoints);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& models = sim::Models();
  const int driver = data[0] % 6;
  const ProtocolSelection sel = sim::SelectionFor(models[(data[0] / 6u) % models.size()]);
  support::MemoryPort port(std::span<const std::uint8_t>(data + 1, size - 1), kMostBytes);
  LinkState link;
  link.Clock = &port;
  ProtocolSelection ignored;
  InitProtocolTables(link, ignored);
  tess::support::QuietHooks hooks;
  StatusText status(hooks);
  auto store = std::make_unique<InternalData>();
  if (driver >= 3) {
    sim::DataOptions held;
    held.waypoints = 4;
    held.routes = 2;
    held.routePoints = 3;
    held.trackPoints = 9;
    held.segmentPoints = 4;
    sim::GenerateData(*store, sel, held);
  }
  TransferContext t{link, port, *store, sel, hooks, hooks, status};
  switch (driver) {
    case 0: Require(Legal(DownloadWaypoints(t, 1, false))); break;
    case 1: CheckRoutes(DownloadRoutes(t, 1, false)); break;
    case 2: CheckTrack(DownloadTracks(t, 1, false)); break;
    case 3: Require(Legal(UploadWaypoints(t, 1))); break;
    case 4: CheckRoutes(UploadRoutes(t, 1)); break;
    default: CheckTrack(UploadTracks(t, 1)); break;
  }
  Require(!port.IsOpen());
  Require(store->WaypointCount >= 0 && store->WaypointCount <= kMaxWaypoints);
  CheckRoutes(store->RouteIndex);
  CheckTrack(store->TrackIndex);
  return 0;
}
