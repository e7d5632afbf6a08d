// What a line of a data file is, tested in the order the file reader uses:
// a line whose second field is "WGS84" is a datum line even when its first
// field is a record tag.
#pragma once

#include "formats/fields.h"

namespace tess::formats {

enum class LineKind {
  Skipped,      // more than 256 fields
  ProgramLine,  // header line 1: "Tessaloran" and the version
  DeviceLine,   // header line 2: a number, the product id, the description
  ColumnNames,  // a column-name line of the header block
  WptPlusDatum, // "Datum,..." or a line whose field 2 names a datum
  WptPlus,      // WP, RN, RP, TP
  Standard,     // WPT, RTH, RTP, TRH, TRP
  Other,        // ignored
};

LineKind ClassifyLine(const FieldArray& f);

}  // namespace tess::formats
