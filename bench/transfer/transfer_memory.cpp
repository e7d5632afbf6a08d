// The peak memory of InternalData with every table full: every waypoint slot
// of the four layouts, every route header and link, every track point and
// header, filled with texts of typical length.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "data/internal_data.h"
#include "sim/models.h"
#include "sim/sim_data.h"

namespace {

// Peak resident set (VmHWM) of this process, in KiB.
long PeakKib() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "VmHWM:") {
      in >> value;
      return value;
    }
    std::getline(in, key);
  }
  return 0;
}

}  // namespace

int main() {
  using namespace tess;
  const long before = PeakKib();
  auto data = std::make_unique<InternalData>();
  const long empty = PeakKib();
  // Every layout's tables, as data of several receivers would leave them.
  for (const char* model : {"etrex", "gps12", "gps12cx", "gps3"}) {
    const ProtocolSelection sel = sim::SelectionFor(*sim::FindModel(model));
    sim::DataOptions full;
    full.waypoints = kMaxWaypoints;
    full.routes = kMaxRoutes;
    full.routePoints = kMaxRoutePoints;
    full.trackPoints = kMaxTrackPoints;
    full.segmentPoints = 20;
    sim::GenerateData(*data, sel, full);
  }
  const long loaded = PeakKib();
  std::printf("InternalData: %.1f MiB allocated empty, %.1f MiB peak with every table full (process baseline %.1f MiB)\n",
              static_cast<double>(empty - before) / 1024.0, static_cast<double>(loaded - before) / 1024.0,
              static_cast<double>(before) / 1024.0);
  return data->WaypointCount == kMaxWaypoints ? 0 : 1;
}
