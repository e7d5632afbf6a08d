// What a receiver left in NMEA mode sends instead of Garmin packets: a set of
// NMEA 0183 sentences every second, each "$...*hh" with CR LF.
#pragma once

#include <string>

#include "text/calendar.h"

namespace tess::sim {

// One second's sentences (GPRMC, GPGGA, GPGSA, GPGSV, PGRME, PGRMZ, PGRMM) for
// a fix at Tokyo station at the given UTC time.
std::string NmeaSentences(const text::DateTime& utc);

// "$" + body + "*" + the two hex digits of the XOR of body's bytes + CR LF.
std::string NmeaSentence(const std::string& body);

}  // namespace tess::sim
