/*
 * Converts track points and track headers between InternalData and packet payloads, driven by one
 * layout table per record type. A row gives the payload offset, the size, the accessor for a
 * struct field and its name, and the same table serves both directions. The functions check slot
 * and type name before they touch an array, then pass the table to EncodeRecord or DecodeRecord.
 * D300 and D301 points live in separate arrays, so the type name also decides which array is used.
 */
#include "garmin/track_records.h"

#include "text/chars.h"

namespace tess::garmin {

namespace {

using P0 = TrackPointD300;
using P1 = TrackPointD301;
using H = TrackHeaderD310;

// Each offset is the previous offset plus its size (0 + 8 = 8, 8 + 4 = 12), so the rows cover 13
// bytes.
constexpr LayoutRow<P0> kD300[] = {
    {0, 8, LatLon<&P0::lat, &P0::lon>(), "lat, lon"},
    {8, 4, Longword<&P0::time>(), "time"},
    {12, 1, Boolean<&P0::new_trk>(), "new_trk"},
};

// alt and dpth come before the flag, which moves new_trk from byte 12 to byte 20.
constexpr LayoutRow<P1> kD301[] = {
    {0, 8, LatLon<&P1::lat, &P1::lon>(), "lat, lon"},
    {8, 4, Longword<&P1::time>(), "time"},
    {12, 4, Float<&P1::alt>(), "alt"},
    {16, 4, Float<&P1::dpth>(), "dpth"},
    {20, 1, Boolean<&P1::new_trk>(), "new_trk"},
};

constexpr LayoutRow<H> kD310[] = {
    {0, 1, Boolean<&H::dspl>(), "dspl"},
    {1, 1, Byte<&H::color>(), "color"},
    {2, kVariable, Text<&H::trk_ident>(), "trk_ident"},
};

// The lower bound matters as well: cast to size_t, a slot of -1 would become a huge index.
bool PointInTable(std::int32_t slot) { return slot >= 0 && slot < kTrackPointSlots; }
bool HeaderInTable(std::int32_t header) { return header >= 0 && header < kTrackHeaderSlots; }

}  // namespace

PacketBuffer EncodeTrackPoint(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                              std::int32_t slot) {
  // The default goes back through the reference, so the caller sees which layout was chosen.
  if (dataType.empty()) dataType = sel.TrackPointType;
  if (!PointInTable(slot)) return PacketBuffer{};
  const auto s = static_cast<std::size_t>(slot);
  if (text::EqualsNoCase(dataType, "D300")) return EncodeRecord<P0>(data.trkD300[s], kD300);
  if (text::EqualsNoCase(dataType, "D301")) return EncodeRecord<P1>(data.trkD301[s], kD301);
  return PacketBuffer{};
}

std::string DecodeTrackPoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                             std::int32_t slot) {
  const std::string& type = sel.TrackPointType;
  if (!PointInTable(slot)) return type;
  const auto s = static_cast<std::size_t>(slot);
  if (text::EqualsNoCase(type, "D300")) {
    DecodeRecord<P0>(PayloadOf(frame), data.trkD300[s], kD300);
    return data.trkD300[s].new_trk ? "1" : "0";
  }
  if (text::EqualsNoCase(type, "D301")) {
    DecodeRecord<P1>(PayloadOf(frame), data.trkD301[s], kD301);
    return data.trkD301[s].new_trk ? "1" : "0";
  }
  return type;
}

PacketBuffer EncodeTrackHeader(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                               std::int32_t header) {
  if (dataType.empty()) dataType = sel.TrackHeaderType;
  if (!HeaderInTable(header) || !text::EqualsNoCase(dataType, "D310")) return PacketBuffer{};
  return EncodeRecord<H>(data.trkHdr[static_cast<std::size_t>(header)], kD310);
}

std::string DecodeTrackHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                              std::int32_t header) {
  const std::string& type = sel.TrackHeaderType;
  if (HeaderInTable(header) && text::EqualsNoCase(type, "D310")) {
    DecodeRecord<H>(PayloadOf(frame), data.trkHdr[static_cast<std::size_t>(header)], kD310);
  }
  return type;
}

}  // namespace tess::garmin
