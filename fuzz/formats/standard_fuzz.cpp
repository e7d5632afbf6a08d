// The standard line reader on any lines, followed by the writer on what it
// stored: nothing may read or write outside the tables, and every written line
// splits into exactly its columns (names with separators included).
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
  static const std::vector<std::string> symbols(18001, "s, t");
  static const std::vector<std::string> displays(16, "d\te");
  InternalData& data = store.Get();
  ReadContext in{data, store.state, size > 0 ? bytes[0] % 27 - 13 : 9};
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  for (const std::string& line : DecodeTextLines(input)) ReadStandardRecord(in, SplitFields(line));

  const WriteContext out{data, sel, symbols, displays, in.utcOffset};
  const ImportState& s = store.state;
  auto check = [](const std::string& line, int columns) {
    if (SplitFields(line).Count() != columns) __builtin_trap();
  };
  check(FormatStandardRecord(out, "WPT", data.WaypointCount, 0, "DMS", "Tokyo"), 44);
  check(FormatStandardRecord(out, "RTH", s.currentRoute, 0, "D", "WGS84"), 4);
  check(FormatStandardRecord(out, "RTP", s.currentRoute, s.nextRoutePoint - 1, "MPS", "WGS84"), 64);
  check(FormatStandardRecord(out, "TRH", s.currentTrack, 0, "D", "WGS84"), 5);
  check(FormatStandardRecord(out, "TRP", s.currentTrack, s.nextTrackPoint - 1, "MPS", "Tokyo"), 10);
  return 0;
}
