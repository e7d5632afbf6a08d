// The standard line reader carries the numbers of a line to its records as
// numbers. Before, each went through a text: the coordinates were written as
// general number texts and read back, the time was written as its seconds and
// read back, and every field was copied out of the line first; a WPT+ line was
// rewritten as a standard line and that was read. The readers must store the
// same bits as those text paths for any line: the input is read as lines, each
// also taken as a line of every record kind of both formats, and its first
// bytes as raw doubles written in every notation (negative, huge, NaN, 59.99
// seconds...). A track point's date and time, which the WPT+ reader reads
// without joining them where it can, are tried in many shapes; the fixed-width
// texts of the waypoint layouts are held to the upper-cased texts cut anew.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <iterator>
#include <tuple>

#include "formats/coordinate_text.h"
#include "formats/field_text.h"
#include "formats/fields.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/standard_reader.h"
#include "formats/text_file.h"
#include "formats/time_text.h"
#include "formats/wptplus_reader.h"
#include "geo/degree_text.h"
#include "text/chars.h"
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

void SameTrackPoint(const TrackPointRecord& x, const TrackPointRecord& y) {
  if (x.inRange != y.inRange) std::abort();
  const TrackPointD301& a = x.point;
  const TrackPointD301& b = y.point;
  Same(a.lat, b.lat);
  Same(a.lon, b.lon);
  Same(a.time, b.time);
  Same(a.alt, b.alt);
  Same(a.dpth, b.dpth);
  if (a.new_trk != b.new_trk) std::abort();
}

void CheckTrackPoint(const FieldArray& f, int utcOffset) {
  StandardRecordRead read;
  ReadStandardLine(f, utcOffset, read);
  if (read.kind != StandardRecordRead::Kind::TrackPoint) return;
  const TextPathPoint want = TextPathTrackPoint(f, utcOffset);
  if (read.badTime != want.badTime) std::abort();
  if (!want.badTime) SameTrackPoint(read.trackPoint, want.record);
}

// A WPT or RTP line as the reader read it through texts: every field copied
// out of the line, the coordinates written as WGS84 texts.
RoutePointRecords TextPathRoutePoint(const FieldArray& f, bool routePoint) {
  RoutePointText rp;
  const auto columns = StandardColumns(routePoint ? "RTP" : "WPT");
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].source == Source::Waypoint) rp.waypoint[columns[i].field] = U(f, static_cast<int>(i + 1));
  }
  CoordinateTexts c = ReadCoordinates(U(f, 5), U(f, 6), U(f, 2), U(f, 3));
  rp.waypoint[wpt::lat] = c.lat;
  rp.waypoint[wpt::lon] = c.lon;
  RoutePointRecords out;
  ReadWaypointText(rp.waypoint, out.waypoint);
  // The symbol and the colour were read once for each default they take when empty.
  FieldReader read;
  const WaypointText& w = rp.waypoint;
  WaypointRecords& records = out.waypoint;
  records.d103.smbl = records.d107.smbl = static_cast<std::uint8_t>(read.Int16(w[wpt::smbl], 0) & 0xFF);
  records.d104.smbl = records.d108.smbl = read.Int16(w[wpt::smbl], 18);
  records.d107.color = read.Byte(w[wpt::color]);
  records.d108.color = read.Byte(w[wpt::color], 255);
  if (!routePoint) return out;
  rp.link_class = U(f, 45);
  for (int k = 0; k < 18; ++k) rp.link_subclass[static_cast<std::size_t>(k)] = U(f, 46 + k);
  rp.link_ident = U(f, 64);
  RoutePointRecords link;
  ReadRoutePointText(rp, link);
  out.link = link.link;
  out.waypoint.inRange = link.waypoint.inRange;  // the link's fields count too
  return out;
}

template <typename Fixed>
void SamePlace(const Fixed& a, const Fixed& b) {
  Same(a.lat, b.lat);
  Same(a.lon, b.lon);
  if (a.ident != b.ident || a.cmnt != b.cmnt || a.smbl != b.smbl || a.dspl != b.dspl) std::abort();
}

void SameRoutePoint(const RoutePointRecords& p, const RoutePointRecords& q, bool link) {
  const WaypointRecords& a = p.waypoint;
  const WaypointRecords& b = q.waypoint;
  if (a.inRange != b.inRange) std::abort();
  SamePlace(a.d103, b.d103);
  SamePlace(a.d104, b.d104);
  SamePlace(a.d107, b.d107);
  SamePlace(a.d108, b.d108);
  if (a.d104.dst != b.d104.dst || a.d107.dst != b.d107.dst || a.d107.color != b.d107.color ||
      a.d107.smbl != b.d107.smbl || a.d108.smbl != b.d108.smbl) {
    std::abort();
  }
  const WaypointD108& x = a.d108;
  const WaypointD108& y = b.d108;
  if (std::tie(x.wpt_class, x.color, x.attr, x.subclass, x.alt, x.dpth, x.dist, x.state, x.cc, x.facility, x.city,
               x.addr, x.cross_road) != std::tie(y.wpt_class, y.color, y.attr, y.subclass, y.alt, y.dpth, y.dist,
                                                 y.state, y.cc, y.facility, y.city, y.addr, y.cross_road)) {
    std::abort();
  }
  if (!link) return;
  Same(p.link.link_class, q.link.link_class);
  if (p.link.subclass != q.link.subclass || p.link.ident != q.link.ident) std::abort();
}

