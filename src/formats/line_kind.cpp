/*
 * Sorts split lines into kinds by their first two fields and offers a vector's lines as a pull
 * source for ForEachDataLine. In ClassifyLine the first test that matches decides. IsRecordTag
 * sees one field alone, so it can accept the tag of a line that ClassifyLine calls a datum or
 * column-name line.
 */
#include "formats/line_kind.h"

#include "text/chars.h"
#include "text/numeric.h"

namespace tess::formats {

bool IsRecordTag(std::string_view field) {
  const std::string tag = text::UpperCase(field);
  return tag == "WP" || tag == "RN" || tag == "RP" || tag == "TP" || tag == "WPT" || tag == "RTH" || tag == "RTP" ||
         tag == "TRH" || tag == "TRP";
}

LineKind ClassifyLine(const FieldArray& f) {
  if (f.TooMany()) return LineKind::Skipped;
  if (text::EqualsNoCase(f[1], "Tessaloran")) return LineKind::ProgramLine;
  if (text::NumericPrefix(f[1]) > 0) return LineKind::DeviceLine;
  // Must come before the tag tests, since a column-name line starts with a tag too: RTH, nmbr, ...
  if (text::EqualsNoCase(f[2], "DegreeType") || text::EqualsNoCase(f[2], "nmbr") ||
      text::EqualsNoCase(f[2], "trk_pnt_num")) {
    return LineKind::ColumnNames;
  }
  const std::string tag = text::UpperCase(f[1]);
  const std::string second = text::UpperCase(f[2]);
  if (second == "TOKYO MEAN" || second == "WGS84" || tag == "DATUM") return LineKind::WptPlusDatum;
  if (tag == "WP" || tag == "RN" || tag == "RP" || tag == "TP") return LineKind::WptPlus;
  if (tag == "WPT" || tag == "RTH" || tag == "RTP" || tag == "TRH" || tag == "TRP") {
    return LineKind::Standard;
  }
  return LineKind::Other;
}

NextLine LinesOf(const std::vector<std::string>& lines) {
  // The position lives in the function object, so a copy made midway carries on from there by
  // itself.
  return [&lines, i = std::size_t{0}](std::string& line) mutable {
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  };
}

}  // namespace tess::formats
