/*
 * Turns the wpt, rte and trk nodes of a parsed GPX document into packed items, in document order.
 * A point is built in a reused scratch record, in layers: GPX's own elements, then Garmin's
 * extensions, then this program's, and the result is copied into the items. A point without a
 * readable position still gives an item, one with no record, so its place in the order is kept.
 * The reader itself changes nothing it holds; scratch and items come from the caller, so threads
 * that share a reader must each bring their own.
 */
#include "formats/gpx_elements.h"

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "formats/gpx_garmin.h"
#include "formats/gpx_schema.h"
#include "formats/gpx_xml.h"
#include "formats/time_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats::gpx {
namespace {

std::optional<double> Number(std::string_view text) { return text::WholeNumber(text); }

// The text of a number field, "" when the text is no number.
std::string_view NumberText(std::string_view text) { return Number(text) ? text::TrimView(text) : ""; }

// 36 hexadecimal digits -> the 18 decimal byte texts; false (texts untouched) otherwise.
bool ReadSubclass(std::string_view hex, std::string* bytes) {
  // The caller must pass the first of 18 consecutive strings. Both checks run before the first
  // write, so a bad text changes none of them, and they leave std::stoi nothing it could throw on.
  hex = text::TrimView(hex);
  if (hex.size() != 36 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return false;
  for (std::size_t k = 0; k < 18; ++k) {
    // Two digits make one byte: in "0AFF..." k = 0 takes "0A" and stores "10", k = 1 takes "FF"
    // and stores "255".
    bytes[k] = std::to_string(std::stoi(std::string(hex.substr(2 * k, 2)), nullptr, 16));
  }
  return true;
}

// The extension containers of an element, the children of its <extensions>,
// with their namespaces and local names, found once for every pass over them.
class Extensions {
 public:
  explicit Extensions(const Children& children) {
    for (pugi::xml_node e = children.Find("extensions").first_child(); e; e = e.next_sibling()) {
      // Whitespace text and comments between the containers are nodes too, and are passed over.
      if (e.type() != pugi::node_element) continue;
      const Entry entry{e, NamespaceOf(e), LocalName(e)};
      if (count_ < first_.size()) {
        first_[count_++] = entry;
      } else {
        // Reached only once the array is full, from the fifth container on, so visiting the array
        // and then this vector keeps document order.
        more_.push_back(entry);
      }
    }
  }
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t i = 0; i < count_; ++i) visit(first_[i].node, first_[i].ns, first_[i].local);
    for (const Entry& e : more_) visit(e.node, e.ns, e.local);
  }

 private:
  struct Entry {
    pugi::xml_node node;
    // Views that own no characters: an Extensions object must not outlive the document it was made
    // from.
    std::string_view ns, local;
  };
  std::array<Entry, 4> first_{};  // most elements have one or two
  std::size_t count_ = 0;
  std::vector<Entry> more_;
};

// The child elements of an extension container with their trimmed texts.
template <typename Visit>
void ForEachField(const pugi::xml_node& container, Visit&& visit) {
  // Fields are told apart by local name alone; a caller that cares about the namespace checks it
  // on the container. A field that holds only elements has an empty text, which is why its node is
  // handed over as well.
  for (pugi::xml_node f = container.first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element) continue;
    visit(LocalName(f), text::TrimView(f.text().get()), f);
  }
}

// The trimmed lat and lon of a point; false when either is no number or out of range.
bool Position(const pugi::xml_node& node, std::string& lat, std::string& lon) {
  const std::string_view la = node.attribute("lat").value();
  const std::string_view lo = node.attribute("lon").value();
  const std::optional<double> a = Number(la), o = Number(lo);
  // The limits themselves are valid: a latitude of 90 passes, 90.5 does not. Both values are
  // checked before either is stored, so a failure leaves lat and lon as they were.
  if (!a || !o || *a < -90 || *a > 90 || *o < -180 || *o > 180) return false;
  lat = text::TrimView(la);
  lon = text::TrimView(lo);
  return true;
}

// Has to run before a scratch record is refilled: the readers set just the fields an element has,
// and what is left over from the previous point would show through in the others.
template <typename Record>
void ClearTexts(Record& record) {
  ForEachText(record, [](std::string& s) {
    if (!s.empty()) s.clear();
  });
}

