#include "formats/standard_reader.h"

#include "formats/coordinate_text.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/time_text.h"
#include "text/chars.h"

namespace tess::formats {

namespace {

// Field n of the line without quotes and equals signs.
std::string F(const FieldArray& f, int n) { return UnquoteField(f[n]); }

// The waypoint part of WPT and RTP lines: columns 4 .. 44 by the column table;
// the notes columns are not read.
WaypointText ReadWaypoint(const FieldArray& f, std::string_view tag) {
  WaypointText w;
  const auto columns = StandardColumns(tag);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].source == Source::Waypoint) w[columns[i].field] = F(f, static_cast<int>(i + 1));
  }
  const CoordinateTexts c = ReadCoordinates(F(f, 5), F(f, 6), F(f, 2), F(f, 3));
  w[wpt::lat] = c.lat;
  w[wpt::lon] = c.lon;
  return w;
}

void ReadRoutePoint(ReadContext& context, const FieldArray& f) {
  ImportState& s = context.state;
  if (s.currentRoute <= 0 || s.nextRoutePoint < 0) return;
  RoutePointText rp;
  rp.link_class = F(f, 45);
  for (int k = 0; k < 18; ++k) rp.link_subclass[static_cast<std::size_t>(k)] = F(f, 46 + k);
  rp.link_ident = F(f, 64);
  rp.waypoint = ReadWaypoint(f, "RTP");
  s.nextRoutePoint = TextToRoutePoint(context.data, rp, s.currentRoute, s.nextRoutePoint) + 1;
}

void ReadTrackPoint(ReadContext& context, const FieldArray& f) {
  ImportState& s = context.state;
  if (s.currentTrack <= 0 || s.nextTrackPoint < 0) return;
  TrackPointText tp;
  tp.time = TextToTime(F(f, 6), context.utcOffset);
  if (tp.time == kNotATime) return;
  const CoordinateTexts c = ReadCoordinates(F(f, 4), F(f, 5), F(f, 2), F(f, 3));
  tp.lat = c.lat;
  tp.lon = c.lon;
  tp.new_trk = BooleanText(TextIsTrue(F(f, 7)));
  tp.alt = F(f, 8);
  tp.dpth = F(f, 9);
  s.nextTrackPoint = TextToTrackPoint(context.data, tp, s.currentTrack, s.nextTrackPoint) + 1;
}

}  // namespace

void ReadStandardRecord(ReadContext& context, const FieldArray& fields) {
  if (fields.TooMany()) return;
  const std::string tag = text::UpperCase(F(fields, 1));
  ImportState& s = context.state;
  if (tag == "WPT") {
    TextToWaypoint(context.data, ReadWaypoint(fields, "WPT"), kAppend);
  } else if (tag == "RTH") {
    const RouteHeaderText h{F(fields, 2), F(fields, 3), F(fields, 4)};
    s.currentRoute = TextToRouteHeader(context.data, h, kAppend);
    s.nextRoutePoint = 0;
  } else if (tag == "RTP") {
    ReadRoutePoint(context, fields);
  } else if (tag == "TRH") {
    TrackHeaderText th;
    th.trk_pnt_num = F(fields, 2);
    th.dspl = BooleanText(TextIsTrue(F(fields, 3)));
    th.color = F(fields, 4);
    th.trk_ident = F(fields, 5);
    s.currentTrack = TextToTrackHeader(context.data, th, kAppend);
    s.nextTrackPoint = 0;
  } else if (tag == "TRP") {
    ReadTrackPoint(context, fields);
  }
}

}  // namespace tess::formats
