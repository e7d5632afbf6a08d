// Route headers and route points <-> their text records.
#include <algorithm>
#include <optional>
#include <string>

#include "data/layout_tables.h"
#include "formats/field_text.h"
#include "formats/record_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

constexpr std::size_t kRouteCmntWidth = 20;

// Tests RouteIndex, not RouteUploadIndex; the limit of kMaxRoutes holds even if the count read
// there is larger.
bool RouteShown(const InternalData& data, std::int32_t r) {
  return r >= 0 && r <= data.RouteIndex.RouteCount && r <= kMaxRoutes;
}

// nmbr and cmnt of a header of each layout: D202 has no number.
void FillHeaderText(RouteHeaderText& h, const RouteHeaderD201& r) {
  h.nmbr = std::to_string(r.nmbr);
  h.cmnt = FixedText(r.cmnt, kRouteCmntWidth);
}
// Leaves nmbr alone, so it stays the empty text of the caller's fresh header.
void FillHeaderText(RouteHeaderText& h, const RouteHeaderD202& r) { h.cmnt = r.rte_ident; }

// Checks the table's limits only, not the route's PointCount: a p beyond the points counted still
// passes.
bool RoutePointShown(const InternalData& data, std::int32_t r, std::int32_t p) {
  return RouteShown(data, r) && p >= 0 && p <= kMaxRoutePoints;
}

}  // namespace

RouteHeaderText RouteHeaderToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r) {
  if (!RouteShown(data, r)) return {};
  const auto i = static_cast<std::size_t>(r);
  RouteHeaderText h;
  WithRouteHeaderTable(data, sel.RouteHeaderType, [&](const auto& table) { FillHeaderText(h, table[i]); });
  // The count comes from the index rather than the layout's table, so it does not depend on the
  // header layout.
  h.rte_wpt_num = std::to_string(data.RouteIndex.PointCount[i]);
  return h;
}

std::int32_t TextToRouteHeader(InternalData& data, const RouteHeaderText& text, std::int32_t position) {
  const std::optional<std::int32_t> chosen = StoreIndex(position, data.RouteUploadIndex.RouteCount);
  // With 79 routes held, kAppend leads to route 80, which is past the last one and refused.
  if (!chosen || *chosen > kMaxRoutes) return kNotStored;
  const std::int32_t r = *chosen;

  // Both numbers are read before anything is written, so a refused header leaves the tables and
  // counts as they were.
  FieldReader read;
  const std::int32_t points = read.Int32(text.rte_wpt_num);
  const std::uint8_t nmbr = read.Byte(text.nmbr);
  // A negative number of points is no count at all.
  if (!read.ok() || points < 0) return kNotStored;

  const auto i = static_cast<std::size_t>(r);
  RouteIndex& upload = data.RouteUploadIndex;
  // The count only grows: storing over route 3 of 10 leaves it at 10.
  if (r > upload.RouteCount) upload.RouteCount = r;
  upload.PointCount[i] = points;
  data.rteD201[i] = RouteHeaderD201{nmbr, text::FixedWidth(text::UpperCase(text.cmnt), kRouteCmntWidth)};
  data.rteD202[i] = RouteHeaderD202{text::UpperCase(text.cmnt)};
  // Readers go by RouteIndex, so the new route shows only after this copy, which also replaces
  // whatever else differed there.
  data.RouteIndex = upload;
  return r;
}

RoutePointText RoutePointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r,
                                std::int32_t p) {
  RoutePointText rp;
  RoutePointToText(data, sel, r, p, rp);
  return rp;
}

void RoutePointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t r, std::int32_t p,
                      RoutePointText& rp) {
  // The caller reuses rp, so the link is emptied first; otherwise a layout other than D210 would
  // keep the link of the record before.
  rp.link_class.clear();
  for (std::string& s : rp.link_subclass) s.clear();
  rp.link_ident.clear();
  if (!RoutePointShown(data, r, p)) {
    for (std::string& field : rp.waypoint.fields) field.clear();
    return;
  }
  if (sel.RouteLinkType == Layout::D210) {
    const RouteLinkD210& link = data.Link(r, p);
    rp.link_class = text::GeneralNumberText(link.link_class).View();
    for (std::size_t k = 0; k < link.subclass.size(); ++k) SetIntegerText(rp.link_subclass[k], link.subclass[k]);
    rp.link_ident = link.ident;
  }
  WaypointToText(data, sel, RouteSlot(r, p), rp.waypoint);
}

void RoutePointPlaceToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t r, std::int32_t p,
                              WaypointPlace& place) {
  // A point outside the routes is no slot of the waypoint table.
  WaypointPlaceToNumbers(data, sel, RoutePointShown(data, r, p) ? RouteSlot(r, p) : -1, place);
}

std::int32_t TextToRoutePoint(InternalData& data, const RoutePointText& text, std::int32_t r, std::int32_t& p) {
  RoutePointRecords records;
  ReadRoutePointText(text, records);
  return StoreRoutePointRecords(data, records, r, p);
}

void ReadRoutePointText(const RoutePointText& text, RoutePointRecords& records) {
  RoutePointFieldViews views{text.link_class, {}, text.link_ident, {}};
  for (std::size_t k = 0; k < views.link_subclass.size(); ++k) views.link_subclass[k] = text.link_subclass[k];
  for (std::size_t i = 0; i < views.waypoint.size(); ++i) views.waypoint[i] = text.waypoint[i];
  // The views point into text and are used up within this call; the coordinates travel as numbers,
  // so their two views go unread.
  ReadRoutePointValues(views, text::NumericPrefix(text.waypoint[wpt::lat]), text::NumericPrefix(text.waypoint[wpt::lon]),
                       records);
}

void ReadRoutePointValues(const RoutePointFieldViews& text, double lat, double lon, RoutePointRecords& records) {
  FieldReader read;
  RouteLinkD210& link = records.link;
  link.link_class = read.Double(text.link_class);
  for (std::size_t k = 0; k < link.subclass.size(); ++k) {
    // k counts from 0: subclasses 1 to 6 go with 0, subclasses 7 to 18 with 255.
    link.subclass[k] = read.Byte(text.link_subclass[k], k < 6 ? 0 : 255);
  }
  SetUpperText(link.ident, text.link_ident);
  ReadWaypointValues(text.waypoint, lat, lon, records.waypoint);
  // Has to follow ReadWaypointValues, which settles the waypoint's own flag; a link field that
  // does not fit then refuses the whole point.
  records.waypoint.inRange = records.waypoint.inRange && read.ok();
}

std::int32_t StoreRoutePointRecords(InternalData& data, RoutePointRecords& records, std::int32_t r,
                                    std::int32_t& p) {
  // Changes the caller's p even when the point is refused afterwards. After a header the standard
  // reader passes 0, gets 1 back and goes on with 2.
  if (p == 0) p = 1;
  if (r > kMaxRoutes || r < 0 || p > kMaxRoutePoints || p < 0) return kNotStored;
  // The waypoint goes first: when it is refused, the link stays as it was.
  if (StoreWaypointRecords(data, records.waypoint, RouteSlot(r, p)) == kNotStored) return kNotStored;
  data.Link(r, p) = std::move(records.link);
  return p;
}

// Lets a caller tell a full route from a bad field beforehand, since the store answers kNotStored
// to both. A p of 0 counts as 1, as it does there.
bool RoutePointFits(std::int32_t p) { return std::max(p, std::int32_t{1}) <= kMaxRoutePoints; }

// A route outside 1 to kMaxRoutes is ignored, kNotStored included. Both copies must change:
// RouteHeaderToText reads RouteIndex, and the next TextToRouteHeader overwrites that with
// RouteUploadIndex, so a count set in one alone would be missed or lost.
void SetRoutePointCount(InternalData& data, std::int32_t r, std::int32_t points) {
  if (r < 1 || r > kMaxRoutes) return;
  const auto i = static_cast<std::size_t>(r);
  data.RouteUploadIndex.PointCount[i] = points;
  data.RouteIndex.PointCount[i] = points;
}

}  // namespace tess::formats
