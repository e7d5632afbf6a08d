#include "formats/gpx_writer.h"

#include <utility>

#include <pugixml.hpp>

#include "data/records.h"
#include "formats/gpx_schema.h"
#include "formats/gpx_symbols.h"
#include "formats/record_text.h"
#include "formats/time_text.h"
#include "text/chars.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

// An altitude or depth text that holds a value (not empty, not Garmin's 1.0E25 marker).
bool HoldsValue(std::string_view text) {
  return !text.empty() && static_cast<float>(text::NumericPrefix(text)) < kMissingValue;
}

// A number text of the text records as an XML Schema decimal: the general
// form as it stands unless it has an exponent (then written into room).
std::string_view Decimal(std::string_view number, std::string& room) {
  if (number.find_first_of("Ee") == std::string_view::npos) return number;
  room = text::PlainDecimal(text::NumericPrefix(number));
  return room;
}

// The 18 subclass texts as 36 hexadecimal digits; "" when they hold the
// "no subclass" value, which an import gives to an absent one.
std::string SubclassHex(const std::string* bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  bool isDefault = true;
  for (std::size_t k = 0; k < 18 && isDefault; ++k) isDefault = bytes[k] == (k < 6 ? "0" : "255");
  if (isDefault) return "";
  std::string hex;
  for (std::size_t k = 0; k < 18; ++k) {
    const auto b = static_cast<unsigned>(text::NumericPrefix(bytes[k])) & 0xFFu;
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xFu];
  }
  return hex;
}

void AddText(pugi::xml_node parent, const char* name, std::string_view value) {
  if (value.empty()) return;
  parent.append_child(name).text().set(value.data(), value.size());
}

void AddPosition(pugi::xml_node node, std::string_view lat, std::string_view lon) {
  std::string room;
  const std::string_view la = Decimal(lat, room);
  node.append_attribute("lat").set_value(la.data(), la.size());
  const std::string_view lo = Decimal(lon, room);
  node.append_attribute("lon").set_value(lo.data(), lo.size());
}

struct Appender final : pugi::xml_writer {
  explicit Appender(std::string& to) : out(to) {}
  void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
  std::string& out;
};

// Node and its subtree at depth appended to out, as a print of the whole tree would print them.
void PrintNode(const pugi::xml_node& node, unsigned depth, std::string& out) {
  Appender writer(out);
  node.print(writer, "  ", pugi::format_default, pugi::encoding_utf8, depth);
}

// Child `local` of this program's namespace under the element's <extensions>,
// made when its first field is added. A field whose value is what an import
// gives to an absent one is left out, so that most records carry none.
class Extension {
 public:
  Extension(pugi::xml_node owner, std::string_view local) : owner_(owner), local_(local) {}
  void Add(std::string_view field, std::string_view value, std::string_view absent = "") {
    if (value.empty() || value == absent) return;
    if (!node_) {
      pugi::xml_node extensions = owner_.child("extensions");
      if (!extensions) extensions = owner_.append_child("extensions");
      node_ = extensions.append_child((std::string(gpx::kOwnPrefix) + ":" + std::string(local_)).c_str());
    }
    AddText(node_, (std::string(gpx::kOwnPrefix) + ":" + std::string(field)).c_str(), value);
  }

 private:
  pugi::xml_node owner_;
  std::string_view local_;
  pugi::xml_node node_;
};

}  // namespace

// The document as far as it is made. Only the start of the document, the rte
// or trk being written and the record being added are held: a container's
// start tag is printed with its first point and its end tag once the next
// record begins; a container with no points is printed whole, as the tree
// of the whole document would print it.
struct GpxWriter::Document {
  // Prints node and its subtree at depth, as a print of the whole tree would.
  void Print(const pugi::xml_node& node, unsigned depth) { PrintNode(node, depth, out); }

  // Prints outer (at depth) up to where the children of inner begin, and
  // keeps what follows them in end: outer printed with a stand-in child in
  // inner, cut at the stand-in's line.
  void PrintStart(const pugi::xml_node& outer, pugi::xml_node inner, unsigned depth, std::string& end) {
    const pugi::xml_node standIn = inner.append_child(kStandIn);
    std::string text;
    PrintNode(outer, depth, text);
    inner.remove_child(standIn);
    const std::size_t at = text.find("<" + std::string(kStandIn) + " />");
    const std::size_t lineStart = text.rfind('\n', at) + 1;
    out.append(text, 0, lineStart);
    end.assign(text, text.find('\n', at) + 1);
  }

