/*
 * Turns a UTC time into one second of NMEA text, in which only time and date vary and the rest is
 * fixed. Each sentence passes through NmeaSentence(), which adds the frame and checksum.
 */
#include "sim/nmea.h"

#include <cstdio>

namespace tess::sim {

std::string NmeaSentence(const std::string& body) {
  unsigned sum = 0;
  for (unsigned char c : body) sum ^= c;
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", sum & 0xFFu);
  return "$" + body + tail;
}

std::string NmeaSentences(const text::DateTime& utc) {
  char time[40];
  char date[40];
  std::snprintf(time, sizeof time, "%02d%02d%02d", utc.hour, utc.minute, utc.second);
  // Day, month and two-digit year: 5 March 2024 becomes 050324.
  std::snprintf(date, sizeof date, "%02d%02d%02d", utc.day, utc.month, utc.year % 100);
  const std::string t(time);
  // Degrees and minutes run together: 3540.8742 is 35 degrees 40.8742 minutes.
  const std::string where = "3540.8742,N,13946.0275,E";
  std::string out;
  out += NmeaSentence("GPRMC," + t + ",A," + where + ",000.0,000.0," + date + ",007.1,W");
  out += NmeaSentence("GPGGA," + t + "," + where + ",1,07,1.2,12.3,M,36.7,M,,");
  out += NmeaSentence("GPGSA,A,3,02,05,12,15,18,21,25,,,,,,2.1,1.2,1.7");
  out += NmeaSentence("GPGSV,2,1,07,02,45,120,42,05,30,060,38,12,70,200,45,15,20,310,35");
  out += NmeaSentence("GPGSV,2,2,07,18,15,250,32,21,55,030,44,25,10,170,30");
  out += NmeaSentence("PGRME,6.2,M,9.1,M,11.0,M");
  out += NmeaSentence("PGRMZ,40,f,3");
  out += NmeaSentence("PGRMM,WGS 84");
  return out;
}

}  // namespace tess::sim
