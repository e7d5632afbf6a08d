#include "formats/gpx_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>
#include <filesystem>
#include <functional>
#include <system_error>
#include <optional>
#include <unordered_map>

#include <pugixml.hpp>

#include "formats/gpx_garmin.h"
#include "formats/gpx_outline.h"
#include "formats/gpx_schema.h"
#include "formats/gpx_symbols.h"
#include "formats/gpx_xml.h"
#include "formats/record_text.h"
#include "formats/time_text.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/number_text.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using gpx::Child;
using gpx::ChildText;
using gpx::LocalName;
using gpx::NamespaceOf;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf16Mark(std::string_view b) { return b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF"); }

bool IsNameChar(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && c != '/'; }

// The encoding the XML declaration names, lower-cased; "" when none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return "";
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return "";
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return "";
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return "";
  std::string name(declaration.substr(open + 1, close - open - 1));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::optional<double> Number(std::string_view text) { return text::WholeNumber(text); }

// The text of a number field, "" when the text is no number.
std::string NumberText(std::string_view text) { return Number(text) ? text::Trim(text) : ""; }

// 36 hexadecimal digits -> the 18 decimal byte texts; false (texts untouched) otherwise.
bool ReadSubclass(std::string_view hex, std::string* bytes) {
  hex = text::TrimView(hex);
  if (hex.size() != 36 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return false;
  for (std::size_t k = 0; k < 18; ++k) {
    bytes[k] = std::to_string(std::stoi(std::string(hex.substr(2 * k, 2)), nullptr, 16));
  }
  return true;
}

// The extension containers of an element, the children of its <extensions>,
// with their namespaces and local names, found once for every pass over them.
class Extensions {
 public:
  explicit Extensions(const gpx::Children& children) {
    for (pugi::xml_node e = children.Find("extensions").first_child(); e; e = e.next_sibling()) {
      if (e.type() != pugi::node_element) continue;
      const Entry entry{e, NamespaceOf(e), LocalName(e)};
      if (count_ < first_.size()) {
        first_[count_++] = entry;
      } else {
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
    std::string_view ns, local;
  };
  std::array<Entry, 4> first_{};  // most elements have one or two
  std::size_t count_ = 0;
  std::vector<Entry> more_;
};

// The child elements of an extension container with their trimmed texts.
template <typename Visit>
void ForEachField(const pugi::xml_node& container, Visit&& visit) {
  for (pugi::xml_node f = container.first_child(); f; f = f.next_sibling()) {
    if (f.type() != pugi::node_element) continue;
    visit(LocalName(f), text::Trim(f.text().get()), f);
  }
}

class Reader {
 public:
  Reader(ReadContext& context, ImportWindow& window, const GpxNames& names)
      : c_(context), window_(window), names_(names) {}

  void Document(const pugi::xml_node& root) {
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) TopLevel(n);
  }

  // A child of the root: wpt, rte and trk are read, anything else passed over.
  void TopLevel(const pugi::xml_node& n) {
    if (n.type() != pugi::node_element) return;
    const std::string_view name = LocalName(n);
    if (name == "wpt") {
      ReadWaypoint(n);
    } else if (name == "rte") {
      ReadRoute(n);
    } else if (name == "trk") {
      ReadTrack(n);
    }
  }

  // A route read as it comes: its start (the rte with at least the first
  // child of each name), its points, its end (the same rte).
  void ReadRoute(const pugi::xml_node& rte) {
    BeginRoute();
    for (pugi::xml_node n = rte.first_child(); n; n = n.next_sibling()) RouteChild(n);
    EndRoute(rte);
  }

  void RouteChild(const pugi::xml_node& n) {
    if (n.type() == pugi::node_element && LocalName(n) == "rtept") RoutePoint(n);
  }

  // A track read as it comes: its start (the trk with at least the first
  // child of each name, segments standing in), then its segments.
  void ReadTrack(const pugi::xml_node& trk) {
    BeginTrack(trk);
    for (pugi::xml_node seg = trk.first_child(); seg; seg = seg.next_sibling()) TrackChild(seg);
  }

  void TrackChild(const pugi::xml_node& n) {
    if (n.type() == pugi::node_element && LocalName(n) == "trkseg") ReadSegment(n);
  }

  void ReadSegment(const pugi::xml_node& seg) {
    BeginSegment();
    for (pugi::xml_node n = seg.first_child(); n; n = n.next_sibling()) SegmentChild(n);
    EndSegment();
  }

  void SegmentChild(const pugi::xml_node& n) {
    if (n.type() == pugi::node_element && LocalName(n) == "trkpt") SegmentPoint(n);
  }

 private:
  // Records of kind left out for reason, counted as the other readers count them.
  void Skip(SkipReason reason, std::size_t kind, long records = 1) {
    for (long i = 0; i < records; ++i) {
      if (reason == SkipReason::Capacity) {
        c_.skipped.AddFull(kind);
      } else {
        c_.skipped.Add(reason);
      }
    }
  }

  void Status(std::string_view element) {
    window_.SetCountedStatus(status_, "Setting... ", ++counter_, element);
  }

  std::optional<std::pair<std::string, std::string>> Position(const pugi::xml_node& node) {
    const std::string_view lat = node.attribute("lat").value();
    const std::string_view lon = node.attribute("lon").value();
    const std::optional<double> la = Number(lat), lo = Number(lon);
    if (!la || !lo || *la < -90 || *la > 90 || *lo < -180 || *lo > 180) return std::nullopt;
    return std::make_pair(text::Trim(lat), text::Trim(lon));
  }

  std::string SymbolNumber(const std::string& name) {
    const std::optional<std::size_t> n = symbols_.Number(name);
    return n ? std::to_string(*n) : "";
  }

  std::string DisplayNumber(std::string_view mode) {
    const std::string_view option = gpx::DisplayOptionName(mode);
    for (std::size_t i = 0; !option.empty() && i < names_.displays.size(); ++i)
      if (names_.displays[i] == option) return std::to_string(i);
    return "";
  }

  // The waypoint of a wpt or rtept: GPX's own elements first, then Garmin's
  // extensions, then this program's, each one overriding what came before.
  std::optional<WaypointText> Waypoint(const pugi::xml_node& node, const gpx::Children& children,
                                       const Extensions& extensions) {
    const auto position = Position(node);
    if (!position) return std::nullopt;
    WaypointText w;
    w[wpt::lat] = position->first;
    w[wpt::lon] = position->second;
    w[wpt::ident] = w[wpt::idents] = children.Text("name");
    std::string comment = children.Text("cmt");
    if (comment.empty()) comment = children.Text("desc");
    w[wpt::cmnt] = w[wpt::comment] = comment;
    w[wpt::alt] = NumberText(children.Text("ele"));
    if (const std::string sym = children.Text("sym"); !sym.empty()) w[wpt::smbl] = SymbolNumber(sym);
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns == gpx::kGarminNamespace && local == "WaypointExtension") GarminWaypoint(e, w);
    });
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns == gpx::kOwnNamespace && local == gpx::kWaypointExtension) OwnWaypoint(e, w);
    });
    return w;
  }

  void GarminWaypoint(const pugi::xml_node& e, WaypointText& w) {
    ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node& f) {
      if (field == "Proximity" && Number(value)) {
        w[wpt::dist] = w[wpt::dst] = value;
      } else if (field == "Depth" && Number(value)) {
        w[wpt::dpth] = value;
      } else if (field == "DisplayMode") {
        if (std::string n = DisplayNumber(value); !n.empty()) w[wpt::dspl] = n;
      } else if (field == "Address") {
        ForEachField(f, [&](std::string_view part, const std::string& v, const pugi::xml_node&) {
          if (part == "StreetAddress") w[wpt::addr] = v;
          if (part == "City") w[wpt::city] = v;
          if (part == "State") w[wpt::state] = v;
        });
      }
    });
  }

  void OwnWaypoint(const pugi::xml_node& e, WaypointText& w) {
    static const std::unordered_map<std::string_view, std::size_t> kFields = {
        {"smbl", wpt::smbl},   {"dspl", wpt::dspl},   {"color", wpt::color}, {"wpt_class", wpt::wpt_class},
        {"attr", wpt::attr},   {"dst", wpt::dst},     {"dpth", wpt::dpth},   {"dist", wpt::dist},
        {"state", wpt::state}, {"cc", wpt::cc},       {"facility", wpt::facility},
        {"city", wpt::city},   {"addr", wpt::addr},   {"cross_road", wpt::cross_road},
    };
    ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node&) {
      if (field == "subclass") {
        ReadSubclass(value, &w[wpt::subclass(1)]);
      } else if (const auto it = kFields.find(field); it != kFields.end()) {
        w[it->second] = value;
      }
    });
  }

  void ReadWaypoint(const pugi::xml_node& node) {
    Status("wpt");
    const gpx::Children children(node);
    const std::optional<WaypointText> w = Waypoint(node, children, Extensions(children));
    if (!w) {
      Skip(SkipReason::OutOfRange, kWaypointKind);
      return;
    }
    const bool full = c_.data.WaypointUploadCount >= kMaxWaypoints;
    if (TextToWaypoint(c_.data, *w, kAppend) == kNotStored) {
      Skip(full ? SkipReason::Capacity : SkipReason::OutOfRange, kWaypointKind);
    }
  }

 public:
  // The points go into the route's slots first, so that the header can carry
  // the number that was stored.
  void BeginRoute() {
    Status("rte");
    route_ = {};
    route_.r = c_.data.RouteUploadIndex.RouteCount + 1;
  }

  void RoutePoint(const pugi::xml_node& n) {
    ++route_.points;
    if (route_.r > kMaxRoutes) return;
    Status("rtept");
    const gpx::Children children(n);
    const Extensions extensions(children);
    std::optional<WaypointText> w = Waypoint(n, children, extensions);
    if (!w || route_.stored >= kMaxRoutePoints) {
      Skip(w ? SkipReason::Capacity : SkipReason::OutOfRange, kRouteKind);
      return;
    }
    RoutePointText rp;
    rp.waypoint = std::move(*w);
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns != gpx::kOwnNamespace || local != gpx::kRouteLinkExtension) return;
      ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node&) {
        if (field == "class") rp.link_class = value;
        if (field == "subclass") ReadSubclass(value, rp.link_subclass.data());
        if (field == "ident") rp.link_ident = value;
      });
    });
    std::int32_t p = route_.stored + 1;
    if (TextToRoutePoint(c_.data, rp, route_.r, p) == kNotStored) {
      Skip(SkipReason::OutOfRange, kRouteKind);
    } else {
      ++route_.stored;
    }
  }

  void EndRoute(const pugi::xml_node& rte) {
    if (route_.r > kMaxRoutes) {
      Skip(SkipReason::Capacity, kRouteKind, 1 + route_.points);
      c_.state.currentRoute = kNotStored;
      return;
    }
    const std::int32_t stored = route_.stored;
    // Only a route number a header can hold is taken; others number their routes freely.
    const std::string number = ChildText(rte, "number");
    const std::optional<double> n = Number(number);
    const bool byte = n && text::ToUInt8(*n) && *n == static_cast<double>(*text::ToUInt8(*n));
    const RouteHeaderText h{byte ? number : "", ChildText(rte, "name"), std::to_string(stored)};
    c_.state.currentRoute = TextToRouteHeader(c_.data, h, route_.r);
    c_.state.nextRoutePoint = stored + 1;
    if (c_.state.currentRoute == kNotStored) Skip(SkipReason::OutOfRange, kRouteKind, 1 + stored);
  }

 private:
  std::optional<TrackPointText> TrackPoint(const pugi::xml_node& node, bool first) {
    const auto position = Position(node);
    if (!position) return std::nullopt;
    TrackPointText tp;
    tp.lat = position->first;
    tp.lon = position->second;
    // A point without a readable time is kept, with the receivers' "no time".
    const gpx::Children children(node);
    const Extensions extensions(children);
    const std::optional<double> time = UtcTextToGarmin(children.Text("time"));
    tp.time = text::GeneralNumber(time ? *time : kNoTime);
    tp.new_trk = BooleanText(first);
    tp.alt = NumberText(children.Text("ele"));
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view) {
      const bool garmin = ns == gpx::kGarminNamespace || ns == gpx::kGarminTrackPointNamespace;
      ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node&) {
        if (garmin && (field == "Depth" || field == "depth") && Number(value)) tp.dpth = value;
      });
    });
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns != gpx::kOwnNamespace || local != gpx::kTrackPointExtension) return;
      ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node&) {
        if (field == "dpth") tp.dpth = value;
        if (field == "new_trk") tp.new_trk = BooleanText(TextIsTrue(value));
      });
    });
    return tp;
  }

 public:
  // Every trkseg is a segment of its own with a header named after its trk.
  void BeginTrack(const pugi::xml_node& trk) {
    Status("trk");
    TrackHeaderText& header = header_;
    header = {};
    header.trk_ident = ChildText(trk, "name");
    const Extensions extensions{gpx::Children(trk)};
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns == gpx::kGarminNamespace && local == "TrackExtension") {
        if (auto colour = gpx::GarminColourNumber(ChildText(e, "DisplayColor"))) header.color = std::to_string(*colour);
      }
    });
    extensions.ForEach([&](const pugi::xml_node& e, std::string_view ns, std::string_view local) {
      if (ns != gpx::kOwnNamespace || local != gpx::kTrackExtension) return;
      ForEachField(e, [&](std::string_view field, const std::string& value, const pugi::xml_node&) {
        if (field == "dspl") header.dspl = value;
        if (field == "color") header.color = value;
      });
    });
  }

  void BeginSegment() {
    segment_ = {};
    segment_.t = c_.data.TrackUploadIndex.SegmentCount + 1;
  }

  void SegmentPoint(const pugi::xml_node& n) {
    ++segment_.points;
    if (segment_.t > kMaxSegments) return;
    Status("trkpt");
    const std::optional<TrackPointText> tp = TrackPoint(n, segment_.stored == 0);
    std::int32_t p = segment_.stored + 1;
    if (!tp) {
      Skip(SkipReason::OutOfRange, kTrackKind);
    } else if (!TrackPointFits(c_.data, segment_.t, p)) {
      Skip(SkipReason::Capacity, kTrackKind);
    } else if (TextToTrackPoint(c_.data, *tp, segment_.t, p) == kNotStored) {
      Skip(SkipReason::OutOfRange, kTrackKind);
    } else {
      ++segment_.stored;
    }
  }

  void EndSegment() {
    if (segment_.t > kMaxSegments) {
      Skip(SkipReason::Capacity, kTrackKind, 1 + segment_.points);
      c_.state.currentTrack = kNotStored;
      return;
    }
    // A segment none of whose points fit is left out; an empty one is kept as it stands.
    if (segment_.points > 0 && segment_.stored == 0) {
      Skip(SkipReason::Capacity, kTrackKind);
      return;
    }
    TrackHeaderText header = header_;
    header.trk_pnt_num = std::to_string(segment_.stored);
    c_.state.currentTrack = TextToTrackHeader(c_.data, header, segment_.t);
    c_.state.nextTrackPoint = segment_.stored + 1;
    if (c_.state.currentTrack == kNotStored) Skip(SkipReason::OutOfRange, kTrackKind, 1 + segment_.stored);
  }

 private:
  // The route or segment being read: its number, the points it had and those stored.
  struct Open {
    std::int32_t r = 0, t = 0;
    std::int32_t points = 0, stored = 0;
  };
  Open route_, segment_;
  TrackHeaderText header_;  // of the trk being read

  ReadContext& c_;
  ImportWindow& window_;
  const GpxNames& names_;
  gpx::SymbolLookup symbols_{names_.symbols};
  long counter_ = 0;
  std::string status_;  // reused: one is set for every record
};