  // Before a record that is a child of gpx: gpx's start, and the end of the
  // container before it.
  void BeginTopLevel() {
    CloseContainer();
    if (!rootOpen) {
      PrintStart(xml, gpx, 0, rootEnd);
      rootOpen = true;
    }
  }

  void OpenContainer(pugi::xml_node node, pugi::xml_node pointParent) {
    container = node;
    points = pointParent;
  }

  // Before a point of the open container is made: the container's start.
  void StartPoints() {
    if (containerStarted) return;
    PrintStart(container, points, 1, containerEnd);
    containerStarted = true;
  }

  void CloseContainer() {
    if (!container) return;
    if (containerStarted) {
      out += containerEnd;
    } else {
      Print(container, 1);
    }
    gpx.remove_child(container);
    container = points = route = segment = pugi::xml_node();
    containerStarted = false;
  }

  void Finish() {
    CloseContainer();
    if (rootOpen) {
      out += rootEnd;
    } else {
      Print(xml, 0);
    }
  }

  static constexpr const char* kStandIn = "_";

  pugi::xml_document xml;
  pugi::xml_node gpx;
  std::string out;  // printed, not yet drained
  bool rootOpen = false;
  std::string rootEnd;
  pugi::xml_node container;  // the rte or trk being written
  pugi::xml_node points;     // where its points go: the rte, or the trk's trkseg
  bool containerStarted = false;
  std::string containerEnd;
  pugi::xml_node route;    // the rte of the last RTH while it is open
  pugi::xml_node segment;  // the trkseg of the last TRH while it is open
};

GpxWriter::GpxWriter(const WriteContext& context, Drain drain)
    : context_(context),
      drain_(std::move(drain)),
      doc_(std::make_unique<Document>()),
      symbols_(context.symbolNames),
      points_(context, symbols_) {
  pugi::xml_node declaration = doc_->xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node gpx = doc_->xml.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "Tessaloran";
  gpx.append_attribute("xmlns") = std::string(gpx::kGpx11Namespace).c_str();
  gpx.append_attribute("xmlns:xsi") = std::string(gpx::kSchemaInstanceNamespace).c_str();
  gpx.append_attribute(("xmlns:" + std::string(gpx::kOwnPrefix)).c_str()) = std::string(gpx::kOwnNamespace).c_str();
  gpx.append_attribute("xsi:schemaLocation") = std::string(gpx::kGpx11SchemaLocation).c_str();
  doc_->gpx = gpx;
}

GpxWriter::~GpxWriter() = default;

namespace {

// wpt and rtept: the elements GPX has in the order its schema wants them,
// then the fields of the current layout that it has none for.
void WriteWaypoint(pugi::xml_node node, const WaypointText& w, const WriteContext& c,
                   const gpx::SymbolLookup& symbols) {
  AddPosition(node, w[wpt::lat], w[wpt::lon]);
  std::string room;
  if (HoldsValue(w[wpt::alt])) AddText(node, "ele", Decimal(w[wpt::alt], room));
  // Fixed-width layouts pad with spaces; the padding is no part of the name.
  AddText(node, "name", text::TrimView(w[wpt::idents]));
  AddText(node, "cmt", text::TrimView(w[wpt::comment]));
  const double smbl = text::NumericPrefix(w[wpt::smbl]);
  bool symbolByName = false;  // the name gives the number back on import
  if (const auto n = text::ToInt32(smbl); n && *n >= 0 && static_cast<std::size_t>(*n) < c.symbolNames.size()) {
    const std::string& name = c.symbolNames[static_cast<std::size_t>(*n)];
    AddText(node, "sym", name);
    symbolByName = !name.empty() && symbols.Number(name) == static_cast<std::size_t>(*n);
  }
  const LayoutInfo& layout = Describe(c.selection.WaypointType);
  const bool d108 = layout.extended;
  Extension ext(node, gpx::kWaypointExtension);
  // The values an import stores for an absent field, in the layouts that have it.
  if (!symbolByName) ext.Add("smbl", w[wpt::smbl], layout.symbols == SymbolSet::Extended ? "18" : "0");
  ext.Add("dspl", w[wpt::dspl], "0");
  if (layout.color) ext.Add("color", w[wpt::color], d108 ? "255" : "0");
  if (!d108) {
    if (layout.dst) ext.Add("dst", w[wpt::dst], "0");
    return;
  }
  ext.Add("wpt_class", w[wpt::wpt_class], "0");
  ext.Add("attr", w[wpt::attr], "96");
  ext.Add("subclass", SubclassHex(&w[wpt::subclass(1)]));
  if (HoldsValue(w[wpt::dpth])) ext.Add("dpth", Decimal(w[wpt::dpth], room));
  ext.Add("dist", w[wpt::dist], "0");
  ext.Add("state", text::TrimView(w[wpt::state]));
  ext.Add("cc", text::TrimView(w[wpt::cc]));
  ext.Add("facility", w[wpt::facility]);
  ext.Add("city", w[wpt::city]);
  ext.Add("addr", w[wpt::addr]);
  ext.Add("cross_road", w[wpt::cross_road]);
}

// What a trkpt holds, as it is printed: ele, time, dpth and new_trk are
// left out where they are empty. Made from the point's numbers, each
// written as its text record would hold it; the time, which is printed as
// a date, is taken as the number its text reads back as.
// Not copied: the views are into its own texts.
struct TrackPointParts {
  std::string_view lat, lon, ele, dpth, newTrk;
  std::string time;

