// Recognises a receiver that talks NMEA 0183 instead of the Garmin protocol:
// among the bytes that are not a frame, a whole "$GP..." or "$PGRM..."
// sentence with a valid "*hh" checksum. Noise does not make one by chance.
#pragma once

#include <cstdint>
#include <string>

namespace tess::garmin {

class NmeaWatch {
 public:
  // Takes one byte that is not part of a frame; true when it ended a sentence.
  bool Feed(std::uint8_t byte);

 private:
  std::string line_;  // from '$' on, while a sentence may be under way
  bool open_ = false;
};

// True for "$GP...*hh" or "$PGRM...*hh" (without the line end) whose two hex
// digits are the XOR of the bytes between '$' and '*'.
bool IsNmeaSentence(const std::string& line);

}  // namespace tess::garmin
