// The file reader over any bytes taken as a WPT+ file: pre-scan, datum lines,
// record lines and the standard reader under them, then the WPT+ writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_store.h"
#include "formats/data_file.h"
#include "formats/text_file.h"
#include "formats/wptplus_writer.h"

using namespace tess;
using namespace tess::formats;

using fuzz_formats::NullWindow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz_formats::Store store;
  InternalData& data = store.Get();
  ReadContext in{data, store.state, 9};
  NullWindow window;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  ReadDataLines(in, window, DecodeTextLines(input), true);

  ProtocolSelection sel;
  sel.WaypointType = Layout::D103;
  sel.RouteHeaderType = Layout::D201;
  sel.TrackPointType = Layout::D300;
  const WriteContext out{data, sel, {}, {}, 9};
  const DateTime now{2026, 12, 18, 12, 0, 0};
  const ImportState& s = store.state;
  (void)FormatWptPlusRecord(out, "WPT", data.WaypointCount, 0, "MPS", "Tokyo", now);
  (void)FormatWptPlusRecord(out, "RTP", s.currentRoute, s.nextRoutePoint - 1, "D", "WGS84", now);
  (void)FormatWptPlusRecord(out, "TRP", s.currentTrack, s.nextTrackPoint - 1, "DMS", "WGS84", now);
  return 0;
}