  void From(const TrackPointNumbers& n, bool firstOfSegment) {
    lat = lon = ele = dpth = newTrk = {};
    time.clear();
    if (!n.present) return;  // every text of a point that is not there is empty
    latText = text::GeneralNumberText(n.lat);
    lonText = text::GeneralNumberText(n.lon);
    lat = Decimal(latText, room[0]);
    lon = Decimal(lonText, room[1]);
    if (n.heights) {
      altText = text::GeneralSingle(n.alt);
      dpthText = text::GeneralSingle(n.dpth);
      ele = HoldsValue(altText) ? Decimal(altText, room[2]) : "";
      dpth = HoldsValue(dpthText) ? Decimal(dpthText, room[3]) : "";
    }
    // The time its general text reads back as, without the text.
    const double t = text::GeneralValue(n.time);
    if (t < kNoTimeMarker) time = GarminToUtcText(t);
    // A segment's first point starts it: only a flag that says otherwise is written.
    if (n.new_trk != firstOfSegment) newTrk = newTrkText = BooleanText(n.new_trk);
  }
  // Which of the elements that may be left out it has.
  unsigned Shape() const {
    return (ele.empty() ? 0u : 1u) | (time.empty() ? 0u : 2u) | (dpth.empty() ? 0u : 4u) | (newTrk.empty() ? 0u : 8u);
  }

 private:
  text::NumberText latText, lonText;
  std::string altText, dpthText, newTrkText;
  std::string room[4];  // for the decimals written out of an exponent form
};

void SetText(pugi::xml_node node, std::string_view value) { node.text().set(value.data(), value.size()); }

// The trkpt of the last track point, kept in the printer's document: the
// next point of the same shape (most points of a track) only takes its
// values into the same nodes, and so prints as a trkpt made anew would.
class TrackPointElement {
 public:
  pugi::xml_node Fill(pugi::xml_document& xml, const TrackPointParts& v) {
    if (!point_ || v.Shape() != shape_) {
      if (point_) xml.remove_child(point_);
      point_ = xml.append_child("trkpt");
      point_.append_attribute("lat");
      point_.append_attribute("lon");
      AddText(point_, "ele", v.ele);
      AddText(point_, "time", v.time);
      Extension ext(point_, gpx::kTrackPointExtension);
      ext.Add("dpth", v.dpth);
      ext.Add("new_trk", v.newTrk);
      shape_ = v.Shape();
    }
    point_.first_attribute().set_value(v.lat.data(), v.lat.size());
    point_.last_attribute().set_value(v.lon.data(), v.lon.size());
    // The children in the order they were made: ele, time, then the extension's dpth and new_trk.
    pugi::xml_node child = point_.first_child();
    for (std::string_view value : {v.ele, std::string_view(v.time)}) {
      if (value.empty()) continue;
      SetText(child, value);
      child = child.next_sibling();
    }
    if (child) {
      pugi::xml_node field = child.first_child().first_child();
      for (std::string_view value : {v.dpth, v.newTrk}) {
        if (value.empty()) continue;
        SetText(field, value);
        field = field.next_sibling();
      }
    }
    return point_;
  }

