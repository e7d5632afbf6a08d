// Waypoint records <-> WaypointText, for all four waypoint layouts.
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

constexpr std::size_t kIdentWidth = 6;
constexpr std::size_t kCmntWidth = 40;
constexpr std::size_t kStateWidth = 2;

// The fields a fixed-width layout lacks, as D108 would hold them.
void FillD108Defaults(WaypointText& w) {
  // color, attr and the subclass values match what ReadWaypointValues takes for empty columns, so
  // change both together. dst isn't set here: D103 leaves it empty, while D104 and D107 fill it
  // afterwards.
  w[wpt::color] = "255";
  w[wpt::wpt_class] = "0";
  w[wpt::attr] = "96";
  for (std::size_t k = 1; k <= 18; ++k) w[wpt::subclass(k)] = k <= 6 ? "0" : "255";
  w[wpt::alt] = "1E+25";
  w[wpt::dpth] = "1E+25";
  w[wpt::dist] = "0";
}

// What the waypoint is called: its ident and cmnt texts.
template <typename Fixed>
void Names(const Fixed& r, std::string& ident, std::string& cmnt) {
  SetFixedText(ident, r.ident, kIdentWidth);
  SetFixedText(cmnt, r.cmnt, kCmntWidth);
}

// Chosen over the template for D108, whose names are taken as they stand, without a fixed width.
void Names(const WaypointD108& r, std::string& ident, std::string& cmnt) {
  ident = r.ident;
  cmnt = r.cmnt;
}

// Where the waypoint is and what it is called: ident, lat, lon and cmnt.
template <typename Record>
void PlaceText(const Record& r, WaypointText& w) {
  Names(r, w[wpt::ident], w[wpt::cmnt]);
  w[wpt::lat] = text::GeneralNumberText(r.lat).View();
  w[wpt::lon] = text::GeneralNumberText(r.lon).View();
}

template <typename Record>
void Place(const Record& r, WaypointPlace& place) {
  Names(r, place.ident, place.cmnt);
  place.lat = r.lat;
  place.lon = r.lon;
}

template <typename Fixed>
void FixedWidthText(const Fixed& r, WaypointText& w) {
  // The defaults come first, since a caller may then overwrite some of them, as the D107 overload
  // does with color.
  FillD108Defaults(w);
  PlaceText(r, w);
  SetIntegerText(w[wpt::smbl], r.smbl);
  SetIntegerText(w[wpt::dspl], r.dspl);
  // The fixed-width names also fill the longer columns, which ReadWaypointValues makes the D108
  // names from.
  w[wpt::idents] = w[wpt::ident];
  w[wpt::comment] = w[wpt::cmnt];
}

void D108Text(const WaypointD108& r, WaypointText& w) {
  PlaceText(r, w);
  SetIntegerText(w[wpt::smbl], r.smbl);
  SetIntegerText(w[wpt::dspl], r.dspl);
  w[wpt::dst] = "0";
  SetIntegerText(w[wpt::color], r.color);
  SetIntegerText(w[wpt::wpt_class], r.wpt_class);
  SetIntegerText(w[wpt::attr], r.attr);
  // The subclass columns count from 1, the record's elements from 0: column 18 comes from element
  // 17.
  for (std::size_t k = 1; k <= 18; ++k) SetIntegerText(w[wpt::subclass(k)], r.subclass[k - 1]);
  SetSingleText(w[wpt::alt], r.alt);
  SetSingleText(w[wpt::dpth], r.dpth);
  SetSingleText(w[wpt::dist], r.dist);
  SetFixedText(w[wpt::state], r.state, kStateWidth);
  SetFixedText(w[wpt::cc], r.cc, kStateWidth);
  w[wpt::idents] = r.ident;
  w[wpt::comment] = r.cmnt;
  w[wpt::facility] = r.facility;
  w[wpt::city] = r.city;
  w[wpt::addr] = r.addr;
  w[wpt::cross_road] = r.cross_road;
}

// The text of a record of each waypoint layout, into texts that start empty.
void LayoutText(const WaypointD103& r, WaypointText& w) { FixedWidthText(r, w); }

void LayoutText(const WaypointD104& r, WaypointText& w) {
  FixedWidthText(r, w);
  SetSingleText(w[wpt::dst], r.dst);
}

