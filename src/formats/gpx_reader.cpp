#include "formats/gpx_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>
#include <filesystem>
#include <functional>
#include <system_error>
#include <optional>

#include <pugixml.hpp>

#include "formats/gpx_elements.h"
#include "formats/gpx_outline.h"
#include "formats/gpx_symbols.h"
#include "formats/gpx_xml.h"
#include "formats/record_text.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/numeric.h"
#include "work/ordered_work.h"

namespace tess::formats {
namespace {

using gpx::LocalName;
using gpx::LocalPart;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf16Mark(std::string_view b) { return b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF"); }

// The encoding the XML declaration names, lower-cased; "" when none.
std::string DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return "";
  // Without a "?>" the search gives npos and the rest of the bytes is taken as the declaration.
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  const std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return "";
  const std::size_t open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return "";
  // XML allows either quote character, so the value ends at the same one that opened it.
  const std::size_t close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return "";
  std::string name(declaration.substr(open + 1, close - open - 1));
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

// Each Latin-1 byte equals its code point, so a byte from 0x80 up becomes two UTF-8 bytes: 0xE9
// gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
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

// Stores the records of the items in document order, with every check,
// count and status line of the import. Runs on the calling thread only.
class Store {
 public:
  Store(ReadContext& context, ImportWindow& window) : c_(context), window_(window) {}

  void Apply(const gpx::ElementItems& items) {
    using Kind = gpx::ElementItems::Kind;
    for (const gpx::ElementItems::Item& item : items.items) {
      const bool r = item.record;
      switch (item.kind) {
        case Kind::Waypoint: Waypoint(r ? &waypoint_.From(items, item) : nullptr); break;
        case Kind::BeginRoute: BeginRoute(routeNames_.From(items, item)); break;
        case Kind::RoutePoint: RoutePoint(r ? &routePoint_.From(items, item) : nullptr); break;
        case Kind::EndRoute: EndRoute(); break;
        case Kind::BeginTrack: BeginTrack(track_.From(items, item)); break;
        case Kind::BeginSegment: BeginSegment(); break;
        case Kind::TrackPoint: TrackPoint(r ? &items.points[item.first] : nullptr); break;
        case Kind::EndSegment: EndSegment(); break;
      }
    }
  }

 private:
  // Records of kind left out for reason, counted as the other readers count them.
  void Skip(SkipReason reason, std::size_t kind, long records = 1) {
    // The kind matters for Capacity alone; the other reasons are counted without it. The number of
    // records covers a header together with its points where both are lost.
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

  void Waypoint(const WaypointText* w) {
    Status("wpt");
    if (w == nullptr) {
      Skip(SkipReason::OutOfRange, kWaypointKind);
      return;
    }
    const bool full = c_.data.WaypointUploadCount >= kMaxWaypoints;
    if (TextToWaypoint(c_.data, *w, kAppend) == kNotStored) {
      Skip(full ? SkipReason::Capacity : SkipReason::OutOfRange, kWaypointKind);
    }
  }

  // The points go into the route's slots first, so that the header can carry
  // the number that was stored.
  void BeginRoute(const gpx::RouteNames& names) {
    Status("rte");
    route_ = {};
    route_.r = c_.data.RouteUploadIndex.RouteCount + 1;
    names_ = &names;
  }

  void RoutePoint(const RoutePointText* rp) {
    ++route_.points;
    if (route_.r > kMaxRoutes) return;
    Status("rtept");
    if (rp == nullptr || route_.stored >= kMaxRoutePoints) {
      Skip(rp != nullptr ? SkipReason::Capacity : SkipReason::OutOfRange, kRouteKind);
      return;
    }
    std::int32_t p = route_.stored + 1;
    if (TextToRoutePoint(c_.data, *rp, route_.r, p) == kNotStored) {
      Skip(SkipReason::OutOfRange, kRouteKind);
    } else {
      ++route_.stored;
    }
  }

  void EndRoute() {
    if (route_.r > kMaxRoutes) {
      Skip(SkipReason::Capacity, kRouteKind, 1 + route_.points);
      c_.state.currentRoute = kNotStored;
      return;
    }
    const std::int32_t stored = route_.stored;
    // Only a route number a header can hold is taken; others number their routes freely.
    const std::string& number = names_->number;
    const std::optional<double> n = text::WholeNumber(number);
    const bool byte = n && text::ToUInt8(*n) && *n == static_cast<double>(*text::ToUInt8(*n));
    const RouteHeaderText h{byte ? number : "", names_->name, std::to_string(stored)};
    c_.state.currentRoute = TextToRouteHeader(c_.data, h, route_.r);
    c_.state.nextRoutePoint = stored + 1;
    if (c_.state.currentRoute == kNotStored) Skip(SkipReason::OutOfRange, kRouteKind, 1 + stored);
  }

  void BeginTrack(const TrackHeaderText& header) {
    Status("trk");
    header_ = &header;
  }

  void BeginSegment() {
    segment_ = {};
    segment_.t = c_.data.TrackUploadIndex.SegmentCount + 1;
  }

  void TrackPoint(const gpx::TrackPointItem* tp) {
    ++segment_.points;
    if (segment_.t > kMaxSegments) return;
    Status("trkpt");
    std::int32_t p = segment_.stored + 1;
    if (tp == nullptr) {
      Skip(SkipReason::OutOfRange, kTrackKind);
      return;
    }
    TrackPointRecord record = tp->record;
    // The first point stored opens the segment, unless the point says otherwise.
    if (!tp->newTrkGiven) record.point.new_trk = segment_.stored == 0;
    if (!TrackPointFits(c_.data, segment_.t, p)) {
      Skip(SkipReason::Capacity, kTrackKind);
    } else if (StoreTrackPointRecord(c_.data, record, segment_.t, p) == kNotStored) {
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
    TrackHeaderText header = *header_;
    header.trk_pnt_num = std::to_string(segment_.stored);
    c_.state.currentTrack = TextToTrackHeader(c_.data, header, segment_.t);
    c_.state.nextTrackPoint = segment_.stored + 1;
    if (c_.state.currentTrack == kNotStored) Skip(SkipReason::OutOfRange, kTrackKind, 1 + segment_.stored);
  }

  // The route or segment being read: its number, the points it had and those stored.
  struct Open {
    std::int32_t r = 0, t = 0;
    std::int32_t points = 0, stored = 0;
  };
  Open route_, segment_;
  // The records as they are stored, refilled for each; the names of the rte
  // and the header of the trk being read stay until the next.
  gpx::Unpacked<WaypointText> waypoint_;
  gpx::Unpacked<RoutePointText> routePoint_;
  gpx::Unpacked<gpx::RouteNames> routeNames_;
  gpx::Unpacked<TrackHeaderText> track_;
  const gpx::RouteNames* names_ = nullptr;
  const TrackHeaderText* header_ = nullptr;

  ReadContext& c_;
  ImportWindow& window_;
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
  return LocalPart(gpx::FirstElementName(head.substr(first))) == "gpx";
}

std::string GpxDocumentText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // Valid UTF-8 wins over the declared encoding. The declaration is consulted only for other
  // bytes, and without one of the Latin names they are read as CP932.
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
  const gpx::SymbolLookup symbols(names.symbols);
  const gpx::ElementReader elements(names, symbols);
  Store store(context, window);
  gpx::ElementScratch scratch;
  gpx::ElementItems items;
  for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
    items.Clear();
    elements.TopLevel(n, scratch, items);
    store.Apply(items);
  }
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

// Reads an outlined document a stretch at a time. Each piece of a
// container's contents is parsed inside the start tags of the containers
// around it (so that names resolve to the namespaces they are bound to there)
// and its elements read into records, on any thread; the records are stored
// in document order on the calling thread.
class PieceReader {
 public:
  PieceReader(const gpx::ElementReader& elements, Store& store, gpx::ByteSource& source,
              const gpx::GpxOutline& outline)
      : elements_(elements), store_(store), source_(source), outline_(outline) {}

  // False when the bytes could no longer be read or parsed as the outline had them.
  bool Run(unsigned helpers) {
    work::RunOrdered<Batch>([this](Batch& b) { return Fill(b); }, [this](Batch& b) { Prepare(b); },
                            [this](Batch& b) { Finish(b); }, helpers);
    return !failed_;
  }

 private:
  // A piece of a container's contents, or a container's start or end.
  struct Unit {
    enum class Type { Piece, Open, Close };
    Type type = Type::Piece;
    gpx::ContainerKind kind = gpx::ContainerKind::Root;  // a piece's: the container it is in
    // A piece's bytes, or an rte's or trk's outline (its first child of each
    // name), are parsed between wrap and unwrap: the start and end tags of
    // depth containers.
    std::string wrap, unwrap;
    std::size_t depth = 0;
    gpx::ByteRange bytes;                        // a piece's
    const gpx::OutlineEvent* outline = nullptr;  // an rte's or trk's
  };
  struct Batch {
    std::vector<Unit> units;
    bool unreadable = false;  // the bytes after the units could not be read
    std::string text;         // the text being parsed
    gpx::ElementScratch scratch;
    gpx::ElementItems items;
    bool failed = false;  // a unit could not be read or parsed: the items end before it
  };
  struct Frame {
    gpx::ContainerKind kind = gpx::ContainerKind::Root;
    std::string start, end;  // its start tag, its end tag
  };

  // The units of the next events, until they hold a few pieces' bytes.
  bool Fill(Batch& b) {
    using Type = gpx::OutlineEvent::Type;
    b.units.clear();
    b.unreadable = false;
    std::size_t bytes = 0;
    while (!unreadable_ && next_ < outline_.events.size() && bytes < kBatchBytes) {
      const gpx::OutlineEvent& e = outline_.events[next_++];
      if (e.type == Type::Cut) {
        Piece(b, e.range.begin, bytes);
      } else if (e.type == Type::Open) {
        if (!frames_.empty()) Piece(b, e.range.begin, bytes);
        if (!Open(b, e)) unreadable_ = b.unreadable = true;
      } else {
        Piece(b, e.range.begin, bytes);
        Unit& close = b.units.emplace_back();
        close.type = Unit::Type::Close;
        close.kind = frames_.back().kind;
        frames_.pop_back();
        pos_ = e.range.end;
      }
    }
    return !b.units.empty() || b.unreadable;
  }

  // The start tags of the open containers, and their end tags, innermost first.
  std::string Wrap() const {
    std::string text;
    for (const Frame& f : frames_) text += f.start;
    return text;
  }
  std::string Unwrap() const {
    std::string text;
    for (auto f = frames_.rbegin(); f != frames_.rend(); ++f) text += f->end;
    return text;
  }

  // The contents of the innermost container from pos_ to end.
  void Piece(Batch& b, std::size_t end, std::size_t& bytes) {
    if (end <= pos_) return;
    b.units.push_back({Unit::Type::Piece, frames_.back().kind, Wrap(), Unwrap(), frames_.size(), {pos_, end}});
    bytes += end - pos_;
    pos_ = end;
  }

  // False when its start tag cannot be read.
  bool Open(Batch& b, const gpx::OutlineEvent& e) {
    Frame f;
    f.kind = e.kind;
    if (!source_.Append(e.range.begin, e.range.end - e.range.begin, f.start)) return false;
    f.end = "</" + e.name + ">";
    pos_ = e.range.end;
    Unit u;
    u.type = Unit::Type::Open;
    u.kind = e.kind;
    if (e.kind == gpx::ContainerKind::Route || e.kind == gpx::ContainerKind::Track) {
      u.wrap = Wrap() + f.start;
      u.unwrap = f.end + Unwrap();
      u.depth = frames_.size() + 1;
      u.outline = &e;
    }
    frames_.push_back(std::move(f));
    b.units.push_back(std::move(u));
    return true;
  }

  // The text of a unit; false when its bytes cannot be read.
  bool Text(const Unit& u, std::string& text) const {
    text = u.wrap;
    if (u.outline == nullptr) {
      if (!source_.Append(u.bytes.begin, u.bytes.end - u.bytes.begin, text)) return false;
    } else {
      for (const gpx::OutlineEvent::First& first : u.outline->firsts) {
        if (!first.standIn.empty()) {
          text += "<" + first.standIn + "/>";
        } else if (!source_.Append(first.range.begin, first.range.end - first.range.begin, text)) {
          return false;
        }
      }
    }
    text += u.unwrap;
    return true;
  }

  // The innermost of the depth elements the text is wrapped in, parsed in
  // the memory of the text; an empty node when it does not parse.
  static pugi::xml_node Parse(pugi::xml_document& doc, std::string& text, std::size_t depth) {
    if (!doc.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return {};
    pugi::xml_node innermost = doc.document_element();
    for (std::size_t k = 1; k < depth && innermost; ++k) {
      pugi::xml_node child = innermost.first_child();
      while (child && child.type() != pugi::node_element) child = child.next_sibling();
      innermost = child;
    }
    return innermost;
  }

  // Any thread: reads only the batch and what no one writes during the run.
  void Prepare(Batch& b) const {
    using Kind = gpx::ElementItems::Kind;
    b.items.Clear();
    b.failed = false;
    for (const Unit& u : b.units) {
      if (u.type == Unit::Type::Close) {
        if (u.kind == gpx::ContainerKind::Route) b.items.Add(Kind::EndRoute);
        if (u.kind == gpx::ContainerKind::Segment) b.items.Add(Kind::EndSegment);
        continue;
      }
      if (u.type == Unit::Type::Open && u.kind == gpx::ContainerKind::Segment) {
        b.items.Add(Kind::BeginSegment);
        continue;
      }
      if (u.type == Unit::Type::Open && u.kind == gpx::ContainerKind::Root) continue;
      pugi::xml_document doc;
      const pugi::xml_node container = Text(u, b.text) ? Parse(doc, b.text, u.depth) : pugi::xml_node();
      if (!container) {
        b.failed = true;
        return;
      }
      if (u.type == Unit::Type::Open) {
        if (u.kind == gpx::ContainerKind::Route) elements_.BeginRoute(container, b.items);
        if (u.kind == gpx::ContainerKind::Track) elements_.BeginTrack(container, b.items);
        continue;
      }
      for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
        switch (u.kind) {
          case gpx::ContainerKind::Root: elements_.TopLevel(n, b.scratch, b.items); break;
          case gpx::ContainerKind::Route: elements_.RouteChild(n, b.scratch, b.items); break;
          case gpx::ContainerKind::Track: elements_.TrackChild(n, b.scratch, b.items); break;
          case gpx::ContainerKind::Segment: elements_.SegmentChild(n, b.scratch, b.items); break;
        }
      }
    }
  }

  // Calling thread, in document order: nothing is stored after a failure.
  void Finish(Batch& b) {
    if (failed_) return;
    store_.Apply(b.items);
    failed_ = b.failed || b.unreadable;
  }

  const gpx::ElementReader& elements_;
  Store& store_;
  gpx::ByteSource& source_;
  const gpx::GpxOutline& outline_;
  // Fill's place: the next event, the containers open there, the first byte not yet taken.
  std::size_t next_ = 0;
  std::vector<Frame> frames_;
  std::size_t pos_ = 0;
  bool unreadable_ = false;
  bool failed_ = false;
  // A batch holds a few pieces, so that the threads seldom wait on each other.
  static constexpr std::size_t kBatchBytes = 4 * gpx::kPieceBytes;
};

// A document outlined in one pass and then read piece by piece; one that
// cannot be outlined is read whole as before (whole() gives its bytes).
GpxReadResult ReadSource(ReadContext& context, ImportWindow& window, const GpxNames& names,
                         gpx::ByteSource& source, const std::function<GpxReadResult()>& whole) {
  if (source.Size() > kMaxGpxBytes) return {GpxStatus::TooLarge, 0};
  const unsigned helpers = context.helpers.value_or(work::HelperThreads());
  const gpx::GpxOutline outline = gpx::OutlineGpx(source, helpers);
  if (outline.verdict == gpx::GpxOutline::Verdict::CannotRead) return {GpxStatus::CannotOpen, 0};
  if (outline.verdict == gpx::GpxOutline::Verdict::NotOutlined) return whole();
  if (gpx::LocalPart(outline.rootName) != "gpx") return {GpxStatus::NotGpx, 0};
  const gpx::SymbolLookup symbols(names.symbols);
  const gpx::ElementReader elements(names, symbols);
  Store store(context, window);
  PieceReader pieces(elements, store, source, outline);
  // Only a file changed or lost between the two passes fails here.
  if (!pieces.Run(helpers)) return {GpxStatus::CannotOpen, 0};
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