 private:
  pugi::xml_node point_;
  unsigned shape_ = 0;
};

}  // namespace

// Made once for a printer and refilled for every point, so that the texts keep their room.
struct GpxPointPrinter::Scratch {
  pugi::xml_document xml;  // holds the point being made (and the last trkpt), nothing after
  WaypointText waypoint;
  RoutePointText routePoint;
  TrackPointParts trackParts;
  TrackPointElement trackPointElement;
};

GpxPointPrinter::GpxPointPrinter(const WriteContext& context, const gpx::SymbolLookup& symbols)
    : context_(context), symbols_(symbols), scratch_(std::make_unique<Scratch>()) {}

GpxPointPrinter::~GpxPointPrinter() = default;

bool GpxPointPrinter::Print(std::string_view tag, std::int32_t index1, std::int32_t index2, std::string& out) {
  const auto is = [tag](std::string_view name) { return text::EqualsNoCase(tag, name); };
  pugi::xml_document& xml = scratch_->xml;
  pugi::xml_node point;
  unsigned depth = 0;  // wpt under gpx, rtept under rte, trkpt under trk and trkseg
  if (is("WPT")) {
    point = xml.append_child("wpt");
    depth = 1;
    WaypointToText(context_.data, context_.selection, index1, scratch_->waypoint);
    WriteWaypoint(point, scratch_->waypoint, context_, symbols_);
  } else if (is("RTP")) {
    RoutePointText& rp = scratch_->routePoint;
    RoutePointToText(context_.data, context_.selection, index1, index2, rp);
    point = xml.append_child("rtept");
    depth = 2;
    WriteWaypoint(point, rp.waypoint, context_, symbols_);
    Extension link(point, gpx::kRouteLinkExtension);
    link.Add("class", rp.link_class, "0");
    if (!rp.link_class.empty()) link.Add("subclass", SubclassHex(rp.link_subclass.data()));
    link.Add("ident", rp.link_ident);
  } else if (is("TRP")) {
    TrackPointNumbers numbers;
    TrackPointToNumbers(context_.data, context_.selection, index1, index2, numbers);
    scratch_->trackParts.From(numbers, index2 == 1);
    point = scratch_->trackPointElement.Fill(xml, scratch_->trackParts);
    depth = 3;
  } else {
    return false;
  }
  PrintNode(point, depth, out);
  if (!is("TRP")) xml.remove_child(point);
  return true;
}

void GpxWriter::Add(std::string_view tag, std::int32_t index1, std::int32_t index2,
                    std::optional<std::string_view> printed) {
  const auto point = [&](Document& d) {
    if (printed) {
      d.out += *printed;
    } else {
      points_.Print(tag, index1, index2, d.out);
    }
  };
  const auto is = [tag](std::string_view name) { return text::EqualsNoCase(tag, name); };
  Document& d = *doc_;
  if (is("WPT")) {
    d.BeginTopLevel();
    point(d);
  } else if (is("RTH")) {
    const RouteHeaderText h = RouteHeaderToText(context_.data, context_.selection, index1);
    d.BeginTopLevel();
    pugi::xml_node route = d.gpx.append_child("rte");
    AddText(route, "name", text::TrimView(h.cmnt));
    AddText(route, "number", h.nmbr);
    d.OpenContainer(route, route);
    d.route = route;
  } else if (is("RTP") && d.route) {
    d.StartPoints();
    point(d);
  } else if (is("TRH")) {
    const TrackHeaderText h = TrackHeaderToText(context_.data, context_.selection, index1);
    d.BeginTopLevel();
    pugi::xml_node track = d.gpx.append_child("trk");
    AddText(track, "name", h.trk_ident);
    Extension ext(track, gpx::kTrackExtension);
    ext.Add("dspl", h.dspl, "True");
    ext.Add("color", h.color, "0");
    d.segment = track.append_child("trkseg");
    d.OpenContainer(track, d.segment);
  } else if (is("TRP") && d.segment) {
    d.StartPoints();
    point(d);
  } else {
    return;
  }
  Emit();
}

void GpxWriter::Emit() {
  if (drain_ && doc_->out.size() >= kPiece) drain_(doc_->out);
}

std::string GpxWriter::Text() {
  doc_->Finish();
  if (!drain_) return std::move(doc_->out);
  drain_(doc_->out);
  return "";
}

}  // namespace tess::formats
