#include "formats/standard_reader.h"

#include <optional>
#include <string>

#include "formats/coordinate_text.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/time_text.h"
#include "text/chars.h"

namespace tess::formats {

namespace {

// The fields of one line without quotes and equals signs, as views into the
// line where they can be: only a field whose quotes must be undone is copied,
// into a room of its own that lives as long as the views.
class UnquotedFields final : public StandardFields {
 public:
  explicit UnquotedFields(const FieldViews& f) : f_(f) {}
  std::string_view operator()(int n) override { return UnquotedView(f_[n], held_); }
  std::uint64_t Filled() const override {
    return f_.Count() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << f_.Count()) - 1;
  }

 private:
  const FieldViews& f_;
  HeldTexts held_;
};

// The waypoint part of WPT and RTP lines: columns 4 .. 44 by the column table;
// the notes columns are not read. The coordinates are the numbers of the WGS84
// texts the line's notation and datum give.
geo::Position ReadWaypoint(StandardFields& field, std::string_view tag, WaypointFieldViews& w) {
  const auto columns = StandardColumns(tag);
  const std::uint64_t filled = field.Filled();
  for (std::size_t i = 0; i < columns.size() && i < 64; ++i) {
    if (columns[i].source == Source::Waypoint && (filled >> i & 1) != 0) {
      w[columns[i].field] = field(static_cast<int>(i + 1));
    }
  }
  return ReadCoordinateValues(field(5), field(6), field(2), field(3));
}

// One record of kind left out for reason; a full table also marks its kind.
void CountSkip(ReadContext& context, SkipReason reason, std::size_t kind) {
  if (reason == SkipReason::Capacity) {
    context.skipped.AddFull(kind);
  } else {
    context.skipped.Add(reason);
  }
}

// A record whose store refused it: its table was full, or one of its fields
// was out of range. Returns the reason counted.
SkipReason CountRefused(ReadContext& context, bool full, std::size_t kind) {
  const SkipReason reason = full ? SkipReason::Capacity : SkipReason::OutOfRange;
  CountSkip(context, reason, kind);
  return reason;
}

void StoreWaypoint(ReadContext& context, WaypointRecords& w) {
  const bool full = context.data.WaypointUploadCount >= kMaxWaypoints;
  if (StoreWaypointRecords(context.data, w, kAppend) == kNotStored) CountRefused(context, full, kWaypointKind);
}

void StoreRouteHeader(ReadContext& context, const RouteHeaderText& h) {
  ImportState& s = context.state;
  const bool full = context.data.RouteUploadIndex.RouteCount >= kMaxRoutes;
  s.currentRoute = TextToRouteHeader(context.data, h, kAppend);
  s.nextRoutePoint = 0;
  if (s.currentRoute == kNotStored) {
    s.routeRefused = CountRefused(context, full, kRouteKind);
    return;
  }
  // The points that follow make the count, whatever the header declares.
  SetRoutePointCount(context.data, s.currentRoute, 0);
}

void StoreRoutePoint(ReadContext& context, RoutePointRecords& rp) {
  ImportState& s = context.state;
  // A point of a route that is not open goes for the reason its header went.
  if (s.currentRoute <= 0 || s.nextRoutePoint < 0) {
    CountSkip(context, s.currentRoute == 0 ? SkipReason::NoHeader : s.routeRefused, kRouteKind);
    return;
  }
  if (!RoutePointFits(s.nextRoutePoint)) {
    context.skipped.AddFull(kRouteKind);
    return;
  }
  const std::int32_t stored = StoreRoutePointRecords(context.data, rp, s.currentRoute, s.nextRoutePoint);
  if (stored == kNotStored) {
    // The next point takes its place, so the route stays without gaps.
    context.skipped.Add(SkipReason::OutOfRange);
    return;
  }
  s.nextRoutePoint = stored + 1;
  SetRoutePointCount(context.data, s.currentRoute, stored);
}

void StoreTrackHeader(ReadContext& context, const TrackHeaderText& th) {
  ImportState& s = context.state;
  const bool full = context.data.TrackUploadIndex.SegmentCount >= kMaxSegments;
  s.currentTrack = TextToTrackHeader(context.data, th, kAppend);
  s.nextTrackPoint = 0;
  if (s.currentTrack == kNotStored) {
    s.trackRefused = CountRefused(context, full, kTrackKind);
    return;
  }
  // The next segment starts after the points stored, not after those declared.
  SetSegmentPointCount(context.data, s.currentTrack, 0);
}

void StoreTrackPoint(ReadContext& context, const StandardRecordRead& read) {
  ImportState& s = context.state;
  if (s.currentTrack <= 0 || s.nextTrackPoint < 0) {
    CountSkip(context, s.currentTrack == 0 ? SkipReason::NoHeader : s.trackRefused, kTrackKind);
    return;
  }
  if (!TrackPointFits(context.data, s.currentTrack, s.nextTrackPoint)) {
    context.skipped.AddFull(kTrackKind);
    return;
  }
  if (read.badTime) {
    context.skipped.Add(SkipReason::BadTime);
    return;
  }
  const std::int32_t stored = StoreTrackPointRecord(context.data, read.trackPoint, s.currentTrack, s.nextTrackPoint);
  if (stored == kNotStored) {
    context.skipped.Add(SkipReason::OutOfRange);
    return;
  }
  s.nextTrackPoint = stored + 1;
  SetSegmentPointCount(context.data, s.currentTrack, stored);
}

// Each field is read once, where it stands in the line, and its numbers go to
// the record as numbers.
void ReadTrackPointLine(StandardFields& field, int utcOffset, StandardRecordRead& read) {
  const std::optional<std::int64_t> time = field.Seconds(6, utcOffset);
  read.badTime = !time;
  if (read.badTime) return;  // the point goes for its time before any other field is read
  const geo::Position at = ReadCoordinateValues(field(4), field(5), field(2), field(3));
  ReadTrackPointValues({at.lat, at.lon, static_cast<double>(*time), TextIsTrue(field(7)), field(8), field(9)},
                       read.trackPoint);
}

}  // namespace

