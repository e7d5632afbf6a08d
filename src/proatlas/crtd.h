// Creation stamps ("CRTD hh:mm DD-MMM-YY") in waypoint comments and MPS info
// texts.
#pragma once

#include <string>
#include <string_view>

namespace tess::proatlas {

// The 20 characters from the first "CRTD" on (fewer when the text ends
// sooner); empty when there is no "CRTD".
std::string ExtractCrtd(std::string_view comment);

struct DateAndTime {
  std::string date;  // mm/dd/yyyy
  std::string time;  // hh:mm:ss
};

// The date and time of a stamp, read by character position. Months are the
// English three-letter abbreviations in any letter case; April and July are
// also read as APL and JLY. A month not recognised reads as 01. Two-digit years
// below 50 are 20yy, the others 19yy.
DateAndTime ParseCrtd(std::string_view stamp);

}  // namespace tess::proatlas
