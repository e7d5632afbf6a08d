// The standard line reader on any lines, followed by the writer on what it
// stored: nothing may read or write outside the tables.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_store.h"
#include "formats/fields.h"
#include "formats/standard_reader.h"
#include "formats/standard_writer.h"
#include "formats/text_file.h"

using namespace tess;
using namespace tess::formats;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz_formats::Store store;
  static const ProtocolSelection sel = fuzz_formats::Etrex();
  static const std::vector<std::string> symbols(18001, "s");
  static const std::vector<std::string> displays(16, "d");
  InternalData& data = store.Get();
  ReadContext in{data, store.state, size > 0 ? bytes[0] % 27 - 13 : 9};
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  for (const std::string& line : DecodeTextLines(input)) ReadStandardRecord(in, SplitFields(line));

  const WriteContext out{data, sel, symbols, displays, in.utcOffset};
  const ImportState& s = store.state;
  (void)FormatStandardRecord(out, "WPT", data.WaypointCount, 0, "DMS", "Tokyo");
  (void)FormatStandardRecord(out, "RTH", s.currentRoute, 0, "D", "WGS84");
  (void)FormatStandardRecord(out, "RTP", s.currentRoute, s.nextRoutePoint - 1, "MPS", "WGS84");
  (void)FormatStandardRecord(out, "TRH", s.currentTrack, 0, "D", "WGS84");
  (void)FormatStandardRecord(out, "TRP", s.currentTrack, s.nextTrackPoint - 1, "MPS", "Tokyo");
  return 0;
}
