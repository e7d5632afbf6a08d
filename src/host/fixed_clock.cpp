#include "host/fixed_clock.h"

#include <cstdio>
#include <string>

#include "text/calendar.h"

namespace tess::host {

std::optional<app::LocalDateTime> ParseNow(std::string_view text) {
  app::LocalDateTime t;
  char sep = 0;
  int used = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                  &t.second, &used) != 7 ||
      used != static_cast<int>(s.size()) || (sep != 'T' && sep != ' '))
    return std::nullopt;
  // A date of the calendar and each time field within its range (%d would also take a sign).
  if (!text::IsValidDate(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 ||
      t.second < 0 || t.second > 59)
    return std::nullopt;
  return t;
}

}  // namespace tess::host
