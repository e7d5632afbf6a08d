/*
 * Packs track points and track headers into payloads and unpacks received frames into
 * InternalData. For points, the selected layout picks a table, whose record type in turn picks the
 * rows to walk; headers have a single layout and pass its rows directly. Slots are checked before
 * a table is indexed.
 */
#include "garmin/track_records.h"

#include "data/layout_tables.h"

namespace tess::garmin {

namespace {

using P0 = TrackPointD300;
using P1 = TrackPointD301;
using H = TrackHeaderD310;

// The fields take 8 + 4 + 1 = 13 bytes, so new_trk sits at 12 here but at 20 in D301.
constexpr LayoutRow<P0> kD300[] = {
    {0, 8, LatLon<&P0::lat, &P0::lon>(), "lat, lon"},
    {8, 4, Longword<&P0::time>(), "time"},
    {12, 1, Boolean<&P0::new_trk>(), "new_trk"},
};

constexpr LayoutRow<P1> kD301[] = {
    {0, 8, LatLon<&P1::lat, &P1::lon>(), "lat, lon"},
    {8, 4, Longword<&P1::time>(), "time"},
    {12, 4, Float<&P1::alt>(), "alt"},
    {16, 4, Float<&P1::dpth>(), "dpth"},
    {20, 1, Boolean<&P1::new_trk>(), "new_trk"},
};

// The name may take 253 bytes with its terminator, as 2 + 253 = 255 is the longest payload.
constexpr LayoutRow<H> kD310[] = {
    {0, 1, Boolean<&H::dspl>(), "dspl"},
    {1, 1, Byte<&H::color>(), "color"},
    {2, kVariable, Text<&H::trk_ident>(), "trk_ident"},
};

// Negative slots must be refused before the cast to size_t, which would turn -1 into a huge index.
bool PointInTable(std::int32_t slot) { return slot >= 0 && slot < kTrackPointSlots; }
bool HeaderInTable(std::int32_t header) { return header >= 0 && header < kTrackHeaderSlots; }

}  // namespace

template <> std::span<const LayoutRow<P0>> WireRows<P0>() { return kD300; }
template <> std::span<const LayoutRow<P1>> WireRows<P1>() { return kD301; }

PacketBuffer EncodeTrackPoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot) {
  PacketBuffer out;
  if (!PointInTable(slot)) return out;
  WithTrackPointTable(data, sel.TrackPointType, [&](const auto& table) { out = EncodeSlot(table, slot); });
  return out;
}

std::optional<bool> DecodeTrackPoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                                     std::int32_t slot) {
  // Stays without a value unless the lambda runs, so callers can tell "nothing stored" from a
  // stored false.
  std::optional<bool> newTrack;
  if (!PointInTable(slot)) return newTrack;
  WithTrackPointTable(data, sel.TrackPointType, [&](auto& table) {
    DecodeSlot(frame, table, slot);
    // Read after decoding; if the payload ends before new_trk, the flag is decoded from a 0 byte.
    newTrack = table[static_cast<std::size_t>(slot)].new_trk;
  });
  return newTrack;
}

PacketBuffer EncodeTrackHeader(const InternalData& data, const ProtocolSelection& sel, std::int32_t header) {
  if (!HeaderInTable(header) || sel.TrackHeaderType != Layout::D310) return PacketBuffer{};
  return EncodeRecord<H>(data.trkHdr[static_cast<std::size_t>(header)], kD310);
}

Layout DecodeTrackHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                         std::int32_t header) {
  if (HeaderInTable(header) && sel.TrackHeaderType == Layout::D310) {
    DecodeRecord<H>(PayloadOf(frame), data.trkHdr[static_cast<std::size_t>(header)], kD310);
  }
  return sel.TrackHeaderType;
}

}  // namespace tess::garmin
