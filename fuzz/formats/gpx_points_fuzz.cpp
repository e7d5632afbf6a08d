// The GPX point printer makes a trkpt from the track point's numbers, each
// in the form the text record gives it. Here each printed trkpt is held to
// the one made from the text record's texts as the printer made it before,
// byte for byte: points of any bits in both track point layouts, first in
// their segment or not, a point that is not there, and a table of edge
// values (zeros, signs, non-finite values, the missing-value marker, the
// no-time marker, halves of the last digit) with every input. One printer
// prints them all, as in an export, so that its kept trkpt is refilled
// across every shape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/internal_data.h"
#include "formats/gpx_schema.h"
#include "formats/gpx_writer.h"
#include "formats/record_text.h"
#include "formats/time_text.h"
#include "support/cleared_store.h"
#include "support/etrex_selection.h"
#include "text/number_text.h"
#include "text/numeric.h"

using namespace tess;
using namespace tess::formats;

namespace {

// --- The text path, as the printer took it before ----------------------------

bool HoldsValue(std::string_view text) {
  return !text.empty() && static_cast<float>(text::NumericPrefix(text)) < kMissingValue;
}

std::string DecimalText(std::string_view number) {
  if (number.find_first_of("Ee") == std::string_view::npos) return std::string(number);
  return text::PlainDecimal(text::NumericPrefix(number));
}

struct Appender final : pugi::xml_writer {
  explicit Appender(std::string& to) : out(to) {}
  void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
  std::string& out;
};

void AddText(pugi::xml_node parent, const std::string& name, const std::string& value) {
  if (!value.empty()) parent.append_child(name.c_str()).text().set(value.c_str());
}

std::string TextPath(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p) {
  const TrackPointText tp = TrackPointToText(data, sel, t, p);
  pugi::xml_document xml;
  pugi::xml_node point = xml.append_child("trkpt");
  point.append_attribute("lat").set_value(DecimalText(tp.lat).c_str());
  point.append_attribute("lon").set_value(DecimalText(tp.lon).c_str());
  if (HoldsValue(tp.alt)) AddText(point, "ele", DecimalText(tp.alt));
  const double time = text::NumericPrefix(tp.time);
  if (!tp.time.empty() && time < kNoTimeMarker) AddText(point, "time", GarminToUtcText(time));
  std::string dpth = HoldsValue(tp.dpth) ? DecimalText(tp.dpth) : "";
  std::string flag = TextIsTrue(tp.new_trk) != (p == 1) ? tp.new_trk : "";
  if (!dpth.empty() || !flag.empty()) {
    const std::string own = std::string(gpx::kOwnPrefix) + ":";
    pugi::xml_node ext = point.append_child("extensions").append_child((own + std::string(gpx::kTrackPointExtension)).c_str());
    AddText(ext, own + "dpth", dpth);
    AddText(ext, own + "new_trk", flag);
  }
  std::string out;
  Appender writer(out);
  point.print(writer, "  ", pugi::format_default, pugi::encoding_utf8, 3);
  return out;
}

// --- The checks ---------------------------------------------------------------

ProtocolSelection WithTrackPoints(Layout layout) {
  ProtocolSelection sel = support::Etrex();
  sel.TrackPointType = layout;
  return sel;
}

struct Fixture {
  InternalData data;
  std::vector<std::string> names = std::vector<std::string>(20);
  ProtocolSelection d301 = WithTrackPoints(Layout::D301), d300 = WithTrackPoints(Layout::D300);
  WriteContext c301{data, d301, names, names, 9}, c300{data, d300, names, names, 9};
  GpxWriter writer{c301};
  GpxPointPrinter p301{c301, writer.Symbols()}, p300{c300, writer.Symbols()};

  Fixture() {
    support::ClearAll(data, d301);
    TrackHeaderText h{"True", "0", "T", "2"};
    if (TextToTrackHeader(data, h, kAppend) != 1) std::abort();
  }

  void Check(const TrackPointD301& point) {
    TrackPointRecord record{point, true};
    for (std::int32_t p = 1; p <= 2; ++p) {
      std::int32_t at = p;
      if (StoreTrackPointRecord(data, record, 1, at) != p) std::abort();
    }
    for (auto [sel, printer] : {std::pair{&d301, &p301}, std::pair{&d300, &p300}}) {
      // Points 1 and 2 of the segment, and one of a segment that is not there.
      for (auto [t, p] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
        std::string printed;
        if (!printer->Print("TRP", t, p, printed) || printed != TextPath(data, *sel, t, p)) std::abort();
      }
    }
  }
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const double kDoubles[] = {0.0, -0.0, 1.0, -1.0, 35.0000000000005, -139.99999999999949, 1e-5, -1e-5, 1e21, 1e25,
                           123456789012345.5, 4294967290.0, 4294967289.5, 4294967295.0, kInf, -kInf, kNaN,
                           0.5, 59.99, -90.0, 180.0, 1e-300};
// Times as the tables hold them: the receivers' seconds, and any of the markers above them.
const double kTimes[] = {0.0, -0.0, 1.0, 0.5, 86399.5, 500000000.25, 1234567890.0000005, 4294967289.5, 4294967290.0,
                         4294967295.0, 1e25, kInf, -kInf, kNaN};
const float kFloats[] = {0.0f, -0.0f, 1.0f, -1.5f, 1.0e25f, 9.99999e24f, 1.1e25f, 1e-5f, 12345678.0f, 0.5f,
                         std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                         -3.4e38f};

template <typename T>
T Take(const std::uint8_t*& bytes, std::size_t& size) {
  T v{};
  if (size >= sizeof v) {
    std::memcpy(&v, bytes, sizeof v);
    bytes += sizeof v;
    size -= sizeof v;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static Fixture fixture;
  static bool edges = false;
  if (!edges) {
    edges = true;
    for (double d : kDoubles) {
      for (double t : kTimes) {
        for (float f : kFloats) {
          fixture.Check({d, -d, t, f, f, false});
          fixture.Check({d / 3, d, t, kMissingValue, f, true});
        }
      }
    }
  }
  TrackPointD301 point;
  point.lat = Take<double>(bytes, size);
  point.lon = Take<double>(bytes, size);
  point.time = Take<std::uint32_t>(bytes, size) + Take<std::uint8_t>(bytes, size) / 256.0;
  point.alt = Take<float>(bytes, size);
  point.dpth = Take<float>(bytes, size);
  point.new_trk = (Take<std::uint8_t>(bytes, size) & 1) != 0;
  fixture.Check(point);
  return 0;
}
