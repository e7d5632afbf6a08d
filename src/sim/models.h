// The receivers the simulator can play: what each says about itself and the
// record layouts it uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/layouts.h"

namespace tess::sim {

// One entry of a protocol capability array: tag 'P', 'L', 'A' or 'D' and number.
struct ProtocolEntry {
  char tag;
  std::uint16_t number;
};

struct ModelInfo {
  std::string key;                   // the --model name
  std::int16_t productId;
  std::int16_t softwareVersion;      // hundredths
  std::vector<std::string> texts;    // the texts of the product data
  std::vector<ProtocolEntry> protocols;  // empty: the model sends no capability array
  // Record layouts of the transfers.
  Layout waypointType;               // D103, D104, D107, D108
  Protocol routeProtocol;            // A200, A201
  Layout routeHeaderType;            // D201, D202
  Layout routeLinkType;              // None or D210
  Protocol trackProtocol;            // A300, A301
  Layout trackPointType;             // D300, D301
  Layout trackHeaderType;            // None or D310
};

// Every model, in the order --help lists them.
const std::vector<ModelInfo>& Models();

// The model with this key, or nullptr.
const ModelInfo* FindModel(const std::string& key);

// The payload of the protocol capability array (packet id 253).
std::vector<std::uint8_t> ProtocolArrayPayload(const ModelInfo& model);


}  // namespace tess::sim
