// The writer of one standard-format record line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "formats/coordinate_text.h"
#include "formats/record_text.h"
#include "geo/datum.h"

namespace tess::formats {

// What the line writers read: the records, the layouts in use, the name tables
// of those layouts (for the notes columns) and the UTC offset in hours.
struct WriteContext {
  const InternalData& data;
  const ProtocolSelection& selection;
  std::span<const std::string> symbolNames;   // indexed by symbol number 0..18000
  std::span<const std::string> displayNames;  // indexed by display code 0..15
  int utcOffset = 9;
};

// One line without line end for tag "WPT" (index1 = waypoint slot), "RTH"
// (route), "RTP" (route, point), "TRH" (segment) or "TRP" (segment, point),
// coordinates in notation ("D", "DMS", "MPS") on datum ("WGS84", "Tokyo").
// Tags compare without regard to letter case; any other tag gives "".
std::string FormatStandardRecord(const WriteContext& context, std::string_view tag, std::int32_t index1,
                                 std::int32_t index2, std::string_view notation, std::string_view datum);

// The writer of many such lines: each is appended to a text, and the texts of
// its record are made in room kept from the records before. Not shared
// between threads: each thread writing lines has its own.
class StandardLineWriter {
 public:
  explicit StandardLineWriter(const WriteContext& context) : context_(context) {}
  // Appends FormatStandardRecord(context, tag, ...) to out.
  void Append(std::string& out, std::string_view tag, std::int32_t index1, std::int32_t index2,
              std::string_view notation, std::string_view datum);

 private:
  // The coordinate texts of a waypoint's texts into coordinates_.
  void WritePlace(const WaypointText& w, std::string_view notation, std::string_view datum);

  const WriteContext& context_;
  WaypointText waypoint_;
  RoutePointText routePoint_;
  RouteHeaderText routeHeader_;
  TrackHeaderText trackHeader_;
  TrackPointNumbers point_;
  geo::Position place_;                           // where point_ lies, as its texts read
  std::int32_t lastSegment_ = 0, lastPoint_ = 0;  // the point last written
  CoordinateTexts coordinates_;
  std::string time_, legDistance_;
  // GeneralSingle of a height, written again only when it changes: most
  // depths are the "no value" marker, and heights change slowly.
  class SingleText {
   public:
    std::string_view Of(float value);

   private:
    std::string text_;
    float value_ = 0;
    bool written_ = false;
  };
  SingleText altitude_, depth_;
  std::vector<std::string_view> columnTexts_;  // the fields of the line being written
};

}  // namespace tess::formats
