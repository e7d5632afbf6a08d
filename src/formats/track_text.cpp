// Track headers and track points <-> their text records.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "data/layout_tables.h"
#include "data/track_segments.h"
#include "formats/field_text.h"
#include "formats/record_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

// The upper bounds are inclusive: with a SegmentCount of 3, segments 0 to 3 pass. The kMaxSegments
// test still caps t when the count is larger, since callers index arrays with it.
bool SegmentShown(const InternalData& data, std::int32_t t) {
  return t >= 0 && t <= data.TrackIndex.SegmentCount && t <= kMaxSegments;
}

// The position texts, which both track point layouts hold.
template <typename Point>
void PositionText(const Point& r, TrackPointText& tp) {
  tp.lat = text::GeneralNumberText(r.lat).View();
  tp.lon = text::GeneralNumberText(r.lon).View();
}

// The fields both track point layouts hold; alt and dpth stay empty.
template <typename Point>
void PointText(const Point& r, TrackPointText& tp) {
  PositionText(r, tp);
  tp.time = text::GeneralNumberText(r.time).View();
  tp.new_trk = BooleanText(r.new_trk);
}

void LayoutText(const TrackPointD300& r, TrackPointText& tp) { PointText(r, tp); }

void LayoutText(const TrackPointD301& r, TrackPointText& tp) {
  PointText(r, tp);
  tp.alt = text::GeneralSingle(r.alt);
  tp.dpth = text::GeneralSingle(r.dpth);
}

// The track table slot of point p of segment t, nothing outside the table.
std::optional<std::size_t> PointSlot(const InternalData& data, std::int32_t t, std::int32_t p) {
  if (!SegmentShown(data, t)) return std::nullopt;
  // p counts from 1, so a segment that starts at slot 10 has its third point at 10 + 3 - 1 = 12.
  // The sum is 64-bit so that an extreme p can't wrap before the range test. SegmentPoints plays
  // no part here: keeping p within the segment is up to the caller.
  const std::int64_t slot = std::int64_t{data.TrackIndex.SegmentStart[static_cast<std::size_t>(t)]} + p - 1;
  if (slot < 0 || slot > kMaxTrackPoints) return std::nullopt;
  return static_cast<std::size_t>(slot);
}

// fill(point, tp) for point p of segment t in the current point layout; tp
// starts empty and stays so where there is no such point or no point layout.
template <typename Fill>
void TextOfPoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p,
                 TrackPointText& tp, Fill fill) {
  // Cleared before any check, so that a tp reused from point to point can't keep the texts of the
  // one before when this point isn't found.
  for (std::string* s : {&tp.lat, &tp.lon, &tp.time, &tp.new_trk, &tp.alt, &tp.dpth}) s->clear();
  const std::optional<std::size_t> slot = PointSlot(data, t, p);
  if (slot) WithTrackPointTable(data, sel.TrackPointType, [&](const auto& table) { fill(table[*slot], tp); });
}

}  // namespace

// dspl, color and trk_ident are filled only under D310; with any other header layout they stay
// empty and just the point count is given.
TrackHeaderText TrackHeaderToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t) {
  if (!SegmentShown(data, t)) return {};
  const auto i = static_cast<std::size_t>(t);
  TrackHeaderText h;
  if (sel.TrackHeaderType == Layout::D310) {
    h.dspl = BooleanText(data.trkHdr[i].dspl);
    h.color = std::to_string(data.trkHdr[i].color);
    h.trk_ident = data.trkHdr[i].trk_ident;
  }
  h.trk_pnt_num = std::to_string(data.TrackIndex.SegmentPoints[i]);
  return h;
}

std::int32_t TextToTrackHeader(InternalData& data, const TrackHeaderText& text, std::int32_t position) {
  TrackIndex& upload = data.TrackUploadIndex;
  const std::optional<std::int32_t> chosen = StoreIndex(position, upload.SegmentCount);
  if (!chosen || *chosen > kMaxSegments) return kNotStored;
  const std::int32_t t = *chosen;

  FieldReader read;
  const std::int32_t points = read.Count(text.trk_pnt_num);
  const std::uint8_t color = read.Byte(text.color);
  // PlaceSegment runs only once both numbers have been read well, so a bad count or colour leaves
  // the upload index as it was.
  if (!read.ok() || !PlaceSegment(upload, t, points)) return kNotStored;

  TrackHeaderD310& hdr = data.trkHdr[static_cast<std::size_t>(t)];
  // An empty display text counts as true; TextIsTrue alone would make it false.
  hdr.dspl = text.dspl.empty() || TextIsTrue(text.dspl);
  hdr.color = color;
  hdr.trk_ident = text::UpperCase(text.trk_ident);
  // The whole upload index replaces TrackIndex, which the reading methods go by, so the new
  // segment can be read back at once.
  data.TrackIndex = upload;
  return t;
}

