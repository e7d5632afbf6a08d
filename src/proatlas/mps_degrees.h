// The degree texts the MPS conversions write for every point: "DMS"
// (d.mmss and decimals of seconds) to "MPS" (d/mm/ss.s) and back, and the
// decimal degrees of a "DMS" text for the track statistics. Texts of the plain
// shapes the conversions meet (a sign, up to nine digits of degrees and a few
// decimals) are worked out on their digits; any other text goes through
// geo::ConvertDegreeText. Either way the result is the one ConvertDegreeText
// gives, to the byte and to the bit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tess::proatlas {

// geo::ConvertDegreeText(value, notation, "MPS") appended to out.
void AppendMpsDegrees(std::string& out, std::string_view value, std::string_view notation);

// geo::ConvertDegreeText(mps, "MPS", "DMS") appended to out.
void AppendDmsFromMps(std::string& out, std::string_view mps);
// The same for a text of the plain shape, whose DMS text is its digits worked
// out (all ASCII); false, with nothing appended, for any other text.
bool AppendPlainDmsFromMps(std::string& out, std::string_view mps);
// The same for the text up to the first "," of text (or all of it), as a pos
// value holds its parts, read in the same walk: n receives that text's length.
bool AppendPlainDmsFromMpsPart(std::string& out, std::string_view text, std::size_t& n);

// The number the "D" text of value reads back as, geo::DegreeValue(value, notation):
// NumericPrefix(geo::ConvertDegreeText(value, notation, "D")).
double DecimalDegrees(std::string_view value, std::string_view notation);

}  // namespace tess::proatlas
