/*
 * Finds a creation stamp inside a longer text and rewrites it as date and time strings.
 * ExtractCrtd cuts the text so that "CRTD" stands at position 0, and ParseCrtd relies on that,
 * because it reads fields by fixed position and does not look for the separators.
 */
#include "proatlas/crtd.h"

#include <cstdio>

#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::proatlas {
namespace {

// Index 0 is January; the second spellings are older forms still found in stamps.
constexpr std::string_view kMonths[12][2] = {
    {"JAN", "JAN"}, {"FEB", "FEB"}, {"MAR", "MAR"}, {"APR", "APL"}, {"MAY", "MAY"}, {"JUN", "JUN"},
    {"JUL", "JLY"}, {"AUG", "AUG"}, {"SEP", "SEP"}, {"OCT", "OCT"}, {"NOV", "NOV"}, {"DEC", "DEC"},
};

int MonthNumber(std::string_view abbreviation) {
  const std::string upper = text::UpperCase(abbreviation);
  for (int m = 0; m < 12; ++m) {
    if (upper == kMonths[m][0] || upper == kMonths[m][1]) return m + 1;
  }
  // An unknown abbreviation still gives a month within 1 to 12, so the date keeps its mm/dd/yyyy
  // shape.
  return 1;
}

}  // namespace

std::string ExtractCrtd(std::string_view comment) {
  const std::size_t at = comment.find("CRTD");
  if (at == std::string_view::npos) return {};
  return text::LeftChars(comment.substr(at), 20);
}

DateAndTime ParseCrtd(std::string_view stamp) {
  // Positions from 0: "CRTD 09:15 20-MAY-02"
  //                    0    5     11 14  18
  const double day = text::NumericPrefix(text::MidChars(stamp, 11, 2));
  const int month = MonthNumber(text::MidChars(stamp, 14, 3));
  double year = text::NumericPrefix(text::MidChars(stamp, 18, 2));
  // The century is chosen before 1900 is added: 02 becomes 102 and then 2002, while 97 becomes
  // 1997.
  if (year < 50) year += 100;
  year += 1900;
  DateAndTime out;
  out.time = text::MidChars(stamp, 5, 5) + ":00";
  out.date = text::DigitPattern(month, "00") + "/" + text::DigitPattern(day, "00") + "/" +
             text::DigitPattern(year, "0000");
  return out;
}

}  // namespace tess::proatlas
