/*
 * Writes one record as a line of TAB-separated fields. Append has the texts of the record made in
 * the writer's own buffers, points a LineTexts at them, and AppendLine then walks the columns of
 * the tag and fetches each field through SourceText. Since a LineTexts holds only views and
 * pointers, the buffers must stay unchanged until AppendLine returns. Track points also carry
 * their place over from one call to the next, so a segment written in order reads each point once.
 */
#include "formats/standard_writer.h"

#include <bit>
#include <vector>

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
  // These stay null unless the branch for the tag in Append sets them.
  const WaypointText* waypoint = nullptr;
  const RoutePointText* routePoint = nullptr;
  const RouteHeaderText* routeHeader = nullptr;
  const TrackHeaderText* trackHeader = nullptr;
  const CoordinateTexts* coordinates = nullptr;
  // Left empty by records other than track points.
  std::string_view time, newTrack, altitude, depth, legDistance;
};

// The name at the rounded number of text, "" outside the table.
std::string_view NameAt(std::span<const std::string> names, const std::string& number) {
  // An index equal to the table size is already outside: with 16 names, "15" gives the last one
  // and "16" gives "".
  const auto n = text::ToInt32(text::NumericPrefix(number));
  if (!n || *n < 0 || static_cast<std::size_t>(*n) >= names.size()) return {};
  return names[static_cast<std::size_t>(*n)];
}

// Pointers are followed without a null check, so the columns of a tag may name only sources that
// its branch in Append fills. The result is a view into those texts or the name tables, not a
// copy.
std::string_view SourceText(const WriteContext& context, const LineTexts& t, const Column& c) {
  switch (c.source) {
    case Source::Tag: return t.tag;
    case Source::Notation: return t.notation;
    case Source::Datum: return t.datum;
    case Source::Waypoint: return (*t.waypoint)[c.field];
    case Source::Lat: return t.coordinates->lat;
    case Source::Lon: return t.coordinates->lon;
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
    case Source::NewTrack: return t.newTrack;
    case Source::Altitude: return t.altitude;
    case Source::Depth: return t.depth;
    case Source::LegDistance: return t.legDistance;
  }
  return {};
}

// The columns joined as AppendTab joins them. Room for the whole line is made
// first, so that each field is written straight into it; texts keeps the
// views of the fields between the two steps.
void AppendLine(std::string& out, const WriteContext& context, const LineTexts& t,
                std::vector<std::string_view>& texts) {
  const std::span<const Column> columns = StandardColumns(t.tag);
  texts.resize(columns.size());
  std::size_t room = columns.size();  // the TABs, and one to spare
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    // Text columns are quoted, so whatever they hold reads back; a plain
    // column cannot hold a separator.
    texts[i] = c.form == Form::QuotedTrimmed ? text::TrimView(SourceText(context, t, c)) : SourceText(context, t, c);
    // The room must cover the most the matching Put call can write, as that call gets a bare
    // pointer and no limit. Both loops therefore have to choose by the same test of the form.
    room += c.form == Form::Plain ? SingleFieldRoom(texts[i]) : QuotedFieldRoom(texts[i]);
  }
  const std::size_t start = out.size();
  // This may move the buffer, so the write pointer is taken afterwards, and no field may be a view
  // into out itself.
  out.resize(start + room);
  char* end = out.data() + start;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) *end++ = '\t';
    end = columns[i].form == Form::Plain ? PutSingleField(end, texts[i]) : PutQuotedField(end, texts[i]);
  }
  // Cuts off the room that was reserved but not used.
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

std::string_view StandardLineWriter::SingleText::Of(float value) {
  // Comparing bits keeps 0 and -0 apart and lets a repeated NaN match itself, which == would not.
  // Without written_, a first height of 0 would match the initial value_ and return the still
  // empty text.
  if (!written_ || std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(value_)) {
    text_.clear();
    text::AppendGeneralSingle(text_, value);
    value_ = value;
    written_ = true;
  }
  return text_;
}