TrackPointText TrackPointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t,
                                std::int32_t p) {
  TrackPointText tp;
  TrackPointToText(data, sel, t, p, tp);
  return tp;
}

void TrackPointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p,
                      TrackPointText& tp) {
  TextOfPoint(data, sel, t, p, tp, [](const auto& point, TrackPointText& out) { LayoutText(point, out); });
}

TrackPointText TrackPointPositionText(const InternalData& data, const ProtocolSelection& sel, std::int32_t t,
                                      std::int32_t p) {
  TrackPointText tp;
  TextOfPoint(data, sel, t, p, tp, [](const auto& point, TrackPointText& out) { PositionText(point, out); });
  return tp;
}

void TrackPointToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t t, std::int32_t p,
                         TrackPointNumbers& numbers) {
  numbers = {};
  const std::optional<std::size_t> slot = PointSlot(data, t, p);
  if (!slot) return;
  WithTrackPointTable(data, sel.TrackPointType, [&](const auto& table) {
    const auto& point = table[*slot];
    numbers.present = true;
    numbers.lat = point.lat;
    numbers.lon = point.lon;
    numbers.time = point.time;
    numbers.new_trk = point.new_trk;
    // Decided per point type at compile time: a layout without alt skips this block, and heights
    // keeps the value the reset gave it.
    if constexpr (requires { point.alt; }) {
      numbers.heights = true;
      numbers.alt = point.alt;
      numbers.dpth = point.dpth;
    }
  });
}

// Reading fills only the record; storing alone changes data. A p of 0 comes back to the caller as
// 1.
std::int32_t TextToTrackPoint(InternalData& data, const TrackPointText& text, std::int32_t t, std::int32_t& p) {
  TrackPointRecord record;
  ReadTrackPointText(text, record);
  return StoreTrackPointRecord(data, record, t, p);
}

void ReadTrackPointText(const TrackPointText& text, TrackPointRecord& record) {
  ReadTrackPointValues({text::NumericPrefix(text.lat), text::NumericPrefix(text.lon), text::NumericPrefix(text.time),
                        TextIsTrue(text.new_trk), text.alt, text.dpth},
                       record);
}

void ReadTrackPointValues(const TrackPointValues& values, TrackPointRecord& record) {
  FieldReader read;
  TrackPointD301& point = record.point;
  point.lat = read.Finite(values.lat);
  point.lon = read.Finite(values.lon);
  point.time = read.Finite(values.time);
  point.new_trk = values.new_trk;
  // An empty altitude or depth is a missing one, as in the waypoint layouts.
  point.alt = read.Single(values.alt, kMissingValue);
  point.dpth = read.Single(values.dpth, kMissingValue);
  // Asked after the last field, so one answer covers them all. The record is filled either way,
  // and StoreTrackPointRecord refuses it when this is false.
  record.inRange = read.ok();
}

std::int32_t StoreTrackPointRecord(InternalData& data, const TrackPointRecord& record, std::int32_t t,
                                   std::int32_t& p) {
  if (p == 0) p = 1;
  // Segment 0 has no header before it to count from.
  if (t > kMaxSegments || t <= 0 || p < 0) return kNotStored;
  // The slot is counted on from the segment before in the upload index, not from the entry of t
  // itself: if SlotAfter gives 25, point 3 goes to slot 25 + 3 - 1 = 27.
  const std::int64_t slot = SlotAfter(data.TrackUploadIndex, t - 1) + p - 1;
  if (slot > kMaxTrackPoints || slot < 0 || !record.inRange) return kNotStored;
  const TrackPointD301& point = record.point;

  const auto i = static_cast<std::size_t>(slot);
  // Both tables get the point at the same slot, so it can be read in either layout; the D300 copy
  // goes without altitude and depth.
  data.trkD300[i] = TrackPointD300{point.lat, point.lon, point.time, point.new_trk};
  data.trkD301[i] = point;
  return p;
}

bool TrackPointFits(const InternalData& data, std::int32_t t, std::int32_t p) {
  if (t < 1 || t > kMaxSegments) return false;
  // The slot sum of StoreTrackPointRecord without storing: a p below 1 counts as 1, and slot
  // kMaxTrackPoints itself still fits.
  return SlotAfter(data.TrackUploadIndex, t - 1) + std::max(p, std::int32_t{1}) - 1 <= kMaxTrackPoints;
}

void SetSegmentPointCount(InternalData& data, std::int32_t t, std::int32_t points) {
  if (t < 1 || t > kMaxSegments) return;
  const auto i = static_cast<std::size_t>(t);
  // A count set in TrackIndex alone would be lost at the next TextToTrackHeader, which copies the
  // upload index over it. SegmentStart isn't touched, so no segment moves.
  data.TrackUploadIndex.SegmentPoints[i] = points;
  data.TrackIndex.SegmentPoints[i] = points;
}

}  // namespace tess::formats
