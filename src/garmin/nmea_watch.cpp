/*
 * Gathers bytes one at a time from a '$' up to CR or LF, then checks the prefix and checksum of
 * the gathered line.
 */
#include "garmin/nmea_watch.h"

#include <charconv>

namespace tess::garmin {
namespace {

// The longest sentence NMEA 0183 allows, '$' to the checksum.
constexpr std::size_t kLongestSentence = 80;

}  // namespace

bool IsNmeaSentence(const std::string& line) {
  if (line.rfind("$GP", 0) != 0 && line.rfind("$PGRM", 0) != 0) return false;
  if (line.size() < 7 || line[line.size() - 3] != '*') return false;
  unsigned sum = 0;
  // Skips '$' and stops before '*': for the 8-byte "$GPAB*hh" it takes indices 1 to 4.
  for (std::size_t i = 1; i + 3 < line.size(); ++i) sum ^= static_cast<unsigned char>(line[i]);
  unsigned given = 0;
  const char* digits = line.data() + line.size() - 2;
  auto [end, ec] = std::from_chars(digits, digits + 2, given, 16);
  return ec == std::errc() && end == digits + 2 && given == sum;
}

bool NmeaWatch::Feed(std::uint8_t byte) {
  // A '$' restarts the line even mid-sentence, so a broken-off sentence cannot spoil the next.
  if (byte == '$') {
    line_.assign(1, '$');
    open_ = true;
    return false;
  }
  if (!open_) return false;
  if (byte == '\r' || byte == '\n') {
    open_ = false;
    return IsNmeaSentence(line_);
  }
  if (byte < 0x20 || byte > 0x7E || line_.size() >= kLongestSentence) {
    open_ = false;
    return false;
  }
  line_.push_back(static_cast<char>(byte));
  return false;
}

}  // namespace tess::garmin