void OwnWaypoint(const pugi::xml_node& e, WaypointText& w) {
  // Built once, on the first call, even when several threads arrive together, and only read after
  // that.
  static const std::unordered_map<std::string_view, std::size_t> kFields = {
      {"smbl", wpt::smbl},   {"dspl", wpt::dspl},   {"color", wpt::color}, {"wpt_class", wpt::wpt_class},
      {"attr", wpt::attr},   {"dst", wpt::dst},     {"dpth", wpt::dpth},   {"dist", wpt::dist},
      {"state", wpt::state}, {"cc", wpt::cc},       {"facility", wpt::facility},
      {"city", wpt::city},   {"addr", wpt::addr},   {"cross_road", wpt::cross_road},
  };
  ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node&) {
    if (field == "subclass") {
      // Kept out of the table because one field fills 18 texts, from subclass(1) onwards.
      ReadSubclass(value, &w[wpt::subclass(1)]);
    } else if (const auto it = kFields.find(field); it != kFields.end()) {
      // An empty value is stored as well, so an empty field here wipes what GPX or Garmin elements
      // gave before.
      w[it->second] = value;
    }
  });
}

// The track point of a trkpt, read through its texts (tp) as a text record
// is read; new_trk is given only where its own extension sets it. False
// when its position cannot be read.
bool TrackPoint(const pugi::xml_node& node, TrackPointText& tp, TrackPointItem& item) {
  ClearTexts(tp);
  if (!Position(node, tp.lat, tp.lon)) return false;
  const Children children(node);
  const Extensions extensions(children);
  tp.alt = NumberText(children.View("ele"));
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view) {
    const bool garmin = ns == kGarminNamespace || ns == kGarminTrackPointNamespace;
    ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node&) {
      if (garmin && (field == "Depth" || field == "depth") && Number(value)) tp.dpth = value;
    });
  });
  // A pass of its own, after Garmin's, so that this dpth wins even where its container stands
  // first in the document.
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns != kOwnNamespace || local != kTrackPointExtension) return;
    ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node&) {
      if (field == "dpth") tp.dpth = value;
      if (field == "new_trk") tp.new_trk = BooleanText(TextIsTrue(value));
    });
  });
  // new_trk was cleared above, so text in it can only come from the own extension. The flag is set
  // on every call because the item is reused.
  item.newTrkGiven = !tp.new_trk.empty();
  ReadTrackPointText(tp, item.record);  // the empty time text reads as 0 and fits
  // A point without a readable time is kept, with the receivers' "no time";
  // the time is the number its general text reads back as, without the text.
  const std::optional<double> time = UtcTextToGarmin(children.View("time"));
  // Must stay after ReadTrackPointText, which fills the record's time from the empty time text and
  // would overwrite this one.
  item.record.point.time = text::GeneralValue(time ? *time : kNoTime);
  return true;
}

std::string SymbolNumber(const SymbolLookup& symbols, std::string_view name) {
  const std::optional<std::size_t> n = symbols.Number(name);
  return n ? std::to_string(*n) : "";
}

std::string DisplayNumber(const GpxNames& names, std::string_view mode) {
  const std::string_view option = DisplayOptionName(mode);
  // The number is the option's place in the display table: a match at displays[2] gives "2". The
  // test for an empty option keeps an unknown mode from matching an empty table entry.
  for (std::size_t i = 0; !option.empty() && i < names.displays.size(); ++i)
    if (names.displays[i] == option) return std::to_string(i);
  return "";
}

void GarminWaypoint(const GpxNames& names, const pugi::xml_node& e, WaypointText& w) {
  ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node& f) {
    if (field == "Proximity" && Number(value)) {
      // One Garmin value fills both distance fields. Values that are no number are skipped here,
      // so they do not replace what the record holds.
      w[wpt::dist] = w[wpt::dst] = value;
    } else if (field == "Depth" && Number(value)) {
      w[wpt::dpth] = value;
    } else if (field == "DisplayMode") {
      if (std::string n = DisplayNumber(names, value); !n.empty()) w[wpt::dspl] = n;
    } else if (field == "Address") {
      // The address parts lie one level deeper, so the field's own node is walked in turn.
      ForEachField(f, [&](std::string_view part, std::string_view v, const pugi::xml_node&) {
        if (part == "StreetAddress") w[wpt::addr] = v;
        if (part == "City") w[wpt::city] = v;
        if (part == "State") w[wpt::state] = v;
      });
    }
  });
}


// The waypoint of a wpt or rtept: GPX's own elements first, then Garmin's
// extensions, then this program's, each one overriding what came before.
// False when its position cannot be read.
bool Waypoint(const GpxNames& names, const SymbolLookup& symbols, const pugi::xml_node& node,
              const Children& children, const Extensions& extensions, WaypointText& w) {
  ClearTexts(w);
  if (!Position(node, w[wpt::lat], w[wpt::lon])) return false;
  w[wpt::ident] = w[wpt::idents] = children.View("name");
  std::string_view comment = children.View("cmt");
  // desc stands in only when cmt is missing or empty; the two are not joined.
  if (comment.empty()) comment = children.View("desc");
  w[wpt::cmnt] = w[wpt::comment] = comment;
  w[wpt::alt] = NumberText(children.View("ele"));
  if (const std::string_view sym = children.View("sym"); !sym.empty()) w[wpt::smbl] = SymbolNumber(symbols, sym);
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns == kGarminNamespace && local == "WaypointExtension") GarminWaypoint(names, e, w);
  });
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns == kOwnNamespace && local == kWaypointExtension) OwnWaypoint(e, w);
  });
  return true;
}

}  // namespace