// Each call starts a fresh writer, so a track point after the first has its predecessor read
// again; a kept StandardLineWriter avoids that for runs of lines.
std::string FormatStandardRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                 std::int32_t index2, std::string_view notation, std::string_view datum) {
  std::string line;
  StandardLineWriter(context).Append(line, tag, index1, index2, notation, datum);
  return line;
}

void StandardLineWriter::WritePlace(const WaypointText& w, std::string_view notation, std::string_view datum) {
  WriteCoordinates(text::NumericPrefix(w[wpt::lat]), text::NumericPrefix(w[wpt::lon]), notation, datum, coordinates_);
}

void StandardLineWriter::Append(std::string& out, std::string_view tag, std::int32_t index1, std::int32_t index2,
                                std::string_view notation, std::string_view datum) {
  // Tags compare without regard to letter case; the line carries the tag in capitals.
  const std::string upper = text::UpperCase(tag);
  LineTexts t;
  t.tag = upper;
  t.notation = notation;
  t.datum = datum;
  t.coordinates = &coordinates_;
  if (upper == "WPT") {
    WaypointToText(context_.data, context_.selection, index1, waypoint_);
    t.waypoint = &waypoint_;
    WritePlace(waypoint_, notation, datum);
  } else if (upper == "RTH") {
    routeHeader_ = RouteHeaderToText(context_.data, context_.selection, index1);
    t.routeHeader = &routeHeader_;
  } else if (upper == "RTP") {
    RoutePointToText(context_.data, context_.selection, index1, index2, routePoint_);
    t.routePoint = &routePoint_;
    // The waypoint columns of a route point read from the waypoint inside it, through the same
    // pointer a WPT line uses.
    t.waypoint = &routePoint_.waypoint;
    WritePlace(routePoint_.waypoint, notation, datum);
  } else if (upper == "TRH") {
    trackHeader_ = TrackHeaderToText(context_.data, context_.selection, index1);
    t.trackHeader = &trackHeader_;
  } else if (upper == "TRP") {
    // The point before in the segment is most often the one written last.
    const bool follows = index1 == lastSegment_ && index2 == lastPoint_ + 1;
    // Positions and times are the numbers their texts read back as.
    geo::Position before = place_;
    // After point 5 of a segment, point 6 takes its start from place_, while a jump to point 9 has
    // point 8 read here. The copy in before must be made ahead of the update of place_ below.
    if (!follows && index2 > 1) {
      TrackPointNumbers previous;
      TrackPointToNumbers(context_.data, context_.selection, index1, index2 - 1, previous);
      before = {text::GeneralValue(previous.lat), text::GeneralValue(previous.lon), 0};
    }
    TrackPointToNumbers(context_.data, context_.selection, index1, index2, point_);
    // Only track point lines change this state, so other records written in between do not break
    // the run. The stored points must not change between the calls, or the next distance starts
    // from an old place.
    lastSegment_ = index1;
    lastPoint_ = index2;
    place_ = {text::GeneralValue(point_.lat), text::GeneralValue(point_.lon), 0};
    WriteCoordinates(place_.lat, place_.lon, notation, datum, coordinates_);
    time_.clear();
    AppendTimeText(time_, text::GeneralValue(point_.time), context_.utcOffset);
    t.time = time_;
    t.newTrack = point_.present ? BooleanView(point_.new_trk) : std::string_view();
    // Without heights the field is empty, which differs from a height of 0.
    t.altitude = point_.heights ? altitude_.Of(point_.alt) : std::string_view();
    t.depth = point_.heights ? depth_.Of(point_.dpth) : std::string_view();
    legDistance_.clear();
    if (index2 <= 1) {
      legDistance_ += '0';  // the first point of a segment
    } else {
      // Measured between the stored positions, so the distance is the same whatever notation or
      // datum the line uses; 0.25 km becomes 250.
      const double km = geo::GreatCircleKm(before.lat, before.lon, place_.lat, place_.lon);
      text::AppendGeneralNumber(legDistance_, km * 1000);
    }
    t.legDistance = legDistance_;
  } else {
    // An unknown tag leaves out and the remembered track point untouched.
    return;
  }
  AppendLine(out, context_, t, columnTexts_);
}

}  // namespace tess::formats
