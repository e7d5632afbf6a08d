// The reader of one standard-format record line, and the import state that
// carries the current route and track segment from line to line and file to file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/internal_data.h"
#include "formats/fields.h"
#include "formats/import_skips.h"
#include "formats/record_text.h"

namespace tess::formats {

// Kept for the life of the program: zero at start, never reset. RTH and TRH
// lines set the current route / segment, RTP and TRP lines use and advance the
// next point. A current route or segment of kNotStored (or a negative next
// point) means the rest of that route or segment is dropped, for the reason
// its header was refused.
struct ImportState {
  std::int32_t currentRoute = 0;
  std::int32_t nextRoutePoint = 0;
  std::int32_t currentTrack = 0;
  std::int32_t nextTrackPoint = 0;
  SkipReason routeRefused = SkipReason::NoHeader;
  SkipReason trackRefused = SkipReason::NoHeader;
};

// What the readers change and read: the records, the import state, the UTC
// offset in hours that local times in files are read at, and the tally of
// what could not be stored.
struct ReadContext {
  InternalData& data;
  ImportState& state;
  int utcOffset = 9;
  ImportSkips skipped{};
  // Threads that may help the calling one read a file's lines (0: it reads
  // them alone); none given: as many as the process's cores allow.
  std::optional<unsigned> helpers{};
};

// Stores the record of one standard line (tag in field 1, any letter case).
// Lines that cannot be stored whole leave InternalData as it was and are
// counted in context.skipped: a line of more than 256 fields, a record that
// does not fit its table, a field out of its range, an RTP or TRP line with no
// route or segment to go to, and a TRP line whose time is not a date. A route
// point or track point that is refused for its own fields leaves the rest of
// its route or segment to be read.
//
// A route's or segment's point count is the number of its points stored, not
// the number its header declares: a header that promises more points than
// follow, or points beyond the table, leave no slot counted that was never
// written.
void ReadStandardRecord(ReadContext& context, const FieldArray& fields);

// ReadStandardRecord in two steps: what depends on the line alone (its texts,
// coordinates, time and numbers), which any thread may read, and the storing,
// which checks the state and the tables in the order of the lines.
struct StandardRecordRead {
  enum class Kind { None, Waypoint, RouteHeader, RoutePoint, TrackHeader, TrackPoint };
  Kind kind = Kind::None;
  bool tooMany = false;           // more than 256 fields
  RoutePointRecords routePoint;   // RTP; its waypoint alone for WPT
  RouteHeaderText routeHeader;    // RTH
  TrackHeaderText trackHeader;    // TRH
  bool badTime = false;           // TRP: its time is no date
  TrackPointRecord trackPoint;    // TRP
};
void ReadStandardLine(const FieldViews& fields, int utcOffset, StandardRecordRead& read);
void ReadStandardLine(const FieldArray& fields, int utcOffset, StandardRecordRead& read);

// The fields of a record line as the standard reader takes them: field n
// (1 ..) without its quotes and equals signs, a view that stays valid as long
// as the source does.
class StandardFields {
 public:
  virtual std::string_view operator()(int n) = 0;
  // Bit n - 1 for each field n of 1 .. 64 that can hold a text: every other
  // reads empty (no record reads beyond field 64).
  virtual std::uint64_t Filled() const = 0;
  // TextToSeconds of field n, which a reader that makes that text may work out without it.
  virtual std::optional<std::int64_t> Seconds(int n, int utcOffset);

 protected:
  ~StandardFields() = default;
};
// ReadStandardLine of a line of no more than 256 fields that are not split
// from a standard line, such as a WPT+ line read as its standard form.
void ReadStandardFields(StandardFields& fields, int utcOffset, StandardRecordRead& read);
// Stores what ReadStandardLine read (moving its texts out), as ReadStandardRecord does.
void StoreStandardRecord(ReadContext& context, StandardRecordRead& read);

}  // namespace tess::formats
