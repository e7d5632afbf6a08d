// The file reader over any bytes taken as a WPT+ file: pre-scan, datum lines,
// record lines and the standard reader under them, then the WPT+ writer. The
// pre-scan of the same bytes read from a file, which splits the lines as they
// stand and decodes only their tags, counts and shows what it counts of the
// decoded lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "fuzz_store.h"
#include "formats/data_file.h"
#include "formats/line_batch.h"
#include "formats/text_file.h"
#include "formats/wptplus_reader.h"
#include "formats/wptplus_writer.h"

using namespace tess;
using namespace tess::formats;

using fuzz_formats::NullWindow;

namespace {

// A window that keeps every status it was shown.
class StatusLog : public NullWindow {
 public:
  void SetStatus(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

void SamePrescan(std::string_view input, const std::vector<std::string>& lines) {
  static const std::string path = "/tmp/fuzz_formats_wptplus." + std::to_string(getpid()) + ".txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(input.data(), 1, input.size(), file);
  std::fclose(file);
  TextLineReader bytes(path, text::Cp932LineReader::kPieceSize, text::CutLines::Bytes);
  StatusLog fromBytes, fromLines;
  const SegmentCounts a = WptPlusPrescan(LineSource(bytes), fromBytes, 1);
  const SegmentCounts b = WptPlusPrescan(lines, fromLines);
  std::remove(path.c_str());
  if (a.Size() != b.Size() || fromBytes.shown != fromLines.shown) std::abort();
  for (std::size_t k = 0; k < a.Size(); ++k) {
    if (a.At(k) != b.At(k)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static fuzz_formats::Store store;
  InternalData& data = store.Get();
  ReadContext in{data, store.state, 9};
  NullWindow window;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::vector<std::string> lines = DecodeTextLines(input);
  SamePrescan(input, lines);
  ReadDataLines(in, window, lines, true);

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