void CheckRoutePoint(const FieldArray& f, int utcOffset) {
  StandardRecordRead read;
  ReadStandardLine(f, utcOffset, read);
  using Kind = StandardRecordRead::Kind;
  if (read.kind != Kind::Waypoint && read.kind != Kind::RoutePoint) return;
  const bool link = read.kind == Kind::RoutePoint;
  SameRoutePoint(read.routePoint, TextPathRoutePoint(f, link), link);
}

// The headers kept their texts: each is its field copied out of the line.
void CheckHeader(const FieldArray& f, int utcOffset) {
  StandardRecordRead read;
  ReadStandardLine(f, utcOffset, read);
  if (read.kind == StandardRecordRead::Kind::RouteHeader &&
      !(read.routeHeader == RouteHeaderText{U(f, 2), U(f, 3), U(f, 4)})) {
    std::abort();
  }
  if (read.kind == StandardRecordRead::Kind::TrackHeader &&
      !(read.trackHeader == TrackHeaderText{BooleanText(TextIsTrue(U(f, 3))), U(f, 4), U(f, 5), U(f, 2)})) {
    std::abort();
  }
}

void SameRead(const StandardRecordRead& a, const StandardRecordRead& b) {
  using Kind = StandardRecordRead::Kind;
  if (a.kind != b.kind || a.tooMany != b.tooMany) std::abort();
  switch (a.kind) {
    case Kind::TrackPoint:
      if (a.badTime != b.badTime) std::abort();
      if (!a.badTime) SameTrackPoint(a.trackPoint, b.trackPoint);
      break;
    case Kind::Waypoint: SameRoutePoint(a.routePoint, b.routePoint, false); break;
    case Kind::RoutePoint: SameRoutePoint(a.routePoint, b.routePoint, true); break;
    case Kind::RouteHeader:
    case Kind::TrackHeader:
    case Kind::None: break;
  }
}

// A WPT+ line read without its standard form, against the standard reader on that form.
void CheckWptPlus(const FieldArray& f, std::string_view datum, int utcOffset) {
  WptPlusRecordRead read;
  ReadWptPlusLine(FieldViews(f), datum, utcOffset, read);
  StandardRecordRead want;
  ReadStandardLine(WptPlusToStandard(f, 0, datum), utcOffset, want);
  SameRead(read.standard, want);
}

// A TP line's date and time are read as they stand where they have the usual
// shapes: the line's own texts paired with shapes at the edges of those the
// reader takes as they stand, read against the joined text.
void CheckTimes(FieldArray f, int utcOffset) {
  const std::string own5 = f[5], own6 = f[6];
  const std::string dates[] = {own5, own6, "07/18/2002", "7/8/29", "12/31/30", "2024-02-29", "2023/02/29",
                               " 01/02/2024 ", "13/01/2024", "1/2/3", "01-02-2024", "2024/1/2", "0001/01/01"};
  const std::string times[] = {own6, own5, "09:05:03", "9:5", "23:59:59.5", "00:00:00.49999", "09:00:00 ",
                               "T09:00", "24:00", "12:60", "1:02:03.", "1:02:03.4x", "09:05:03Z", "5"};
  f.Set(1, "TP");
  // Each date with two times, the pairs turning with the input, so that a run
  // meets every pairing without reading every line many times over.
  constexpr std::size_t kTimes = std::size(times);
  const std::size_t turn = own5.size() + own6.size();
  for (std::size_t k = 0; k < std::size(dates); ++k) {
    for (const std::size_t t : {(k + turn) % kTimes, (3 * k + turn + 1) % kTimes}) {
      f.Set(5, dates[k]);
      f.Set(6, times[t]);
      CheckWptPlus(f, kWgs84Datum, utcOffset);
    }
  }
}

// The fixed-width texts of the waypoint layouts are made in the room of the
// record: the same bytes as cutting the upper-cased text (and its NUL) anew.
void CheckFixedTexts(const FieldArray& f) {
  std::string room = "kept room of an earlier record";
  for (int i = 1; i <= f.Count(); ++i) {
    const std::string& text = f[i];
    for (const std::size_t width : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{6}, std::size_t{40},
                                    text.size(), text.size() + 1}) {
      SetUpperFixedText(room, text, width, false);
      if (room != text::FixedWidth(text::UpperCase(text), width)) std::abort();
      SetUpperFixedText(room, text, width, true);
      if (room != text::FixedWidth(text::UpperCase(text) + '\0', width)) std::abort();
    }
  }
}

void CheckLine(FieldArray f, int utcOffset) {
  CheckFixedTexts(f);
  CheckTimes(f, utcOffset);
  for (const char* tag : {"", "TRP", "WPT", "RTP", "RTH", "TRH"}) {
    if (*tag != '\0') f.Set(1, tag);
    CheckTrackPoint(f, utcOffset);
    CheckRoutePoint(f, utcOffset);
    CheckHeader(f, utcOffset);
  }
  for (const char* tag : {"WP", "rp", "TP", "XX"}) {
    f.Set(1, tag);
    for (std::string_view datum : {kTokyoDatum, kWgs84Datum, kSegmentHeaderMode}) CheckWptPlus(f, datum, utcOffset);
  }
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
      f.Set(1, "RTP");
      CheckRoutePoint(f, utcOffset);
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
          f.Set(1, "WPT");
          f.Set(6, lon);
          CheckRoutePoint(f, 9);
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
