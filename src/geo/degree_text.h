// One latitude or longitude as text in one of the program's notations:
//   "D"   decimal degrees            35.6700944444444
//   "DM"  d.mm + decimals of minutes 35.4020566667   (read only)
//   "DMS" d.mmss + decimals of secs  35.401234
//   "MPS" d/mm/ss.s                  35/40/12.3
//   "PAO" d/mm/sssss (thousandths)   35/40/12340
// Hemispheres are not handled: latitudes and longitudes convert alike. A
// negative value is written with its whole degrees rounded down and minutes
// and seconds counted up from them (-35.5 is -36.300000 and -36/30/00.0), and
// every notation reads a text that way: degrees as written plus minutes and
// seconds, so that what was written reads back to where it was.
#pragma once

#include <string>
#include <string_view>

#include "geo/decimal_split.h"

namespace tess::geo {

// Reads value in fromNotation and writes it in toNotation ("D", "DMS", "MPS",
// "PAO"). Names compare exactly. An unknown fromNotation reads as 0° 0' 0";
// an unknown toNotation, and "DM", give "". The split into degrees, minutes
// and seconds is exact on the decimal digits of value.
std::string ConvertDegreeText(std::string_view value, std::string_view fromNotation,
                              std::string_view toNotation);

// The writing half of ConvertDegreeText, for parts split from a number
// rather than read from a text.
std::string WriteDegreeText(const DegreeParts& parts, std::string_view toNotation);
// The same appended to out, for a writer that keeps the room of its texts.
void AppendDegreeText(std::string& out, const DegreeParts& parts, std::string_view toNotation);

// The notations WriteDegreeText writes, named once for many texts: "D",
// "DMS", "MPS", "PAO" exactly; None for any other name ("DM" included),
// which writes "".
enum class WrittenNotation { None, D, DMS, MPS, PAO };
WrittenNotation WrittenNotationOf(std::string_view name);
void AppendDegreeText(std::string& out, const DegreeParts& parts, WrittenNotation toNotation);

// AppendDegreeText(out, SplitGeneralNumber(value, 60, 60), toNotation): a
// coordinate in the digits of its general number text, the split and the
// rounding of the seconds worked out on those digits in one go where they allow.
void AppendGeneralDegreeText(std::string& out, double value, WrittenNotation toNotation);

// The decimal degrees of value in fromNotation, as ConvertDegreeText writes
// them in "D" and the numeric prefix reads that text back.
double DegreeValue(std::string_view value, std::string_view fromNotation);

// Packs the map application's "35度40分12.34秒" into the "DMS" text "35.401234":
// 度 becomes ".", 分, 秒 and "." are dropped, everything else is kept.
std::string DmsFromKanji(std::string_view text);

}  // namespace tess::geo
