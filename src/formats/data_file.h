// The file reader of the import command: a whole text file of the standard or
// the WPT+ format into InternalData, appended after what it holds.
#pragma once

#include <string>
#include <vector>

#include "formats/import_window.h"
#include "formats/standard_reader.h"

namespace tess::formats {

enum class ReadResult {
  Read,        // every line was handled (lines that hold no record are skipped)
  CannotOpen,  // the file could not be read; nothing changed
};

// Reads the file at path (CP932; CR LF, LF or CR line ends; a UTF-8 file with
// its byte-order mark too) line by line, once for each pass: it is never held whole. The WPT+ pre-scan runs first when the path ends in
// "TXT" or any line is a WPT+ record. Each line shows "Setting... n tag" in the
// status line; a device line of a header block sets the window's device line,
// and device and datum lines choose the protocols anew.
ReadResult ReadDataFile(ReadContext& context, ImportWindow& window, const std::string& path);

// The same over lines already in memory.
void ReadDataLines(ReadContext& context, ImportWindow& window, const std::vector<std::string>& lines,
                   bool prescan);

}  // namespace tess::formats