std::size_t LineOf(std::string_view text, std::ptrdiff_t offset) {
  const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace

bool LooksLikeGpx(std::string_view head) {
  std::string narrow;
  if (IsUtf16Mark(head)) {
    // Enough for the markup: the ASCII characters without their zero bytes.
    for (char c : head.substr(2))
      if (c != '\0') narrow += c;
    head = narrow;
  }
  if (head.starts_with(kUtf8Mark)) head.remove_prefix(kUtf8Mark.size());
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || head[first] != '<') return false;
  // The root is the first element: skip the declaration, comments and a doctype.
  for (std::size_t at = head.find('<', first); at != std::string_view::npos; at = head.find('<', at + 1)) {
    const std::string_view rest = head.substr(at + 1);
    if (rest.starts_with("?") || rest.starts_with("!")) continue;
    std::size_t end = 0;
    while (end < rest.size() && IsNameChar(rest[end])) ++end;
    const std::string_view name = rest.substr(0, end);
    const std::size_t colon = name.find(':');
    return (colon == std::string_view::npos ? name : name.substr(colon + 1)) == "gpx";
  }
  return false;
}

std::string GpxDocumentText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  if (text::IsUtf8(bytes)) return std::string(bytes);
  const std::string encoding = DeclaredEncoding(bytes);
  if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "latin-1" || encoding == "windows-1252") {
    return Latin1ToUtf8(bytes);
  }
  return text::FromCp932(bytes);
}

