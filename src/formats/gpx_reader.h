// The GPX reader of the import: GPX 1.0 and 1.1 documents (also those GPSBabel
// and Garmin's programs write, whose Garmin extensions are used where they map
// to a record field) into InternalData, appended after what it holds.
//
// Every record is stored through the text records (formats/record_text.h), so
// names and comments are fitted to every layout, and counts and capacities
// follow, exactly as for the text formats; what is left out is counted in the
// context's skips for the same reasons. A route's or segment's point count is
// the number of its points that were stored. Nothing is stored from a
// document that is not well-formed XML: a document is outlined in a first
// pass (formats/gpx_outline.h) before anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/import_window.h"
#include "formats/standard_reader.h"

namespace tess::formats {

// The name tables of the current layouts, which <sym> names and Garmin's
// display modes are looked up in.
struct GpxNames {
  std::span<const std::string> symbols;   // indexed by symbol number
  std::span<const std::string> displays;  // indexed by display option
};

enum class GpxStatus {
  Read,        // the document was read; what could not be stored is counted in the context's skips
  CannotOpen,  // the file could not be read
  BadXml,      // not well-formed XML: nothing was stored
  NotGpx,      // well-formed XML whose root is not gpx: nothing was stored
  TooLarge,    // more than kMaxGpxBytes: not read
};

// The largest GPX document read: one this large already holds many times the
// points the tables can take. A well-formed UTF-8 document is read a piece
// at a time; any other is held whole while it is read (about four times its
// size).
inline constexpr std::size_t kMaxGpxBytes = 64u << 20;

struct GpxReadResult {
  GpxStatus status = GpxStatus::Read;
  std::size_t line = 0;      // BadXml: the line (from 1) the fault was found on
};

// True when bytes, the start of a file or a text, open an XML document whose
// root element is gpx (with or without a prefix, after a byte-order mark,
// white space, the XML declaration or comments).
bool LooksLikeGpx(std::string_view head);

// The program text (UTF-8) of a GPX document's bytes: UTF-8 as it stands (a
// byte-order mark dropped); otherwise ISO-8859-1 where the declaration names
// it, else Shift_JIS, the encoding of this program's other files.
std::string GpxDocumentText(std::string_view bytes);

// An outlined document's pieces are parsed and read into records on up to
// context.helpers threads besides the calling one (unset: as many as the
// cores allow); the records are stored, and the
// window told, on the calling thread in document order, so the result is the
// same for any number of helpers.
GpxReadResult ReadGpxDocument(ReadContext& context, ImportWindow& window, const GpxNames& names,
                              std::string_view bytes);
GpxReadResult ReadGpxFile(ReadContext& context, ImportWindow& window, const GpxNames& names, const std::string& path);

}  // namespace tess::formats