void LayoutText(const WaypointD107& r, WaypointText& w) {
  FixedWidthText(r, w);
  SetSingleText(w[wpt::dst], r.dst);
  SetIntegerText(w[wpt::color], r.color);
}

void LayoutText(const WaypointD108& r, WaypointText& w) { D108Text(r, w); }

// The fields the fixed-width layouts share, but for the ident.
template <typename Fixed, typename Symbol>
void SetFixedPlace(Fixed& r, double lat, double lon, const std::string& cmnt, Symbol smbl, std::uint8_t dspl) {
  r.lat = lat;
  r.lon = lon;
  r.unused = 0;
  r.cmnt = cmnt;  // D103 passes its own
  r.smbl = smbl;
  r.dspl = dspl;
}

}  // namespace

void ReadWaypointText(const WaypointText& text, WaypointRecords& out) {
  WaypointFieldViews views;
  // The views point into text, which must stay alive and unchanged until ReadWaypointValues has
  // copied from them.
  for (std::size_t i = 0; i < views.size(); ++i) views[i] = text[i];
  ReadWaypointValues(views, text::NumericPrefix(text[wpt::lat]), text::NumericPrefix(text[wpt::lon]), out);
}

// Reads one set of columns into all four layouts at once. A single FieldReader serves them all, so
// a field that fails makes the whole set out of range, even one that only D108 holds.
void ReadWaypointValues(const WaypointFieldViews& w, double latValue, double lonValue, WaypointRecords& out) {
  FieldReader read;
  const double lat = read.Finite(latValue);
  const double lon = read.Finite(lonValue);
  const std::uint8_t dspl = read.Byte(w[wpt::dspl]);
  // The 8-bit layouts keep the low byte of the symbol number; an empty symbol
  // is 0 there and 18 (the plain waypoint) in the 16-bit layouts.
  const std::int16_t smbl = read.Int16(w[wpt::smbl], 18);
  // Symbol 8198 is 0x2006, so its low byte is 6. The empty text is tested by itself, since the low
  // byte of the default 18 would be 18, not 0.
  const std::uint8_t smblLow = w[wpt::smbl].empty() ? 0 : static_cast<std::uint8_t>(smbl & 0xFF);
  const float dst = read.Single(w[wpt::dst]);

  // Every field of each record is set, its texts in the room they kept: the
  // fixed-width texts are made once, in D103, and copied to the others.
  WaypointD103& d103 = out.d103;
  // The D103 texts must be ready before the calls below, which pass d103.cmnt on and copy
  // d103.ident into D104.
  SetUpperFixedText(d103.ident, text::TrimView(w[wpt::ident]), kIdentWidth, true);
  SetUpperFixedText(d103.cmnt, text::TrimView(w[wpt::cmnt]), kCmntWidth, true);
  SetFixedPlace(d103, lat, lon, d103.cmnt, smblLow, dspl);
  // An empty colour is 0 in D107 and 255 in D108.
  const std::uint8_t color = read.Byte(w[wpt::color], 255);
  WaypointD107& d107 = out.d107;
  // D107 takes its ident from the untrimmed column and with a different last argument, so it's
  // made anew and not copied from D103.
  SetUpperFixedText(d107.ident, w[wpt::ident], kIdentWidth, false);
  SetFixedPlace(d107, lat, lon, d103.cmnt, smblLow, dspl);
  d107.dst = dst;
  d107.color = w[wpt::color].empty() ? std::uint8_t{0} : color;
  WaypointD104& d104 = out.d104;
  d104.ident = d103.ident;
  SetFixedPlace(d104, lat, lon, d103.cmnt, smbl, dspl);
  d104.dst = dst;

  WaypointD108& d = out.d108;
  d.wpt_class = read.Byte(w[wpt::wpt_class]);
  d.color = color;
  d.dspl = dspl;
  d.attr = read.Byte(w[wpt::attr], 96);
  d.smbl = smbl;
  for (std::size_t k = 1; k <= 18; ++k) {
    d.subclass[k - 1] = read.Byte(w[wpt::subclass(k)], k <= 6 ? 0 : 255);
  }
  d.lat = lat;
  d.lon = lon;
  d.alt = read.Single(w[wpt::alt], kMissingValue);
  d.dpth = read.Single(w[wpt::dpth], kMissingValue);
  d.dist = read.Single(w[wpt::dist]);
  SetUpperFixedText(d.state, w[wpt::state], kStateWidth, false);
  SetUpperFixedText(d.cc, w[wpt::cc], kStateWidth, false);
  // Unlike the other D108 texts, this ident keeps the case it was written in.
  d.ident = w[wpt::idents];
  SetUpperText(d.cmnt, w[wpt::comment]);
  SetUpperText(d.facility, w[wpt::facility]);
  SetUpperText(d.city, w[wpt::city]);
  SetUpperText(d.addr, w[wpt::addr]);
  SetUpperText(d.cross_road, w[wpt::cross_road]);
  out.inRange = read.ok();
}

