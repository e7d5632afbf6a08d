// Reading WPT+ lines: a pre-scan that counts the points of every route and
// track segment, then every line rewritten as a standard line and stored by
// the standard reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/track_segments.h"
#include "formats/fields.h"
#include "formats/import_window.h"
#include "formats/line_batch.h"
#include "formats/line_kind.h"
#include "formats/standard_reader.h"

namespace tess::formats {

// The mode of WptPlusToStandard that makes the header of a new segment.
inline constexpr std::string_view kSegmentHeaderMode = "H";


// The point counts of a WPT+ text, in file order: element k is the number of
// points after the k-th RN line or segment start (element 0 those before any).
// No cap on their number.
class SegmentCounts {
 public:
  std::int32_t At(std::size_t k) const { return k < counts_.size() ? counts_[k] : 0; }
  std::size_t Size() const { return counts_.size(); }
  void Open();             // a new route or segment: its count starts at 0
  void Add(std::size_t k);  // one more point of route or segment k

 private:
  std::vector<std::int32_t> counts_ = std::vector<std::int32_t>(1);
};

// The counting of the pre-scan, one WPT+ record line at a time (tag and
// whether field 7 is "1").
class PrescanCounter {
 public:
  void Add(std::string_view tag, bool startsFlag);
  SegmentCounts& Counts() { return counts_; }

 private:
  SegmentCounts counts_;
  std::size_t route_ = 0;
  std::size_t track_ = 0;
  SegmentOpening opening_;
};

// Whether field 7 of a TP line asks for a new segment.
bool StartsSegmentFlag(const FieldViews& f);

// The counts of the WPT+ lines among lines, showing "Handling... n tag" as it
// goes. A track point counts to the last segment start, a route point to the
// last RN line, whatever lies between them.
SegmentCounts WptPlusPrescan(const NextLine& lines, ImportWindow& window);
// The same on the calling thread and helpers more, the lines split on any of them.
SegmentCounts WptPlusPrescan(const LineSource& lines, ImportWindow& window, unsigned helpers);
SegmentCounts WptPlusPrescan(const std::vector<std::string>& lines, ImportWindow& window);

// One WPT+ line as a standard line; mode is the datum name, or
// kSegmentHeaderMode for the TRH line of the segment a TP line opens. Other
// tags give a line with an empty tag.
FieldArray WptPlusToStandard(const FieldArray& f, std::int32_t count, std::string_view mode);
// The same into g, which it replaces, so that line after line reuses its room.
void WptPlusToStandard(const FieldArray& f, std::int32_t count, std::string_view mode, FieldArray& g);

// The state of one file's WPT+ lines.
struct WptPlusReadState {
  std::string datum;     // "" until a datum line or the first record line
  SegmentCounts counts;  // from the pre-scan
  std::size_t segment = 0;     // RN lines and segment starts read so far
  SegmentOpening opening;  // the file's first TP line opens a segment
  FieldArray standard;     // each line's standard form, in the room of the line before
};

// A datum line: "Tokyo mean" sets the datum to "Tokyo", "WGS84" (also written
// "WGS 84") to "WGS84"; others leave it. Then the protocols are chosen anew.
void ReadWptPlusDatumLine(WptPlusReadState& state, const FieldArray& f, ImportWindow& window);
// The datum change of a datum line alone.
void ApplyDatumLine(const FieldViews& f, std::string& datum);
// The datum a record line is read on when datum is the last one set ("" for none).
std::string_view RecordDatum(std::string_view datum);

// A WP, RN, RP or TP line, stored through the standard reader. The file's first
// TP line opens a new segment whatever its flag.
void ReadWptPlusRecord(ReadContext& context, WptPlusReadState& state, const FieldArray& f);

// ReadWptPlusRecord of a WP, RP or TP line in two steps, as for the standard
// lines: what the line gives on a datum, read on any thread, then the storing.
struct WptPlusRecordRead {
  std::string datum;            // the datum the line was read on
  bool startsFlag = false;      // TP: field 7 asks for a new segment
  StandardRecordRead standard;  // the line as its standard record
  std::string timeRoom;         // TP: room for the date and time its standard form holds
};
// The line is read as its standard form (WptPlusToStandard) would be read, without making it.
void ReadWptPlusLine(const FieldViews& f, std::string_view datum, int utcOffset, WptPlusRecordRead& read);
// Stores a line read on the datum of state (which the caller makes sure of).
void StoreWptPlusRecord(ReadContext& context, WptPlusReadState& state, WptPlusRecordRead& read);

}  // namespace tess::formats
