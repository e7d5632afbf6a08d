// The receivers the simulator can play: what each says about itself and the
// record layouts it uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  std::string waypointType;          // "D103", "D104", "D107", "D108"
  std::string routeProtocol;         // "A200", "A201"
  std::string routeHeaderType;       // "D201", "D202"
  std::string routeLinkType;         // "" or "D210"
  std::string trackProtocol;         // "A300", "A301"
  std::string trackPointType;        // "D300", "D301"
  std::string trackHeaderType;       // "" or "D310"
};

// Every model, in the order --help lists them.
const std::vector<ModelInfo>& Models();

// The model with this key, or nullptr.
const ModelInfo* FindModel(const std::string& key);

// The payload of the protocol capability array (packet id 253).
std::vector<std::uint8_t> ProtocolArrayPayload(const ModelInfo& model);


}  // namespace tess::sim
