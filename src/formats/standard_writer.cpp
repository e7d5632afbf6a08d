#include "formats/standard_writer.h"

#include "formats/coordinate_text.h"
#include "formats/fields.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/time_text.h"
#include "geo/datum.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {

namespace {

// The texts one line is made of; each record kind fills its part.
struct LineTexts {
  std::string_view tag, notation, datum;
  const WaypointText* waypoint = nullptr;
  const RoutePointText* routePoint = nullptr;
  const RouteHeaderText* routeHeader = nullptr;
  const TrackHeaderText* trackHeader = nullptr;
  const TrackPointText* trackPoint = nullptr;
  CoordinateTexts coordinates;
  std::string time, legDistance;
};

// The name at the rounded number of text, "" outside the table.
std::string_view NameAt(std::span<const std::string> names, const std::string& number) {
  const auto n = text::ToInt32(text::NumericPrefix(number));
  if (!n || *n < 0 || static_cast<std::size_t>(*n) >= names.size()) return {};
  return names[static_cast<std::size_t>(*n)];
}

std::string_view SourceText(const WriteContext& context, const LineTexts& t, const Column& c) {
  switch (c.source) {
    case Source::Tag: return t.tag;
    case Source::Notation: return t.notation;
    case Source::Datum: return t.datum;
    case Source::Waypoint: return (*t.waypoint)[c.field];
    case Source::Lat: return t.coordinates.lat;
    case Source::Lon: return t.coordinates.lon;
    case Source::SymbolName: return NameAt(context.symbolNames, (*t.waypoint)[wpt::smbl]);
    case Source::DisplayName: return NameAt(context.displayNames, (*t.waypoint)[wpt::dspl]);
    case Source::LinkClass: return t.routePoint->link_class;
    case Source::LinkSubclass: return t.routePoint->link_subclass[c.field];
    case Source::LinkIdent: return t.routePoint->link_ident;
    case Source::RouteNumber: return t.routeHeader->nmbr;
    case Source::RouteComment: return t.routeHeader->cmnt;
    case Source::RoutePoints: return t.routeHeader->rte_wpt_num;
    case Source::SegmentPoints: return t.trackHeader->trk_pnt_num;
    case Source::TrackDisplay: return t.trackHeader->dspl;
    case Source::TrackColor: return t.trackHeader->color;
    case Source::TrackIdent: return t.trackHeader->trk_ident;
    case Source::Time: return t.time;
    case Source::NewTrack: return t.trackPoint->new_trk;
    case Source::Altitude: return t.trackPoint->alt;
    case Source::Depth: return t.trackPoint->dpth;
    case Source::LegDistance: return t.legDistance;
  }
  return {};
}

// The columns joined as AppendTab joins them, each field written straight
// into the line.
std::string Line(const WriteContext& context, const LineTexts& t) {
  std::string line;
  line.reserve(512);
  for (const Column& c : StandardColumns(t.tag)) {
    const std::string_view s = SourceText(context, t, c);
    if (!line.empty()) line += '\t';
    if (c.form == Form::Plain) {
      AppendSingleField(line, s);
      continue;
    }
    // Text columns are quoted, so whatever they hold reads back; a plain
    // column cannot hold a separator.
    AppendQuotedField(line, c.form == Form::QuotedTrimmed ? text::TrimView(s) : s);
  }
  return line;
}

}  // namespace

std::string FormatStandardRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                 std::int32_t index2, std::string_view notation, std::string_view datum) {
  // Tags compare without regard to letter case; the line carries the tag in capitals.
  const std::string upper = text::UpperCase(tag);
  LineTexts t;
  t.tag = upper;
  t.notation = notation;
  t.datum = datum;
  if (upper == "WPT") {
    const WaypointText w = WaypointToText(context.data, context.selection, index1);
    t.waypoint = &w;
    t.coordinates = WriteCoordinates(w[wpt::lat], w[wpt::lon], notation, datum);
    return Line(context, t);
  }
  if (upper == "RTH") {
    const RouteHeaderText h = RouteHeaderToText(context.data, context.selection, index1);
    t.routeHeader = &h;
    return Line(context, t);
  }
  if (upper == "RTP") {
    const RoutePointText rp = RoutePointToText(context.data, context.selection, index1, index2);
    t.routePoint = &rp;
    t.waypoint = &rp.waypoint;
    t.coordinates = WriteCoordinates(rp.waypoint[wpt::lat], rp.waypoint[wpt::lon], notation, datum);
    return Line(context, t);
  }
  if (upper == "TRH") {
    const TrackHeaderText th = TrackHeaderToText(context.data, context.selection, index1);
    t.trackHeader = &th;
    return Line(context, t);
  }
  if (upper == "TRP") {
    const TrackPointText tp = TrackPointToText(context.data, context.selection, index1, index2);
    t.trackPoint = &tp;
    t.coordinates = WriteCoordinates(tp.lat, tp.lon, notation, datum);
    t.time = TimeToText(tp.time, context.utcOffset);
    if (index2 <= 1) {
      t.legDistance.push_back('0');  // the first point of a segment
    } else {
      const TrackPointText prev = TrackPointPositionText(context.data, context.selection, index1, index2 - 1);
      t.legDistance = text::GeneralNumber(geo::GreatCircleKm(prev.lat, prev.lon, tp.lat, tp.lon) * 1000);
    }
    return Line(context, t);
  }
  return {};
}

}  // namespace tess::formats
