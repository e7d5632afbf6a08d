// The GPX reader over any bytes (sniffing, decoding, XML, the Garmin and own
// extensions, the stores), then the GPX writer over what the store holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_store.h"
#include "formats/gpx_reader.h"
#include "formats/gpx_writer.h"

using namespace tess;
using namespace tess::formats;

using fuzz_formats::NullWindow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz_formats::Store store;
  static const std::vector<std::string> symbols = [] {
    std::vector<std::string> names(18001);
    names[18] = "waypoint dot";
    return names;
  }();
  static const std::vector<std::string> displays(16, "Display symbol by itself");
  InternalData& data = store.Get();
  ReadContext in{data, store.state, 9};
  NullWindow window;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  (void)LooksLikeGpx(input);
  // Bytes in memory can always be read: a document that its outline calls
  // well-formed must parse piece by piece as the outline cut it.
  if (ReadGpxDocument(in, window, GpxNames{symbols, displays}, input).status == GpxStatus::CannotOpen) __builtin_trap();

  const ProtocolSelection sel = fuzz_formats::Etrex();
  const WriteContext out{data, sel, symbols, displays, 9};
  GpxWriter gpx(out);
  gpx.Add("WPT", data.WaypointCount, 0);
  gpx.Add("RTH", data.RouteIndex.RouteCount, 0);
  gpx.Add("RTP", data.RouteIndex.RouteCount, 1);
  gpx.Add("TRH", data.TrackIndex.SegmentCount, 0);
  gpx.Add("TRP", data.TrackIndex.SegmentCount, 1);
  (void)gpx.Text();
  return 0;
}
