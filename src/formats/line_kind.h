// What a line of a data file is, tested in the order the file reader uses:
// a line whose second field is "WGS84" is a datum line even when its first
// field is a record tag.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fields.h"
#include "formats/import_window.h"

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

LineKind ClassifyLine(const FieldViews& f);
LineKind ClassifyLine(const FieldArray& f);

// True for the tag of a WPT+ or a standard record (any letter case).
bool IsRecordTag(std::string_view field);

// A source of lines, one pass over them: puts the next line into its
// argument, false at the end.
using NextLine = std::function<bool(std::string&)>;

// The lines of a vector as a source; the vector must outlive it.
NextLine LinesOf(const std::vector<std::string>& lines);

// The status line of a pass over a file's lines: each line that is not empty
// is counted from 1 and shown as status + count + " " + field 1 (which yields).
class DataLineStatus {
 public:
  DataLineStatus(ImportWindow& window, std::string_view status) : window_(window), status_(status) {}
  void Show(std::string_view tag) { window_.SetCountedStatus(shown_, status_, ++counter_, tag); }

 private:
  ImportWindow& window_;
  std::string_view status_;
  long counter_ = 0;
  std::string shown_;  // one status text serves every line in turn
};

}  // namespace tess::formats