namespace {

// Parses and reads a document held whole: one that is not UTF-8, has a
// document type or is not well-formed, so that what is read and the line of a
// fault are those of the whole tree. A UTF-8 document is parsed in the memory
// of `owned` when the caller hands its bytes over (a file's), so that it is
// held once; a fault's line is then counted in the bytes as they were.
GpxReadResult ReadWhole(ReadContext& context, ImportWindow& window, const GpxNames& names, std::string_view bytes,
                   std::string* owned, const std::function<std::string()>& original) {
  GpxReadResult result;
  if (bytes.size() > kMaxGpxBytes) {
    result.status = GpxStatus::TooLarge;
    return result;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed;
  // No document type is read, so no entity can expand: a document takes the
  // memory its text takes.
  constexpr unsigned kOptions = pugi::parse_default;
  std::string text;
  std::function<std::string_view()> counted = [&] { return std::string_view(text); };
  if (IsUtf16Mark(bytes)) {
    parsed = doc.load_buffer(bytes.data(), bytes.size(), kOptions, pugi::encoding_auto);
    counted = [&] { return bytes; };
  } else if (text::IsUtf8(bytes)) {
    text = owned != nullptr ? std::move(*owned) : std::string(bytes);
    parsed = doc.load_buffer_inplace(text.data(), text.size(), kOptions, pugi::encoding_utf8);
    if (!parsed) text = original();
  } else {
    text = GpxDocumentText(bytes);
    parsed = doc.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
  }
  if (!parsed) {
    result.status = GpxStatus::BadXml;
    result.line = LineOf(counted(), parsed.offset);
    return result;
  }
  const pugi::xml_node root = doc.document_element();
  if (LocalName(root) != "gpx") {
    result.status = GpxStatus::NotGpx;
    return result;
  }
  Reader reader(context, window, names);
  reader.Document(root);
  return result;
}

}  // namespace

namespace {

// The bytes of a file, read where asked.
class FileBytes final : public gpx::ByteSource {
 public:
  explicit FileBytes(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<std::size_t>(st.st_size);
  }
  ~FileBytes() override {
    if (fd_ >= 0) ::close(fd_);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  std::size_t Size() const override { return size_; }
  bool Read(std::size_t at, std::size_t size, char* into) override {
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::pread(fd_, into + done, size - done, static_cast<off_t>(at + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
};

class MemoryBytes final : public gpx::ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t Size() const override { return bytes_.size(); }
  bool Read(std::size_t at, std::size_t size, char* into) override {
    bytes_.copy(into, size, at);
    return true;
  }

 private:
  std::string_view bytes_;
};

// Reads an outlined document one piece at a time: each piece of a
// container's contents is parsed inside the start tags of the containers
// around it (so that names resolve to the namespaces they are bound to there)
// and its elements handed to the reader, then dropped.
class PieceReader {
 public:
  PieceReader(Reader& reader, gpx::ByteSource& source) : reader_(reader), source_(source) {}

  // False when the bytes could no longer be read or parsed as the outline had them.
  bool Run(const gpx::GpxOutline& outline) {
    using Type = gpx::OutlineEvent::Type;
    for (const gpx::OutlineEvent& e : outline.events) {
      if (e.type == Type::Cut) {
        if (!Piece(e.range.begin)) return false;
      } else if (e.type == Type::Open) {
        if (!frames_.empty() && !Piece(e.range.begin)) return false;
        if (!Open(e)) return false;
      } else {
        if (!Piece(e.range.begin)) return false;
        Close();
        pos_ = e.range.end;
      }
    }
    return true;
  }

 private:
  struct Frame {
    gpx::ContainerKind kind = gpx::ContainerKind::Root;
    std::string start, end;  // its start tag, its end tag
    std::unique_ptr<pugi::xml_document> outline;  // rte, trk: the first child of each name
    pugi::xml_node node;                          // the container in it
  };

  // The document of text, which is wrapped in depth_ start and end tags, and
  // the innermost of them. Parsed in the memory of text, which must outlive
  // doc, unless the document is to be kept (copy).
  bool Parse(pugi::xml_document& doc, std::string& text, pugi::xml_node& innermost, bool copy = false) {
    const pugi::xml_parse_result parsed =
        copy ? doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)
             : doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return false;
    innermost = doc.document_element();
    for (std::size_t k = 1; k < depth_ && innermost; ++k) {
      pugi::xml_node child = innermost.first_child();
      while (child && child.type() != pugi::node_element) child = child.next_sibling();
      innermost = child;
    }
    return static_cast<bool>(innermost);
  }

  std::string Wrap(std::size_t frames) const {
    std::string text;
    for (std::size_t k = 0; k < frames; ++k) text += frames_[k].start;
    return text;
  }
  void Unwrap(std::string& text, std::size_t frames) const {
    for (std::size_t k = frames; k > 0; --k) text += frames_[k - 1].end;
  }

  // The contents of the innermost container from pos_ to end.
  bool Piece(std::size_t end) {
    if (end <= pos_) return true;
    std::string text = Wrap(frames_.size());
    if (!source_.Append(pos_, end - pos_, text)) return false;
    Unwrap(text, frames_.size());
    pos_ = end;
    pugi::xml_document doc;
    pugi::xml_node container;
    depth_ = frames_.size();
    if (!Parse(doc, text, container)) return false;
    const gpx::ContainerKind kind = frames_.back().kind;
    for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
      switch (kind) {
        case gpx::ContainerKind::Root: reader_.TopLevel(n); break;
        case gpx::ContainerKind::Route: reader_.RouteChild(n); break;
        case gpx::ContainerKind::Track: reader_.TrackChild(n); break;
        case gpx::ContainerKind::Segment: reader_.SegmentChild(n); break;
      }
    }
    return true;
  }

  bool Open(const gpx::OutlineEvent& e) {
    Frame f;
    f.kind = e.kind;
    if (!source_.Append(e.range.begin, e.range.end - e.range.begin, f.start)) return false;
    f.end = "</" + e.name + ">";
    pos_ = e.range.end;
    if (e.kind == gpx::ContainerKind::Route || e.kind == gpx::ContainerKind::Track) {
      std::string text = Wrap(frames_.size()) + f.start;
      for (const gpx::OutlineEvent::First& first : e.firsts) {
        if (!first.standIn.empty()) {
          text += "<" + first.standIn + "/>";
        } else if (!source_.Append(first.range.begin, first.range.end - first.range.begin, text)) {
          return false;
        }
      }
      text += f.end;
      Unwrap(text, frames_.size());
      f.outline = std::make_unique<pugi::xml_document>();
      depth_ = frames_.size() + 1;
      if (!Parse(*f.outline, text, f.node, true)) return false;
    }
    frames_.push_back(std::move(f));
    const Frame& open = frames_.back();
    if (e.kind == gpx::ContainerKind::Route) reader_.BeginRoute();
    if (e.kind == gpx::ContainerKind::Track) reader_.BeginTrack(open.node);
    if (e.kind == gpx::ContainerKind::Segment) reader_.BeginSegment();
    return true;
  }

  void Close() {
    const Frame& f = frames_.back();
    if (f.kind == gpx::ContainerKind::Route) reader_.EndRoute(f.node);
    if (f.kind == gpx::ContainerKind::Segment) reader_.EndSegment();
    frames_.pop_back();
  }

  Reader& reader_;
  gpx::ByteSource& source_;
  std::vector<Frame> frames_;
  std::size_t pos_ = 0;    // the first byte not yet read
  std::size_t depth_ = 0;  // the wrappers of the text being parsed
};

// A document outlined in one pass and then read piece by piece; one that
// cannot be outlined is read whole as before (whole() gives its bytes).
GpxReadResult ReadSource(ReadContext& context, ImportWindow& window, const GpxNames& names,
                         gpx::ByteSource& source, const std::function<GpxReadResult()>& whole) {
  if (source.Size() > kMaxGpxBytes) return {GpxStatus::TooLarge, 0};
  const gpx::GpxOutline outline = gpx::OutlineGpx(source);
  if (outline.verdict == gpx::GpxOutline::Verdict::CannotRead) return {GpxStatus::CannotOpen, 0};
  if (outline.verdict == gpx::GpxOutline::Verdict::NotOutlined) return whole();
  if (gpx::LocalPart(outline.rootName) != "gpx") return {GpxStatus::NotGpx, 0};
  Reader reader(context, window, names);
  PieceReader pieces(reader, source);
  // Only a file changed or lost between the two passes fails here.
  if (!pieces.Run(outline)) return {GpxStatus::CannotOpen, 0};
  return {};
}

}  // namespace

GpxReadResult ReadGpxDocument(ReadContext& context, ImportWindow& window, const GpxNames& names,
                              std::string_view bytes) {
  MemoryBytes source(bytes);
  return ReadSource(context, window, names, source, [&] {
    return ReadWhole(context, window, names, bytes, nullptr, [&] { return std::string(bytes); });
  });
}

GpxReadResult ReadGpxFile(ReadContext& context, ImportWindow& window, const GpxNames& names,
                          const std::string& path) {
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxGpxBytes && !ec) return {GpxStatus::TooLarge, 0};
  if (std::filesystem::is_directory(path, ec)) return {GpxStatus::CannotOpen, 0};
  FileBytes source(path);
  if (!source.IsOpen()) return {GpxStatus::CannotOpen, 0};
  return ReadSource(context, window, names, source, [&]() -> GpxReadResult {
    std::optional<std::string> bytes = text::ReadFileBytes(path);
    if (!bytes) return {GpxStatus::CannotOpen, 0};
    const std::string_view view = *bytes;
    return ReadWhole(context, window, names, view, &*bytes, [&] { return text::ReadFileBytes(path).value_or(""); });
  });
}

}  // namespace tess::formats
