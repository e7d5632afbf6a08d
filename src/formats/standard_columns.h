// The columns of the standard format's record lines, one table per record
// kind: the column name, where its text comes from and how it is written.
// The writer, the reader and the column-name lines all walk these tables.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tess::formats {

enum class Source {
  Tag,            // the record tag itself
  Notation,       // the notation the line is written in
  Datum,          // the datum the line is written on
  Waypoint,       // text `field` of the (point's) WaypointText
  Lat,            // latitude in notation and datum
  Lon,            // longitude likewise
  SymbolName,     // the name of the waypoint's symbol number
  DisplayName,    // the name of the waypoint's display code
  LinkClass,      // route link class
  LinkSubclass,   // route link subclass `field` (0..17)
  LinkIdent,      // route link ident
  RouteNumber,    // RouteHeaderText.nmbr
  RouteComment,   // RouteHeaderText.cmnt
  RoutePoints,    // RouteHeaderText.rte_wpt_num
  SegmentPoints,  // TrackHeaderText.trk_pnt_num
  TrackDisplay,   // TrackHeaderText.dspl
  TrackColor,     // TrackHeaderText.color
  TrackIdent,     // TrackHeaderText.trk_ident
  Time,           // TrackPointText.time as local date and time
  NewTrack,       // TrackPointText.new_trk
  Altitude,       // TrackPointText.alt
  Depth,          // TrackPointText.dpth
  LegDistance,    // metres from the previous point of the segment
};

enum class Form {
  Plain,          // as it stands
  Quoted,         // =".."
  QuotedTrimmed,  // =".." around the text without leading and trailing spaces
};

struct Column {
  std::string_view name;
  Source source;
  std::size_t field = 0;
  Form form = Form::Plain;
};

// The column table of tag "WPT", "RTH", "RTP", "TRH" or "TRP" (exact, upper
// case); empty for any other tag. Column n of a line is element n - 1.
std::span<const Column> StandardColumns(std::string_view tag);

// The column names of that record kind (tag in any letter case) joined with
// TAB; "" for any other tag.
std::string StandardHeaderLine(std::string_view tag);

}  // namespace tess::formats
