/*
 * Builds the table of simulated receivers once and looks entries up by key. Older() and Newer()
 * fill in what each generation of models shares, so a table row gives only what differs. The
 * capability arrays repeat the layouts of their entries by hand, and ProtocolArrayPayload() turns
 * such an array into wire bytes.
 */
#include "sim/models.h"

namespace tess::sim {
namespace {

// The capability array of the newer handhelds: link, command, waypoints,
// routes, track log, almanac, date/time, position and PVT.
std::vector<ProtocolEntry> NewerArray() {
  // The order carries meaning: a D entry belongs to the A entry before it, so A201 takes D202,
  // D108 and D210 as header, waypoint and link. Newer() must name the same layouts.
  return {{'P', 0},   {'L', 1},   {'A', 10},  {'A', 100}, {'D', 108}, {'A', 201}, {'D', 202},
          {'D', 108}, {'D', 210}, {'A', 301}, {'D', 310}, {'D', 301}, {'A', 500}, {'D', 501},
          {'A', 600}, {'D', 600}, {'A', 700}, {'D', 700}, {'A', 800}, {'D', 800}};
}

ModelInfo Older(std::string key, std::int16_t id, std::int16_t version, std::string text, Layout wpt,
                std::vector<ProtocolEntry> protocols = {}) {
  // Filled by position, so the values must follow the field order of ModelInfo. Without a
  // protocols argument the array stays empty and the model sends none.
  return ModelInfo{std::move(key),  id,           version,          {std::move(text)}, std::move(protocols),
                   wpt,             Protocol::A200, Layout::D201,   Layout::None,      Protocol::A300,
                   Layout::D300,    Layout::None};
}

// The array of a later firmware of an older model (A200 routes, A300 track log).
std::vector<ProtocolEntry> OlderArray(std::uint16_t waypointType, bool pvt) {
  std::vector<ProtocolEntry> a = {{'P', 0},   {'L', 1},   {'A', 10},  {'A', 100},
                                  {'D', waypointType}, {'A', 200}, {'D', 201}, {'D', waypointType},
                                  {'A', 300}, {'D', 300}, {'A', 500}, {'D', 501},
                                  {'A', 600}, {'D', 600}, {'A', 700}, {'D', 700}};
  if (pvt) a.insert(a.end(), {{'A', 800}, {'D', 800}});
  return a;
}

ModelInfo Newer(std::string key, std::int16_t id, std::int16_t version, std::string text) {
  return ModelInfo{std::move(key), id,           version,      {std::move(text)}, NewerArray(),
                   Layout::D108,   Protocol::A201, Layout::D202, Layout::D210,      Protocol::A301,
                   Layout::D301,   Layout::D310};
}

std::vector<ModelInfo> BuildModels() {
  // The key alone tells entries apart: gps12xl and gps48 share product id 96. The number given to
  // OlderArray() must match the Layout beside it.
  return {
      Newer("etrex", 130, 310, "eTrex Software Version 3.10"),
      Newer("emap", 111, 270, "eMap Software Version 2.70"),
      Older("gps12", 77, 362, "GPS 12 Software Version 3.62", Layout::D103),
      Older("gps12xl", 96, 460, "GPS 12XL Software Version 4.60", Layout::D103),
      Older("gps48", 96, 300, "GPS 48 Software Version 3.00", Layout::D103),
      Older("gps2plus", 73, 206, "GPS II+ Software Version 2.06", Layout::D103),
      // GPS 12CX and GPS III+ send a capability array from these versions on.
      Older("gps12cx", 116, 200, "GPS 12CX Software Version 2.00", Layout::D107, OlderArray(107, false)),
      Older("gps3", 72, 250, "GPS III Software Version 2.50", Layout::D104),
      Older("gps3plus", 119, 230, "GPS III+ Software Version 2.30", Layout::D104, OlderArray(104, true)),
  };
}

}  // namespace

const std::vector<ModelInfo>& Models() {
  // Built on the first call and not changed afterwards, so the pointers from FindModel() stay
  // valid.
  static const std::vector<ModelInfo> models = BuildModels();
  return models;
}

const ModelInfo* FindModel(const std::string& key) {
  for (const auto& m : Models()) {
    if (m.key == key) return &m;
  }
  return nullptr;
}

std::vector<std::uint8_t> ProtocolArrayPayload(const ModelInfo& model) {
  std::vector<std::uint8_t> out;
  // Three bytes per entry, the number low byte first: D310 is 0x0136 and goes out as 44 36 01.
  for (const auto& p : model.protocols) {
    out.push_back(static_cast<std::uint8_t>(p.tag));
    out.push_back(static_cast<std::uint8_t>(p.number & 0xFF));
    out.push_back(static_cast<std::uint8_t>(p.number >> 8));
  }
  return out;
}

}  // namespace tess::sim
