// The standard line reader carries the numbers of a line to its records as
// numbers. Before, each went through a text: the coordinates were written as
// general number texts and read back, the time was written as its seconds and
// read back, and every field was copied out of the line first. The reader must
// store the same bits as that text path for any line: the input is read as
// lines, each also taken as a track point line, and its first bytes as raw
// doubles written in every notation (negative, huge, NaN, 59.99 seconds...).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/coordinate_text.h"
#include "formats/field_text.h"
#include "formats/fields.h"
#include "formats/record_text.h"
#include "formats/standard_reader.h"
#include "formats/text_file.h"
#include "formats/time_text.h"
#include "geo/degree_text.h"
#include "text/number_text.h"
#include "text/numeric.h"

using namespace tess;
using namespace tess::formats;

namespace {

std::string U(const FieldArray& f, int n) { return UnquoteField(f[n]); }

template <typename T>
void Same(const T& a, const T& b) {
  if (std::memcmp(&a, &b, sizeof a) != 0) std::abort();
}

// A TRP line as the reader read it through texts.
struct TextPathPoint {
  bool badTime = false;
  TrackPointRecord record;
};

TextPathPoint TextPathTrackPoint(const FieldArray& f, int utcOffset) {
  TextPathPoint out;
  TrackPointText tp;
  tp.time = TextToTime(U(f, 6), utcOffset);
  out.badTime = tp.time == kNotATime;
  if (out.badTime) return out;
  CoordinateTexts c = ReadCoordinates(U(f, 4), U(f, 5), U(f, 2), U(f, 3));
  tp.lat = c.lat;
  tp.lon = c.lon;
  tp.new_trk = BooleanText(TextIsTrue(U(f, 7)));
  tp.alt = U(f, 8);
  tp.dpth = U(f, 9);
  FieldReader read;
  TrackPointD301& point = out.record.point;
  point.lat = read.Double(tp.lat);
  point.lon = read.Double(tp.lon);
  point.time = read.Double(tp.time);
  point.new_trk = TextIsTrue(tp.new_trk);
  point.alt = read.Single(tp.alt, kMissingValue);
  point.dpth = read.Single(tp.dpth, kMissingValue);
  out.record.inRange = read.ok();
  return out;
}

void CheckTrackPoint(const FieldArray& f, int utcOffset) {
  StandardRecordRead read;
  ReadStandardLine(f, utcOffset, read);
  if (read.kind != StandardRecordRead::Kind::TrackPoint) return;
  const TextPathPoint want = TextPathTrackPoint(f, utcOffset);
  if (read.badTime != want.badTime) std::abort();
  if (want.badTime) return;
  if (read.trackPoint.inRange != want.record.inRange) std::abort();
  const TrackPointD301& a = read.trackPoint.point;
  const TrackPointD301& b = want.record.point;
  Same(a.lat, b.lat);
  Same(a.lon, b.lon);
  Same(a.time, b.time);
  Same(a.alt, b.alt);
  Same(a.dpth, b.dpth);
  if (a.new_trk != b.new_trk) std::abort();
}

void CheckLine(FieldArray f, int utcOffset) {
  CheckTrackPoint(f, utcOffset);
  f.Set(1, "TRP");
  CheckTrackPoint(f, utcOffset);
}

// Two raw doubles written in each notation, on each datum, as a track point.
void CheckValues(double lat, double lon, std::uint8_t choice, int utcOffset) {
  static constexpr std::string_view kNotations[] = {"D", "DM", "DMS", "MPS", "PAO", "dms"};
  static constexpr std::string_view kDatums[] = {"WGS84", "Tokyo", "TOKYO", ""};
  const std::string_view from = kNotations[choice % 6];
  for (std::string_view notation : kNotations) {
    for (std::string_view datum : kDatums) {
      FieldArray f;
      f.Set(1, "TRP");
      f.Set(2, std::string(notation));
      f.Set(3, std::string(datum));
      // The value as the notation writes it, and its plain general text.
      const bool written = choice & 0x40;
      f.Set(4, written ? geo::ConvertDegreeText(text::GeneralNumber(lat), "D", notation) : text::GeneralNumber(lat));
      f.Set(5, written ? geo::ConvertDegreeText(text::GeneralNumber(lon), "D", from) : text::GeneralNumber(lon));
      f.Set(6, choice & 0x80 ? "2024/02/29 23:59:59.5" : "1989-12-31 00:00");
      f.Set(7, choice & 0x20 ? "true" : "False");
      f.Set(8, text::GeneralNumber(lat * lon));
      f.Set(9, choice & 0x10 ? "" : text::GeneralNumber(lon));
      CheckTrackPoint(f, utcOffset);
    }
  }
}

// Texts at the edges of the notations, each pair read in every notation and datum once.
void CheckEdges() {
  static constexpr const char* kEdges[] = {
      "35.405999", "-35.405999", "0", "-0", "35/40/59.99", "-36/30/00.0", "35/40/59999", "135.5", "-0.5",
      "35.59999999999999", "34.9999999999999995", "1E+308", "1.7976931348623157e308", "-1E+400", "1E-320",
      "NaN", "inf", "", "=\"35.1\"", " 35.1 ", "35.12345678901234567890"};
  for (const char* lat : kEdges) {
    for (const char* lon : kEdges) {
      for (std::string_view notation : {"D", "DM", "DMS", "MPS", "PAO"}) {
        for (std::string_view datum : {"WGS84", "Tokyo"}) {
          FieldArray f;
          f.Set(1, "TRP");
          f.Set(2, std::string(notation));
          f.Set(3, std::string(datum));
          f.Set(4, lat);
          f.Set(5, lon);
          f.Set(6, "2002/07/18 09:05:03");
          f.Set(8, lat);
          f.Set(9, lon);
          CheckTrackPoint(f, 9);
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool edges = (CheckEdges(), true);
  (void)edges;
  const int utcOffset = size > 0 ? bytes[0] % 27 - 13 : 9;
  if (size >= 17) {
    double v[2];
    std::memcpy(v, bytes + 1, sizeof v);
    CheckValues(v[0], v[1], size > 17 ? bytes[17] : 0, utcOffset);
    // The same bits as points of Japan, where the datum shift moves them most.
    const auto fraction = [](double x) { return std::isfinite(x) ? x - std::floor(x) : 0.5; };
    CheckValues(20 + 26 * fraction(v[0]), 122 + 32 * fraction(v[1]), size > 17 ? bytes[17] : 0, utcOffset);
  }
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  for (const std::string& line : DecodeTextLines(input)) CheckLine(SplitFields(line), utcOffset);
  return 0;
}
