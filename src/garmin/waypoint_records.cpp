/*
 * Moves one waypoint slot between its in-memory table and the payload bytes of a packet. Each
 * layout is one constexpr table of rows, and that same table drives both EncodeRecord and
 * DecodeRecord, so the two directions cannot disagree on a byte position. EncodeWaypoint and
 * DecodeWaypoint check the slot, match the type name without regard to case, and pair the record
 * array with its layout.
 */
#include "garmin/waypoint_records.h"

#include "text/chars.h"

namespace tess::garmin {

namespace {

using W3 = WaypointD103;
using W4 = WaypointD104;
using W7 = WaypointD107;
using W8 = WaypointD108;

// Rows give offset and size in payload bytes, and each starts where the one before ends: cmnt at
// 18 takes 40 bytes, so smbl sits at 58. The record is 60 bytes long.
constexpr LayoutRow<W3> kD103[] = {
    {0, 6, FixedText<&W3::ident, 6>(), "ident"},
    {6, 8, LatLon<&W3::lat, &W3::lon>(), "lat, lon"},
    {14, 4, Longword<&W3::unused>(), "unused"},
    {18, 40, FixedText<&W3::cmnt, 40>(), "cmnt"},
    {58, 1, Byte<&W3::smbl>(), "smbl"},
    {59, 1, Byte<&W3::dspl>(), "dspl"},
};

// Matches D103 up to byte 57. Here dst comes before smbl, and smbl takes two bytes, which puts
// dspl at 64.
constexpr LayoutRow<W4> kD104[] = {
    {0, 6, FixedText<&W4::ident, 6>(), "ident"},
    {6, 8, LatLon<&W4::lat, &W4::lon>(), "lat, lon"},
    {14, 4, Longword<&W4::unused>(), "unused"},
    {18, 40, FixedText<&W4::cmnt, 40>(), "cmnt"},
    {58, 4, Float<&W4::dst>(), "dst"},
    {62, 2, Int16<&W4::smbl>(), "smbl"},
    {64, 1, Byte<&W4::dspl>(), "dspl"},
};

// The 60 bytes of D103 with dst and color appended. That makes 65 bytes, the same as D104, so
// length alone cannot tell the two apart.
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

// The fixed part ends at 48, where ident begins. The texts after it have no offset of their own
// because each depends on the length of those before it, so their row order is part of the format.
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

// Must pass before slot is cast to size_t, where a negative value would turn into a huge index.
// Slot 0 is accepted.
bool InTable(std::int32_t slot) { return slot >= 0 && slot < kWaypointSlots; }

}  // namespace

PacketBuffer EncodeWaypoint(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                            std::int32_t slot) {
  // The name is written back to the caller's string, so a string reused for another record keeps
  // the earlier type unless it is cleared first.
  if (dataType.empty()) dataType = sel.WaypointType;
  PacketBuffer empty;
  if (!InTable(slot)) return empty;
  const auto s = static_cast<std::size_t>(slot);
  if (text::EqualsNoCase(dataType, "D103")) return EncodeRecord<W3>(data.wptD103[s], kD103);
  if (text::EqualsNoCase(dataType, "D104")) return EncodeRecord<W4>(data.wptD104[s], kD104);
  if (text::EqualsNoCase(dataType, "D107")) return EncodeRecord<W7>(data.wptD107[s], kD107);
  if (text::EqualsNoCase(dataType, "D108")) return EncodeRecord<W8>(data.wptD108[s], kD108);
  return empty;
}

std::string DecodeWaypoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                           std::int32_t slot) {
  const std::string& type = sel.WaypointType;
  if (!InTable(slot)) return type;
  const PacketBuffer payload = PayloadOf(frame);
  const auto s = static_cast<std::size_t>(slot);
  // A type that matches none of the four stores nothing, yet its name is still returned, so the
  // result does not show whether the slot was filled.
  if (text::EqualsNoCase(type, "D103")) DecodeRecord<W3>(payload, data.wptD103[s], kD103);
  else if (text::EqualsNoCase(type, "D104")) DecodeRecord<W4>(payload, data.wptD104[s], kD104);
  else if (text::EqualsNoCase(type, "D107")) DecodeRecord<W7>(payload, data.wptD107[s], kD107);
  else if (text::EqualsNoCase(type, "D108")) DecodeRecord<W8>(payload, data.wptD108[s], kD108);
  return type;
}

}  // namespace tess::garmin
