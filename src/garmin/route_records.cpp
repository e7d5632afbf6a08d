/*
 * Turns route headers, points and links into payloads and back. Each call checks its indices
 * first, then picks a row table by the type name and hands it to EncodeRecord or DecodeRecord;
 * route points go to the waypoint functions instead. Encoders return a bare payload, while
 * decoders take a whole frame and cut the payload out themselves. Encoders let the caller choose
 * the layout through dataType, but decoders follow the protocol selection alone.
 */
#include "garmin/route_records.h"

#include "garmin/waypoint_records.h"
#include "text/chars.h"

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

constexpr LayoutRow<H2> kD202[] = {
    {0, kVariable, Text<&H2::rte_ident>(), "rte_ident"},
};

// The fixed part is 2 + 18 = 20 bytes, so ident starts at 20; its row comes last because its
// length varies.
constexpr LayoutRow<L> kD210[] = {
    {0, 2, Word<&L::link_class>(), "class"},
    {2, 18, RawBytes<&L::subclass>(), "subclass"},
    {20, kVariable, Text<&L::ident>(), "ident"},
};

}  // namespace

bool RouteInTable(std::int32_t route) { return route >= 0 && route < kRouteSlots; }
bool RoutePointInBlock(std::int32_t route, std::int32_t point) {
  return RouteInTable(route) && point >= 0 && point < kLinkPoints;
}

// dataType is both input and output: when empty it receives the selected type, even if the route
// turns out to be out of range. A bad route or an unknown type yields a packet of Size 0.
PacketBuffer EncodeRouteHeader(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                               std::int32_t route) {
  if (dataType.empty()) dataType = sel.RouteHeaderType;
  PacketBuffer empty;
  if (!RouteInTable(route)) return empty;
  const auto r = static_cast<std::size_t>(route);
  if (text::EqualsNoCase(dataType, "D201")) return EncodeRecord<H1>(data.rteD201[r], kD201);
  if (text::EqualsNoCase(dataType, "D202")) return EncodeRecord<H2>(data.rteD202[r], kD202);
  return empty;
}

// The returned type does not tell whether anything was stored: it is the same for a route out of
// range or a type that matches neither table.
std::string DecodeRouteHeader(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                              std::int32_t route) {
  const std::string& type = sel.RouteHeaderType;
  if (!RouteInTable(route)) return type;
  const auto r = static_cast<std::size_t>(route);
  if (text::EqualsNoCase(type, "D201")) DecodeRecord<H1>(PayloadOf(frame), data.rteD201[r], kD201);
  else if (text::EqualsNoCase(type, "D202")) DecodeRecord<H2>(PayloadOf(frame), data.rteD202[r], kD202);
  return type;
}

PacketBuffer EncodeRoutePoint(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                              std::int32_t route, std::int32_t point) {
  if (!RoutePointInBlock(route, point)) {
    // EncodeWaypoint is not reached on this path, so the default type is filled in here for the
    // caller.
    if (dataType.empty()) dataType = sel.WaypointType;
    return PacketBuffer{};
  }
  return EncodeWaypoint(data, sel, dataType, RouteSlot(route, point));
}

std::string DecodeRoutePoint(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                             std::int32_t route, std::int32_t point) {
  // The check must precede RouteSlot, so that a bad pair is never turned into a slot number and
  // written to.
  if (!RoutePointInBlock(route, point)) return sel.WaypointType;
  return DecodeWaypoint(data, sel, frame, RouteSlot(route, point));
}

PacketBuffer EncodeRouteLink(const InternalData& data, const ProtocolSelection& sel, std::string& dataType,
                             std::int32_t route, std::int32_t point) {
  if (dataType.empty()) dataType = sel.RouteLinkType;
  // The index check stands before data.Link, which is therefore called only with a route and point
  // in range.
  if (!RoutePointInBlock(route, point) || !text::EqualsNoCase(dataType, "D210")) return PacketBuffer{};
  return EncodeRecord<L>(data.Link(route, point), kD210);
}

std::string DecodeRouteLink(InternalData& data, const ProtocolSelection& sel, const PacketBuffer& frame,
                            std::int32_t route, std::int32_t point) {
  const std::string& type = sel.RouteLinkType;
  if (RoutePointInBlock(route, point) && text::EqualsNoCase(type, "D210")) {
    DecodeRecord<L>(PayloadOf(frame), data.Link(route, point), kD210);
  }
  return type;
}

}  // namespace tess::garmin