void ElementReader::TopLevel(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const {
  if (n.type() != pugi::node_element) return;
  const std::string_view name = LocalName(n);
  if (name == "wpt") {
    const Children children(n);
    // The temporary Extensions lives until the call has returned, which is as long as Waypoint
    // needs it.
    if (Waypoint(names_, symbols_, n, children, Extensions(children), scratch.waypoint)) {
      out.Add(ElementItems::Kind::Waypoint, scratch.waypoint);
    } else {
      out.Add(ElementItems::Kind::Waypoint);
    }
  } else if (name == "rte") {
    BeginRoute(n, out);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) RouteChild(c, scratch, out);
    out.Add(ElementItems::Kind::EndRoute);
  } else if (name == "trk") {
    // A track has no closing item: each of its segments brings its own begin and end.
    BeginTrack(n, out);
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) TrackChild(c, scratch, out);
  }
}

void ElementReader::BeginRoute(const pugi::xml_node& rte, ElementItems& out) const {
  // A named variable because Add takes its record by non-const reference.
  RouteNames names{ChildText(rte, "number"), ChildText(rte, "name")};
  out.Add(ElementItems::Kind::BeginRoute, names);
}

// Adds the point alone; the caller puts BeginRoute before the first child and EndRoute after the
// last, as TopLevel does.
void ElementReader::RouteChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const {
  if (n.type() != pugi::node_element || LocalName(n) != "rtept") return;
  const Children children(n);
  const Extensions extensions(children);
  RoutePointText& rp = scratch.routePoint;
  // Waypoint clears only the waypoint part, so without this the link texts of the previous route
  // point would stay.
  ClearTexts(rp);
  if (!Waypoint(names_, symbols_, n, children, extensions, rp.waypoint)) {
    out.Add(ElementItems::Kind::RoutePoint);
    return;
  }
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns != kOwnNamespace || local != kRouteLinkExtension) return;
    ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node&) {
      if (field == "class") rp.link_class = value;
      if (field == "subclass") ReadSubclass(value, rp.link_subclass.data());
      if (field == "ident") rp.link_ident = value;
    });
  });
  out.Add(ElementItems::Kind::RoutePoint, rp);
}

// Every trkseg is a segment of its own with a header named after its trk.
void ElementReader::BeginTrack(const pugi::xml_node& trk, ElementItems& out) const {
  TrackHeaderText header;
  header.trk_ident = ChildText(trk, "name");
  // The temporary Children ends with this statement; the entries hold copies of the node handles
  // and views, not references to it.
  const Extensions extensions{Children(trk)};
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns == kGarminNamespace && local == "TrackExtension") {
      // The colour name becomes the layout's number as text, "White" giving "15". An unknown name
      // leaves the colour empty, unless the own extension sets it in the next pass.
      if (auto colour = GarminColourNumber(ChildText(e, "DisplayColor"))) header.color = std::to_string(*colour);
    }
  });
  extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
    if (ns != kOwnNamespace || local != kTrackExtension) return;
    ForEachField(e, [&](std::string_view field, std::string_view value, const pugi::xml_node&) {
      if (field == "dspl") header.dspl = value;
      if (field == "color") header.color = value;
    });
  });
  out.Add(ElementItems::Kind::BeginTrack, header);
}

void ElementReader::TrackChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const {
  if (n.type() != pugi::node_element || LocalName(n) != "trkseg") return;
  // Begin and end are added even for a trkseg without points, so they stay paired.
  out.Add(ElementItems::Kind::BeginSegment);
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) SegmentChild(c, scratch, out);
  out.Add(ElementItems::Kind::EndSegment);
}

void ElementReader::SegmentChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const {
  if (n.type() != pugi::node_element || LocalName(n) != "trkpt") return;
  if (TrackPoint(n, scratch.trackPoint, scratch.trackPointItem)) {
    // Add copies the item, so the scratch can be refilled for the next point.
    out.Add(scratch.trackPointItem);
  } else {
    out.Add(ElementItems::Kind::TrackPoint);
  }
}

}  // namespace tess::formats::gpx
