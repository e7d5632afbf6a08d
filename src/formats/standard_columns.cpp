/*
 * Lays out the lines of the standard format as constant tables, one per record tag, whose entries
 * pair a column's name with the source of its text and the form it is written in. StandardColumns
 * finds the table for a tag, and StandardHeaderLine joins that table's names into a column-name
 * line. An entry's place is its column number: ReadWaypoint takes entry i from field i + 1, while
 * coordinates, links, headers and track points are read by fixed field numbers. Inserting or
 * moving an entry therefore changes how lines are read, and those numbers must move with it.
 */
#include "formats/standard_columns.h"

#include "formats/fields.h"
#include "formats/record_text.h"
#include "text/chars.h"

namespace tess::formats {

namespace {

// WPT: the notes columns plain, the variable-length texts trimmed.
constexpr Column kWaypointColumns[] = {
    {"WPT", Source::Tag},  // 1
    {"DegreeType", Source::Notation},  // 2
    {"Datum", Source::Datum},  // 3
    {"ident", Source::Waypoint, wpt::ident, Form::Quoted},  // 4
    {"lat", Source::Lat},  // 5
    {"lon", Source::Lon},  // 6
    {"cmnt", Source::Waypoint, wpt::cmnt, Form::Quoted},  // 7
    {"smbl", Source::Waypoint, wpt::smbl, Form::Quoted},  // 8
    {"smbl(notes)", Source::SymbolName, 0, Form::Plain},  // 9
    {"dspl", Source::Waypoint, wpt::dspl, Form::Quoted},  // 10
    {"dspl(notes)", Source::DisplayName, 0, Form::Plain},  // 11
    {"dst", Source::Waypoint, wpt::dst, Form::Plain},  // 12
    {"color", Source::Waypoint, wpt::color, Form::Plain},  // 13
    {"wpt_class", Source::Waypoint, wpt::wpt_class, Form::Plain},  // 14
    {"attr", Source::Waypoint, wpt::attr, Form::Plain},  // 15
    {"subclass(1/18)", Source::Waypoint, wpt::subclass(1), Form::Plain},  // 16
    {"subclass(2/18)", Source::Waypoint, wpt::subclass(2), Form::Plain},  // 17
    {"subclass(3/18)", Source::Waypoint, wpt::subclass(3), Form::Plain},  // 18
    {"subclass(4/18)", Source::Waypoint, wpt::subclass(4), Form::Plain},  // 19
    {"subclass(5/18)", Source::Waypoint, wpt::subclass(5), Form::Plain},  // 20
    {"subclass(6/18)", Source::Waypoint, wpt::subclass(6), Form::Plain},  // 21
    {"subclass(7/18)", Source::Waypoint, wpt::subclass(7), Form::Plain},  // 22
    {"subclass(8/18)", Source::Waypoint, wpt::subclass(8), Form::Plain},  // 23
    {"subclass(9/18)", Source::Waypoint, wpt::subclass(9), Form::Plain},  // 24
    {"subclass(10/18)", Source::Waypoint, wpt::subclass(10), Form::Plain},  // 25
    {"subclass(11/18)", Source::Waypoint, wpt::subclass(11), Form::Plain},  // 26
    {"subclass(12/18)", Source::Waypoint, wpt::subclass(12), Form::Plain},  // 27
    {"subclass(13/18)", Source::Waypoint, wpt::subclass(13), Form::Plain},  // 28
    {"subclass(14/18)", Source::Waypoint, wpt::subclass(14), Form::Plain},  // 29
    {"subclass(15/18)", Source::Waypoint, wpt::subclass(15), Form::Plain},  // 30
    {"subclass(16/18)", Source::Waypoint, wpt::subclass(16), Form::Plain},  // 31
    {"subclass(17/18)", Source::Waypoint, wpt::subclass(17), Form::Plain},  // 32
    {"subclass(18/18)", Source::Waypoint, wpt::subclass(18), Form::Plain},  // 33
    {"alt", Source::Waypoint, wpt::alt, Form::Plain},  // 34
    {"dpth", Source::Waypoint, wpt::dpth, Form::Plain},  // 35
    {"dist", Source::Waypoint, wpt::dist, Form::Plain},  // 36
    {"state", Source::Waypoint, wpt::state, Form::Quoted},  // 37
    {"cc", Source::Waypoint, wpt::cc, Form::Quoted},  // 38
    {"idents", Source::Waypoint, wpt::idents, Form::QuotedTrimmed},  // 39
    {"comment", Source::Waypoint, wpt::comment, Form::QuotedTrimmed},  // 40
    {"facility", Source::Waypoint, wpt::facility, Form::QuotedTrimmed},  // 41
    {"city", Source::Waypoint, wpt::city, Form::QuotedTrimmed},  // 42
    {"addr", Source::Waypoint, wpt::addr, Form::QuotedTrimmed},  // 43
    {"cross_road", Source::Waypoint, wpt::cross_road, Form::QuotedTrimmed},  // 44
};

// The second name matters beyond the heading: ClassifyLine knows this column-name line by "nmbr"
// in field 2, and without it a line starting with RTH would be taken for a record. ReadRouteHeader
// takes fields 2, 3 and 4 by number, in this order. The 0 in the comment's entry only fills the
// place of field so that the form can follow; entries that stop at the source are Plain.
constexpr Column kRouteHeaderColumns[] = {
    {"RTH", Source::Tag},
    {"nmbr", Source::RouteNumber},
    {"cmnt", Source::RouteComment, 0, Form::Quoted},
    {"rte_wpt_num", Source::RoutePoints},
};

// RTP: the notes columns quoted, the texts as they are.
constexpr Column kRoutePointColumns[] = {
    {"RTP", Source::Tag},  // 1
    {"DegreeType", Source::Notation},  // 2
    {"Datum", Source::Datum},  // 3
    {"(wp)ident", Source::Waypoint, wpt::ident, Form::Quoted},  // 4
    {"(wp)lat", Source::Lat},  // 5
    {"(wp)lon", Source::Lon},  // 6
    {"(wp)cmnt", Source::Waypoint, wpt::cmnt, Form::Quoted},  // 7
    {"(wp)smbl", Source::Waypoint, wpt::smbl, Form::Quoted},  // 8
    {"(wp)smbl(notes)", Source::SymbolName, 0, Form::Quoted},  // 9
    {"(wp)dspl", Source::Waypoint, wpt::dspl, Form::Quoted},  // 10
    {"(wp)dspl(notes)", Source::DisplayName, 0, Form::Quoted},  // 11
    {"(wp)dst", Source::Waypoint, wpt::dst, Form::Plain},  // 12
    {"(wp)color", Source::Waypoint, wpt::color, Form::Plain},  // 13
    {"(wp)wpt_class", Source::Waypoint, wpt::wpt_class, Form::Plain},  // 14
    {"(wp)attr", Source::Waypoint, wpt::attr, Form::Plain},  // 15
    {"(wp)subclass(1/18)", Source::Waypoint, wpt::subclass(1), Form::Plain},  // 16
    {"(wp)subclass(2/18)", Source::Waypoint, wpt::subclass(2), Form::Plain},  // 17
    {"(wp)subclass(3/18)", Source::Waypoint, wpt::subclass(3), Form::Plain},  // 18
    {"(wp)subclass(4/18)", Source::Waypoint, wpt::subclass(4), Form::Plain},  // 19
    {"(wp)subclass(5/18)", Source::Waypoint, wpt::subclass(5), Form::Plain},  // 20
    {"(wp)subclass(6/18)", Source::Waypoint, wpt::subclass(6), Form::Plain},  // 21
    {"(wp)subclass(7/18)", Source::Waypoint, wpt::subclass(7), Form::Plain},  // 22
    {"(wp)subclass(8/18)", Source::Waypoint, wpt::subclass(8), Form::Plain},  // 23
    {"(wp)subclass(9/18)", Source::Waypoint, wpt::subclass(9), Form::Plain},  // 24
    {"(wp)subclass(10/18)", Source::Waypoint, wpt::subclass(10), Form::Plain},  // 25
    {"(wp)subclass(11/18)", Source::Waypoint, wpt::subclass(11), Form::Plain},  // 26
    {"(wp)subclass(12/18)", Source::Waypoint, wpt::subclass(12), Form::Plain},  // 27
    {"(wp)subclass(13/18)", Source::Waypoint, wpt::subclass(13), Form::Plain},  // 28
    {"(wp)subclass(14/18)", Source::Waypoint, wpt::subclass(14), Form::Plain},  // 29
    {"(wp)subclass(15/18)", Source::Waypoint, wpt::subclass(15), Form::Plain},  // 30
    {"(wp)subclass(16/18)", Source::Waypoint, wpt::subclass(16), Form::Plain},  // 31
    {"(wp)subclass(17/18)", Source::Waypoint, wpt::subclass(17), Form::Plain},  // 32
    {"(wp)subclass(18/18)", Source::Waypoint, wpt::subclass(18), Form::Plain},  // 33
    {"(wp)alt", Source::Waypoint, wpt::alt, Form::Plain},  // 34
    {"(wp)dpth", Source::Waypoint, wpt::dpth, Form::Plain},  // 35
    {"(wp)dist", Source::Waypoint, wpt::dist, Form::Plain},  // 36
    {"(wp)state", Source::Waypoint, wpt::state, Form::Quoted},  // 37
    {"(wp)cc", Source::Waypoint, wpt::cc, Form::Quoted},  // 38
    {"(wp)idents", Source::Waypoint, wpt::idents, Form::Quoted},  // 39
    {"(wp)comment", Source::Waypoint, wpt::comment, Form::Quoted},  // 40
    {"(wp)facility", Source::Waypoint, wpt::facility, Form::Quoted},  // 41
    {"(wp)city", Source::Waypoint, wpt::city, Form::Quoted},  // 42
    {"(wp)addr", Source::Waypoint, wpt::addr, Form::Quoted},  // 43
    {"(wp)cross_road", Source::Waypoint, wpt::cross_road, Form::Quoted},  // 44
    {"(link)class", Source::LinkClass},  // 45
    {"(link)subclass(1/18)", Source::LinkSubclass, 0},  // 46
    {"(link)subclass(2/18)", Source::LinkSubclass, 1},  // 47
    {"(link)subclass(3/18)", Source::LinkSubclass, 2},  // 48
    {"(link)subclass(4/18)", Source::LinkSubclass, 3},  // 49
    {"(link)subclass(5/18)", Source::LinkSubclass, 4},  // 50
    {"(link)subclass(6/18)", Source::LinkSubclass, 5},  // 51
    {"(link)subclass(7/18)", Source::LinkSubclass, 6},  // 52
    {"(link)subclass(8/18)", Source::LinkSubclass, 7},  // 53
    {"(link)subclass(9/18)", Source::LinkSubclass, 8},  // 54
    {"(link)subclass(10/18)", Source::LinkSubclass, 9},  // 55
    {"(link)subclass(11/18)", Source::LinkSubclass, 10},  // 56
    {"(link)subclass(12/18)", Source::LinkSubclass, 11},  // 57
    {"(link)subclass(13/18)", Source::LinkSubclass, 12},  // 58
    {"(link)subclass(14/18)", Source::LinkSubclass, 13},  // 59
    {"(link)subclass(15/18)", Source::LinkSubclass, 14},  // 60
    {"(link)subclass(16/18)", Source::LinkSubclass, 15},  // 61
    {"(link)subclass(17/18)", Source::LinkSubclass, 16},  // 62
    {"(link)subclass(18/18)", Source::LinkSubclass, 17},  // 63
    {"(link)ident", Source::LinkIdent, 0, Form::Quoted},  // 64
};

// Here "trk_pnt_num" has to stay second, since ClassifyLine tells the column-name line from a TRH
// record by it. ReadTrackHeader reads fields 2 to 5 by number. The number of points in field 2
// goes to the store with the header, but the reader then sets the count to 0 and raises it with
// each point stored: a line that declares 50 points and is followed by 3 good ones ends with 3.
constexpr Column kTrackHeaderColumns[] = {
    {"TRH", Source::Tag},
    {"trk_pnt_num", Source::SegmentPoints},
    {"hdr.dspl", Source::TrackDisplay},
    {"hdr.color", Source::TrackColor},
    {"hdr.trk_ident", Source::TrackIdent, 0, Form::Quoted},
};

// Entries run from left to right, several to a row, so time is column 6 and leg_dist(m) column 10.
// There is no identifier in column 4 as in WPT and RTP lines, so latitude and longitude are
// columns 4 and 5 here instead of 5 and 6. ReadTrackPoint reads columns 2 to 9; the leg distance
// follows from the points themselves and is not read back. No entry names a form, so the whole
// line is Plain.
constexpr Column kTrackPointColumns[] = {
    {"TRP", Source::Tag},       {"DegreeType", Source::Notation}, {"Datum", Source::Datum},
    {"lat", Source::Lat},       {"lon", Source::Lon},             {"time", Source::Time},
    {"new_trk", Source::NewTrack}, {"alt", Source::Altitude},     {"dpth", Source::Depth},
    {"leg_dist(m)", Source::LegDistance},
};

}  // namespace

// Compares the tag exactly as given, so a caller brings it to upper case first or passes a
// literal, as ReadWaypoint does. The span refers to the constant tables and not to the tag, so it
// stays valid after the tag's text is gone, and the caller owns nothing.
std::span<const Column> StandardColumns(std::string_view tag) {
  // Each span takes its length from its array, so no count has to be kept in step when a table
  // grows: 44 entries for WPT, 4 for RTH, 64 for RTP, 5 for TRH and 10 for TRP.
  if (tag == "WPT") return kWaypointColumns;
  if (tag == "RTH") return kRouteHeaderColumns;
  if (tag == "RTP") return kRoutePointColumns;
  if (tag == "TRH") return kTrackHeaderColumns;
  if (tag == "TRP") return kTrackPointColumns;
  // An empty span lets callers loop without a test of their own: the loop just does not run.
  return {};
}

// Uses the same tables as the records, so a renamed or added column shows in the heading without a
// change here. For example "rth" is raised to RTH and gives the four names RTH, nmbr, cmnt and
// rte_wpt_num; the first name is the tag itself, so a heading starts like the records below it.
std::string StandardHeaderLine(std::string_view tag) {
  std::string line;
  // The upper-cased tag is a temporary that may be gone before the first pass of the loop; that
  // does no harm because the span points into the tables and the tag is needed only for the
  // lookup.
  for (const Column& c : StandardColumns(text::UpperCase(tag))) AppendTab(line, c.name);
  return line;
}

}  // namespace tess::formats
