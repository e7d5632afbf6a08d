/*
 * Maps waypoint slots to and from packet payloads by means of tables that give each field's byte
 * offset, size and converter. Encoding and decoding both check the slot first, then let the
 * selected waypoint type choose the slot table, whose record type ties it to one row table here.
 * No state is kept between calls: everything read or written lives in the caller's data.
 */
#include "garmin/waypoint_records.h"

#include "data/layout_tables.h"

namespace tess::garmin {

namespace {

using W3 = WaypointD103;
using W4 = WaypointD104;
using W7 = WaypointD107;
using W8 = WaypointD108;

constexpr LayoutRow<W3> kD103[] = {
    {0, 6, FixedText<&W3::ident, 6>(), "ident"},
    {6, 8, LatLon<&W3::lat, &W3::lon>(), "lat, lon"},
    {14, 4, Longword<&W3::unused>(), "unused"},
    {18, 40, FixedText<&W3::cmnt, 40>(), "cmnt"},
    {58, 1, Byte<&W3::smbl>(), "smbl"},
    {59, 1, Byte<&W3::dspl>(), "dspl"},
};

// Unlike D103, smbl takes two bytes here and follows dst, so dspl moves from offset 59 to 64.
constexpr LayoutRow<W4> kD104[] = {
    {0, 6, FixedText<&W4::ident, 6>(), "ident"},
    {6, 8, LatLon<&W4::lat, &W4::lon>(), "lat, lon"},
    {14, 4, Longword<&W4::unused>(), "unused"},
    {18, 40, FixedText<&W4::cmnt, 40>(), "cmnt"},
    {58, 4, Float<&W4::dst>(), "dst"},
    {62, 2, Int16<&W4::smbl>(), "smbl"},
    {64, 1, Byte<&W4::dspl>(), "dspl"},
};

// The first 60 bytes match D103 row for row; dst and color are appended, giving 65 bytes.
constexpr LayoutRow<W7> kD107[] = {
    {0, 6, FixedText<&W7::ident, 6>(), "ident"},
    {6, 8, LatLon<&W7::lat, &W7::lon>(), "lat, lon"},
    {14, 4, Longword<&W7::unused>(), "unused"},
    {18, 40, FixedText<&W7::cmnt, 40>(), "cmnt"},
    {58, 1, Byte<&W7::smbl>(), "smbl"},
    {59, 1, Byte<&W7::dspl>(), "dspl"},
    {60, 4, Float<&W7::dst>(), "dst"},
    {64, 1, Byte<&W7::color>(), "color"},
};

// Only the first 48 bytes have fixed offsets. Each later text starts where the one before it ends,
// so row order matters: an ident occupying 5 bytes puts cmnt at 53.
constexpr LayoutRow<W8> kD108[] = {
    {0, 1, Byte<&W8::wpt_class>(), "wpt_class"},
    {1, 1, Byte<&W8::color>(), "color"},
    {2, 1, Byte<&W8::dspl>(), "dspl"},
    {3, 1, Byte<&W8::attr>(), "attr"},
    {4, 2, Int16<&W8::smbl>(), "smbl"},
    {6, 18, RawBytes<&W8::subclass>(), "subclass"},
    {24, 8, LatLon<&W8::lat, &W8::lon>(), "lat, lon"},
    {32, 4, Float<&W8::alt>(), "alt"},
    {36, 4, Float<&W8::dpth>(), "dpth"},
    {40, 4, Float<&W8::dist>(), "dist"},
    {44, 2, FixedText<&W8::state, 2>(), "state"},
    {46, 2, FixedText<&W8::cc, 2>(), "cc"},
    {48, kVariable, Text<&W8::ident>(), "ident"},
    {kFollows, kVariable, Text<&W8::cmnt>(), "cmnt"},
    {kFollows, kVariable, Text<&W8::facility>(), "facility"},
    {kFollows, kVariable, Text<&W8::city>(), "city"},
    {kFollows, kVariable, Text<&W8::addr>(), "addr"},
    {kFollows, kVariable, Text<&W8::cross_road>(), "cross_road"},
};

// Slot 0 passes although the transfers number waypoints from 1; kWaypointSlots itself is already
// outside.
bool InTable(std::int32_t slot) { return slot >= 0 && slot < kWaypointSlots; }

}  // namespace

// The spans point at constants with static storage, so they stay valid after the call.
template <> std::span<const LayoutRow<W3>> WireRows<W3>() { return kD103; }
template <> std::span<const LayoutRow<W4>> WireRows<W4>() { return kD104; }
template <> std::span<const LayoutRow<W7>> WireRows<W7>() { return kD107; }
template <> std::span<const LayoutRow<W8>> WireRows<W8>() { return kD108; }

PacketBuffer EncodeWaypoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot) {
  PacketBuffer out;
  if (!InTable(slot)) return out;
  // The lambda is generic because each layout has its own record type; out stays empty unless it
  // runs.
  WithWaypointTable(data, sel.WaypointType, [&](const auto& table) { out = EncodeSlot(table, slot); });
  return out;
}

Layout DecodeWaypoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame, std::int32_t slot) {
  // The return value is the same whether or not a record was stored, so it cannot serve as a
  // success check.
  if (!InTable(slot)) return sel.WaypointType;
  WithWaypointTable(data, sel.WaypointType, [&](auto& table) { DecodeSlot(frame, table, slot); });
  return sel.WaypointType;
}

}  // namespace tess::garmin
