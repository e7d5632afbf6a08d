// The records that GPX elements give, read from their pugixml nodes without
// touching InternalData: the part of the import that any thread may do for a
// piece of a document while the records before it are being stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "formats/gpx_reader.h"
#include "formats/gpx_symbols.h"
#include "formats/record_text.h"

namespace tess::formats::gpx {

// The number and name of an rte.
struct RouteNames {
  std::string number, name;
};

// Every text of a record, in a fixed order: what a record is packed by.
template <typename Visit>
void ForEachText(WaypointText& w, Visit&& visit) {
  for (std::string& s : w.fields) visit(s);
}
template <typename Visit>
void ForEachText(RoutePointText& rp, Visit&& visit) {
  ForEachText(rp.waypoint, visit);
  visit(rp.link_class);
  for (std::string& s : rp.link_subclass) visit(s);
  visit(rp.link_ident);
}
template <typename Visit>
void ForEachText(TrackPointText& tp, Visit&& visit) {
  for (std::string* s : {&tp.lat, &tp.lon, &tp.time, &tp.new_trk, &tp.alt, &tp.dpth}) visit(*s);
}
template <typename Visit>
void ForEachText(TrackHeaderText& h, Visit&& visit) {
  for (std::string* s : {&h.dspl, &h.color, &h.trk_ident, &h.trk_pnt_num}) visit(*s);
}
template <typename Visit>
void ForEachText(RouteNames& n, Visit&& visit) {
  visit(n.number);
  visit(n.name);
}

// A track point read into its record where its element was read, so that
// the store only places it: track points are most of a large document.
struct TrackPointItem {
  TrackPointRecord record;
  bool newTrkGiven = false;  // the point's own extension set new_trk; else the store sets it by its place
};

// What the elements of a stretch of a document ask of the store, in document
// order. The records are packed: only their texts that are not empty, one
// after another, so that a stretch takes about the room of its bytes; a
// track point is held as its record, which takes less.
struct ElementItems {
  enum class Kind : std::uint8_t {
    Waypoint,      // a WaypointText
    BeginRoute,    // the rte's RouteNames
    RoutePoint,    // a RoutePointText
    EndRoute,
    BeginTrack,    // the trk's TrackHeaderText (trk_pnt_num empty)
    BeginSegment,
    TrackPoint,    // a TrackPointItem
    EndSegment,
  };
  struct Item {
    Kind kind;
    bool record = false;  // false for a point whose position cannot be read
    std::uint32_t first = 0, end = 0;  // its texts: texts[first, end); a track point's item: points[first]
  };
  struct Text {
    std::uint32_t field;  // its place in ForEachText's order
    std::uint32_t at, size;  // in chars
  };

  std::vector<Item> items;
  std::vector<Text> texts;
  std::string chars;
  std::vector<TrackPointItem> points;

  void Clear() {
    items.clear();
    texts.clear();
    chars.clear();
    points.clear();
  }
  void Add(Kind kind) { items.push_back({kind}); }
  void Add(const TrackPointItem& point) {
    items.push_back({Kind::TrackPoint, true, static_cast<std::uint32_t>(points.size()), 0});
    points.push_back(point);
  }
  template <typename Record>
  void Add(Kind kind, Record& record) {
    Item item{kind, true, static_cast<std::uint32_t>(texts.size()), 0};
    std::uint32_t field = 0;
    ForEachText(record, [&](std::string& s) {
      if (!s.empty()) {
        texts.push_back({field, static_cast<std::uint32_t>(chars.size()), static_cast<std::uint32_t>(s.size())});
        chars += s;
      }
      ++field;
    });
    item.end = static_cast<std::uint32_t>(texts.size());
    items.push_back(item);
  }
};

// A record of one kind, refilled from the packed items again and again
// without making its texts anew.
template <typename Record>
class Unpacked {
 public:
  Unpacked() {
    ForEachText(record_, [this](std::string& s) { field_.push_back(&s); });
  }
  Unpacked(const Unpacked&) = delete;
  Unpacked& operator=(const Unpacked&) = delete;

  Record& From(const ElementItems& items, const ElementItems::Item& item) {
    for (std::string* s : field_)
      if (!s->empty()) s->clear();
    for (std::uint32_t t = item.first; t < item.end; ++t) {
      const ElementItems::Text& text = items.texts[t];
      field_[text.field]->assign(items.chars, text.at, text.size);
    }
    return record_;
  }

 private:
  Record record_;
  std::vector<std::string*> field_;
};

// Records being read, made once and refilled for every element.
struct ElementScratch {
  WaypointText waypoint;
  RoutePointText routePoint;
  TrackPointText trackPoint;
  TrackPointItem trackPointItem;
};

// Reads elements into items. Holds only what it is made with, which no one
// writes while it reads, so readers on several threads may share one.
class ElementReader {
 public:
  ElementReader(const GpxNames& names, const SymbolLookup& symbols) : names_(names), symbols_(symbols) {}

  // A child of the root: wpt, rte and trk are read, anything else passed over.
  void TopLevel(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const;
  void RouteChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const;
  void TrackChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const;
  void SegmentChild(const pugi::xml_node& n, ElementScratch& scratch, ElementItems& out) const;
  // The start of an rte or trk from a node that holds at least the first
  // child of each name (segments may stand in empty).
  void BeginRoute(const pugi::xml_node& rte, ElementItems& out) const;
  void BeginTrack(const pugi::xml_node& trk, ElementItems& out) const;

 private:
  const GpxNames& names_;
  const SymbolLookup& symbols_;
};

}  // namespace tess::formats::gpx
