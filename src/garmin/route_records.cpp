/*
 * Turns route headers, route points and route links into payloads and back. The indices are
 * checked first; headers and links then go through the row tables below, while points are handed
 * to the waypoint code at the slot RouteSlot gives. Encoders return a bare payload, but decoders
 * take the whole received frame and find the record by its size byte.
 */
#include "garmin/route_records.h"

#include "data/layout_tables.h"
#include "garmin/waypoint_records.h"

namespace tess::garmin {

namespace {

using H1 = RouteHeaderD201;
using H2 = RouteHeaderD202;
using L = RouteLinkD210;

// Received as 21 bytes; sent with the comment's terminator, 22 bytes.
constexpr LayoutRow<H1> kD201[] = {
    {0, 1, Byte<&H1::nmbr>(), "nmbr"},
    {1, 20, FixedTextEnded<&H1::cmnt, 20>(), "cmnt"},
};

// The text is the whole record, so FitText leaves it at most 254 bytes before its 0x00 to stay
// within 255.
constexpr LayoutRow<H2> kD202[] = {
    {0, kVariable, Text<&H2::rte_ident>(), "rte_ident"},
};

// The fixed fields fill 2 + 18 = 20 bytes, which leaves ident at most 235 of the 255, terminator
// included.
constexpr LayoutRow<L> kD210[] = {
    {0, 2, Word<&L::link_class>(), "class"},
    {2, 18, RawBytes<&L::subclass>(), "subclass"},
    {20, kVariable, Text<&L::ident>(), "ident"},
};

}  // namespace

// EncodeSlot and DecodeSlot find these rows by the table's record type, so the specialisations
// must stand before the header functions that use them.
template <> std::span<const LayoutRow<H1>> WireRows<H1>() { return kD201; }
template <> std::span<const LayoutRow<H2>> WireRows<H2>() { return kD202; }

bool RouteInTable(std::int32_t route) { return route >= 0 && route < kRouteSlots; }
// Both numbers go into the slot, so a point past the block must be refused even when the route is
// valid.
bool RoutePointInBlock(std::int32_t route, std::int32_t point) {
  return RouteInTable(route) && point >= 0 && point < kLinkPoints;
}

PacketBuffer EncodeRouteHeader(const InternalData& data, const ProtocolSelection& sel, std::int32_t route) {
  PacketBuffer out;
  if (!RouteInTable(route)) return out;
  WithRouteHeaderTable(data, sel.RouteHeaderType, [&](const auto& table) { out = EncodeSlot(table, route); });
  return out;
}

Layout DecodeRouteHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                         std::int32_t route) {
  // The layout comes back even when nothing was stored, so the result is no sign of success.
  if (!RouteInTable(route)) return sel.RouteHeaderType;
  WithRouteHeaderTable(data, sel.RouteHeaderType, [&](auto& table) { DecodeSlot(frame, table, route); });
  return sel.RouteHeaderType;
}

PacketBuffer EncodeRoutePoint(const InternalData& data, const ProtocolSelection& sel, std::int32_t route,
                              std::int32_t point) {
  if (!RoutePointInBlock(route, point)) return PacketBuffer{};
  return EncodeWaypoint(data, sel, RouteSlot(route, point));
}

Layout DecodeRoutePoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                        std::int32_t route, std::int32_t point) {
  if (!RoutePointInBlock(route, point)) return sel.WaypointType;
  return DecodeWaypoint(data, sel, frame, RouteSlot(route, point));
}

PacketBuffer EncodeRouteLink(const InternalData& data, const ProtocolSelection& sel, std::int32_t route,
                             std::int32_t point) {
  if (!RoutePointInBlock(route, point) || sel.RouteLinkType != Layout::D210) return PacketBuffer{};
  // Naming L lets the array kD210 convert to a span, which template deduction would not do.
  return EncodeRecord<L>(data.Link(route, point), kD210);
}

Layout DecodeRouteLink(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                       std::int32_t route, std::int32_t point) {
  if (RoutePointInBlock(route, point) && sel.RouteLinkType == Layout::D210) {
    DecodeRecord<L>(PayloadOf(frame), data.Link(route, point), kD210);
  }
  return sel.RouteLinkType;
}

}  // namespace tess::garmin
