/*
 * Sorts a data file's lines into kinds by their field count and first two fields, the first test
 * that matches deciding, and hands out a vector's lines one by one.
 */
#include "formats/line_kind.h"

#include "text/chars.h"
#include "text/numeric.h"

namespace tess::formats {

bool IsRecordTag(std::string_view field) {
  return text::IsAnyNoCase(field, {"WP", "RN", "RP", "TP", "WPT", "RTH", "RTP", "TRH", "TRP"});
}

LineKind ClassifyLine(const FieldArray& f) { return ClassifyLine(FieldViews(f)); }

LineKind ClassifyLine(const FieldViews& f) {
  if (f.TooMany()) return LineKind::Skipped;
  if (text::EqualsNoCase(f[1], "Tessaloran")) return LineKind::ProgramLine;
  // A number of 0 or below makes no device line; such a line goes on to the tests below.
  if (text::NumericPrefix(f[1]) > 0) return LineKind::DeviceLine;
  if (text::EqualsNoCase(f[2], "DegreeType") || text::EqualsNoCase(f[2], "nmbr") ||
      text::EqualsNoCase(f[2], "trk_pnt_num")) {
    return LineKind::ColumnNames;
  }
  const std::string_view tag = f[1];
  if (text::IsAnyNoCase(f[2], {"TOKYO MEAN", "WGS84"}) || text::EqualsNoCase(tag, "DATUM")) return LineKind::WptPlusDatum;
  if (text::IsAnyNoCase(tag, {"WP", "RN", "RP", "TP"})) return LineKind::WptPlus;
  if (text::IsAnyNoCase(tag, {"WPT", "RTH", "RTP", "TRH", "TRP"})) return LineKind::Standard;
  return LineKind::Other;
}

NextLine LinesOf(const std::vector<std::string>& lines) {
  // The position is part of the closure, so a copy of the returned function goes on by itself from
  // where it was copied.
  return [&lines, i = std::size_t{0}](std::string& line) mutable {
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  };
}

}  // namespace tess::formats