std::optional<std::int64_t> StandardFields::Seconds(int n, int utcOffset) {
  return TextToSeconds((*this)(n), utcOffset);
}

void ReadStandardRecord(ReadContext& context, const FieldArray& fields) {
  StandardRecordRead read;
  ReadStandardLine(fields, context.utcOffset, read);
  StoreStandardRecord(context, read);
}

void ReadStandardLine(const FieldArray& f, int utcOffset, StandardRecordRead& read) {
  ReadStandardLine(FieldViews(f), utcOffset, read);
}

void ReadStandardLine(const FieldViews& f, int utcOffset, StandardRecordRead& read) {
  read.kind = StandardRecordRead::Kind::None;
  read.tooMany = f.TooMany();
  if (read.tooMany) return;
  UnquotedFields field(f);
  ReadStandardFields(field, utcOffset, read);
}

void ReadStandardFields(StandardFields& field, int utcOffset, StandardRecordRead& read) {
  using Kind = StandardRecordRead::Kind;
  read.kind = Kind::None;
  read.tooMany = false;
  const std::string_view tag = field(1);
  const auto is = [&](std::string_view name) { return text::EqualsNoCase(tag, name); };
  if (is("WPT") || is("RTP")) {
    const bool point = is("RTP");
    read.kind = point ? Kind::RoutePoint : Kind::Waypoint;
    RoutePointFieldViews rp;
    const geo::Position at = ReadWaypoint(field, point ? "RTP" : "WPT", rp.waypoint);
    if (!point) {
      ReadWaypointValues(rp.waypoint, at.lat, at.lon, read.routePoint.waypoint);
      return;
    }
    if (field.Filled() >> 44 != 0) {  // fields 45 .. 64
      rp.link_class = field(45);
      for (int k = 0; k < 18; ++k) rp.link_subclass[static_cast<std::size_t>(k)] = field(46 + k);
      rp.link_ident = field(64);
    }
    ReadRoutePointValues(rp, at.lat, at.lon, read.routePoint);
  } else if (is("RTH")) {
    read.kind = Kind::RouteHeader;
    read.routeHeader = RouteHeaderText{std::string(field(2)), std::string(field(3)), std::string(field(4))};
  } else if (is("TRH")) {
    read.kind = Kind::TrackHeader;
    TrackHeaderText& th = read.trackHeader;
    th.trk_pnt_num = field(2);
    th.dspl = BooleanText(TextIsTrue(field(3)));
    th.color = field(4);
    th.trk_ident = field(5);
  } else if (is("TRP")) {
    read.kind = Kind::TrackPoint;
    ReadTrackPointLine(field, utcOffset, read);
  }
}

void StoreStandardRecord(ReadContext& context, StandardRecordRead& read) {
  using Kind = StandardRecordRead::Kind;
  if (read.tooMany) {
    context.skipped.Add(SkipReason::TooManyFields);
    return;
  }
  switch (read.kind) {
    case Kind::Waypoint: StoreWaypoint(context, read.routePoint.waypoint); break;
    case Kind::RouteHeader: StoreRouteHeader(context, read.routeHeader); break;
    case Kind::RoutePoint: StoreRoutePoint(context, read.routePoint); break;
    case Kind::TrackHeader: StoreTrackHeader(context, read.trackHeader); break;
    case Kind::TrackPoint: StoreTrackPoint(context, read); break;
    case Kind::None: break;
  }
}

}  // namespace tess::formats