std::string BooleanText(bool value) { return std::string(BooleanView(value)); }

std::string_view BooleanView(bool value) { return value ? "True" : "False"; }

// Whatever isn't "true" in some mix of cases is false, the empty text and "1" included. A caller
// that wants another default tests for empty first, as TextToTrackHeader does.
bool TextIsTrue(std::string_view text) { return text::EqualsNoCase(text, "TRUE"); }

WaypointText WaypointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot) {
  WaypointText w;
  WaypointToText(data, sel, slot, w);
  return w;
}

void WaypointToText(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot, WaypointText& w) {
  for (std::string& field : w.fields) field.clear();
  // The bound is kWaypointSlots, not WaypointCount, so the route slots above 2000 can be read too,
  // and a slot above the count gives whatever the table holds there.
  if (slot < 0 || slot >= kWaypointSlots) return;
  WithWaypointTable(data, sel.WaypointType,
                    [&](const auto& table) { LayoutText(table[static_cast<std::size_t>(slot)], w); });
}

void WaypointPlaceToNumbers(const InternalData& data, const ProtocolSelection& sel, std::int32_t slot,
                            WaypointPlace& place) {
  place.ident.clear();
  place.cmnt.clear();
  place.lat = 0;
  place.lon = 0;
  if (slot < 0 || slot >= kWaypointSlots) return;
  WithWaypointTable(data, sel.WaypointType,
                    [&](const auto& table) { Place(table[static_cast<std::size_t>(slot)], place); });
}

std::int32_t TextToWaypoint(InternalData& data, const WaypointText& text, std::int32_t position) {
  WaypointRecords records;
  ReadWaypointText(text, records);
  return StoreWaypointRecords(data, records, position);
}

std::int32_t StoreWaypointRecords(InternalData& data, WaypointRecords& stored, std::int32_t position) {
  // Positions above 2000 are route slots: they're bounded by kWaypointSlots instead of
  // kMaxWaypoints and leave both waypoint counts alone.
  const bool routeSlot = position > 2000;
  if (routeSlot && position >= kWaypointSlots) return kNotStored;
  const std::optional<std::int32_t> chosen = StoreIndex(position, data.WaypointCount);
  if (!chosen || (!routeSlot && *chosen > kMaxWaypoints)) return kNotStored;
  const std::int32_t slot = *chosen;
  // The last of the refusals, all of which come before the first change, so after kNotStored both
  // data and the records are as they were.
  if (!stored.inRange) return kNotStored;

  if (!routeSlot) {
    // Both branches end with WaypointCount equal to WaypointUploadCount. With an upload count of
    // 5, slot 6 raises both to 6, while slot 3 keeps the 5 and sets WaypointCount to it.
    if (slot > data.WaypointUploadCount) {
      data.WaypointUploadCount = slot;
      data.WaypointCount = slot;
    } else {
      data.WaypointCount = data.WaypointUploadCount;
    }
  }
  const auto i = static_cast<std::size_t>(slot);
  // The same slot is written in all four tables, so the waypoint can be read in whichever layout
  // is selected. The records are moved from, so a caller that keeps them must fill them again
  // before the next store.
  data.wptD103[i] = std::move(stored.d103);
  data.wptD104[i] = std::move(stored.d104);
  data.wptD107[i] = std::move(stored.d107);
  data.wptD108[i] = std::move(stored.d108);
  return slot;
}

}  // namespace tess::formats
