#include "formats/gpx_outline.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/gpx_outline_parts.h"
#include "formats/gpx_xml.h"
#include "text/chars.h"
#include "work/ordered_work.h"

namespace tess::formats::gpx {

bool IsFirstOfName(const OutlineEvent& open, std::string_view local) {
  return std::none_of(open.firsts.begin(), open.firsts.end(),
                      [&](const OutlineEvent::First& f) { return f.local == local; });
}

namespace {

constexpr std::size_t kReadBytes = 256 * 1024;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes of the UTF-8 character this byte leads (1 for any other byte).
std::size_t CharacterBytes(char c) {
  const auto lead = static_cast<unsigned char>(c);
  return (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
}

// How many of the bytes end on a whole character: a character cut off at the
// end waits for the bytes that follow.
std::size_t WholeCharacters(std::string_view s) {
  std::size_t i = s.size();
  std::size_t follow = 0;
  while (i > 0 && follow < 3 && IsContinuationByte(s[i - 1])) --i, ++follow;
  if (i == 0) return s.size();
  return follow + 1 < CharacterBytes(s[i - 1]) ? i - 1 : s.size();
}

struct Element {
  bool container = false;
  ContainerKind kind = ContainerKind::Root;
  std::size_t open = 0;  // container: its Open event
  // The parent's First this element is, if any.
  bool isFirst = false;
  std::size_t firstOf = 0;
  std::size_t first = 0;
};

class Outliner {
 public:
  Outliner(Part& part, std::size_t wrapBytes)
      : part_(part),
        out_(part.outline),
        parser_(XML_ParserCreate("UTF-8")),
        shift_(static_cast<std::ptrdiff_t>(part.begin) - static_cast<std::ptrdiff_t>(wrapBytes)) {
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Outliner::OnStart, &Outliner::OnEnd);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &Outliner::OnDoctype);
  }

  // Room for the next bytes, which Feed then parses; null when there is none.
  char* Room(std::size_t size) { return static_cast<char*>(XML_GetBuffer(parser_.get(), static_cast<int>(size))); }
  // False once the document is known not to be outlined, or once the part has reached its stop.
  bool Feed(std::size_t size, bool last) {
    return XML_ParseBuffer(parser_.get(), static_cast<int>(size), last) == XML_STATUS_OK && !stopped_ &&
           !part_.reachedStop;
  }

 private:
  struct Free {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
  };

  static void OnStart(void* self, const XML_Char* name, const XML_Char**) { static_cast<Outliner*>(self)->Start(name); }
  static void OnEnd(void* self, const XML_Char*) { static_cast<Outliner*>(self)->End(); }
  // A document type may define entities that the reader does not expand: read whole.
  static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* o = static_cast<Outliner*>(self);
    o->stopped_ = true;
    XML_StopParser(o->parser_.get(), XML_FALSE);
  }

  // Where the current event is in the document (the wrap of a part lies before its begin).
  ByteRange Here() const {
    const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get()) + shift_);
    return {at, at + static_cast<std::size_t>(XML_GetCurrentByteCount(parser_.get()))};
  }

  // At the part's stop: whether exactly the containers the next part was
  // wrapped in are open, each with the name it was wrapped by.
  bool OpenAreStopNames() const {
    if (deep_ > 0 || stack_.size() != part_.stopNames.size()) return false;
    for (std::size_t k = 0; k < stack_.size(); ++k) {
      if (!stack_[k].container || out_.events[stack_[k].open].name != part_.stopNames[k]) return false;
    }
    return true;
  }

  void Open(Element& e, ContainerKind kind, const char* name, ByteRange tag) {
    e.container = true;
    e.kind = kind;
    e.open = out_.events.size();
    OutlineEvent event;
    event.type = OutlineEvent::Type::Open;
    event.kind = kind;
    event.range = tag;
    event.name = name;
    out_.events.push_back(std::move(event));
    pieceStart_ = tag.end;
  }

  void Start(const char* name) {
    if (part_.reachedStop) return;  // the end of an empty-element tag is still reported
    if (part_.stop != std::string::npos && Here().begin == part_.stop && OpenAreStopNames()) {
      part_.reachedStop = true;
      for (const Element& e : stack_) part_.openAtStop.push_back(e.open);
      XML_StopParser(parser_.get(), XML_FALSE);
      return;
    }
    // Inside a child of a container nothing is a container, a first or a place to cut.
    if (deep_ > 0 || (!stack_.empty() && !stack_.back().container)) {
      ++deep_;
      return;
    }
    const ByteRange tag = Here();
    Element e;
    if (stack_.empty()) {
      out_.rootName = name;
      Open(e, ContainerKind::Root, name, tag);
      stack_.push_back(std::move(e));
      return;
    }
    Element& parent = stack_.back();
    const std::string_view local = LocalPart(name);
    if ((parent.kind == ContainerKind::Route || parent.kind == ContainerKind::Track) &&
        IsFirstOfName(out_.events[parent.open], local)) {
      const bool point = (parent.kind == ContainerKind::Route && local == "rtept") ||
                         (parent.kind == ContainerKind::Track && local == "trkseg");
      auto& firsts = out_.events[parent.open].firsts;
      e.isFirst = true;
      e.firstOf = parent.open;
      e.first = firsts.size();
      firsts.push_back({{tag.begin, tag.end}, point ? std::string(name) : std::string(), std::string(local)});
    }
    if (parent.kind == ContainerKind::Root && (local == "rte" || local == "trk")) {
      Open(e, local == "rte" ? ContainerKind::Route : ContainerKind::Track, name, tag);
    } else if (parent.kind == ContainerKind::Track && local == "trkseg") {
      Open(e, ContainerKind::Segment, name, tag);
    }
    stack_.push_back(std::move(e));
  }

  void End() {
    if (part_.reachedStop) return;
    if (deep_ > 0) {
      --deep_;
      return;
    }
    const ByteRange tag = Here();  // an empty-element tag ends where it began: no bytes
    Element e = std::move(stack_.back());
    stack_.pop_back();
    // A point or segment stands in by its name: its range stays its start tag, wherever it ends.
    if (e.isFirst) {
      OutlineEvent::First& first = out_.events[e.firstOf].firsts[e.first];
      if (first.standIn.empty()) first.range.end = tag.end;
    }
    if (e.container) {
      if (tag.begin == tag.end) {
        // <rte/>: nothing to stream, a child like any other (its Open is the last event).
        out_.events.pop_back();
      } else {
        OutlineEvent close;
        close.type = OutlineEvent::Type::Close;
        close.kind = e.kind;
        close.range = tag;
        out_.events.push_back(std::move(close));
        pieceStart_ = tag.end;
        return;
      }
    }
    if (!stack_.empty() && stack_.back().container && tag.end - pieceStart_ >= kPieceBytes) {
      OutlineEvent cut;
      cut.type = OutlineEvent::Type::Cut;
      cut.kind = stack_.back().kind;
      cut.range = {tag.end, tag.end};
      out_.events.push_back(std::move(cut));
      pieceStart_ = tag.end;
    }
  }

  Part& part_;
  GpxOutline& out_;
  std::unique_ptr<XML_ParserStruct, Free> parser_;
  std::ptrdiff_t shift_;  // from the parser's byte index to the document's
  std::vector<Element> stack_;  // the containers open and the child of the innermost
  std::size_t deep_ = 0;        // elements open below that child
  std::size_t pieceStart_ = 0;
  bool stopped_ = false;
};

}  // namespace

bool ByteSource::Append(std::size_t at, std::size_t size, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + size);
  if (Read(at, size, out.data() + start)) return true;
  out.resize(start);
  return false;
}

namespace {

// Outlines the part; its outline's verdict is Outlined also when it reached its stop.
void OutlinePart(ByteSource& source, Part& part) {
  GpxOutline& outline = part.outline;
  std::string wrap;
  for (const std::string& name : part.wrap) wrap += "<" + name + ">";
  Outliner outliner(part, wrap.size());
  if (!wrap.empty()) {
    char* room = outliner.Room(wrap.size());
    if (room == nullptr) return;
    wrap.copy(room, wrap.size());
    if (!outliner.Feed(wrap.size(), false)) return;
  }
  const std::size_t size = source.Size();
  std::string cut;  // a character cut off at the end of the bytes read so far
  for (std::size_t at = part.begin; at == part.begin || at < size; at += kReadBytes) {
    const std::size_t n = std::min(kReadBytes, size - at);
    const bool last = at + n >= size;
    char* room = outliner.Room(n);
    if (room == nullptr) return;
    if (!source.Read(at, n, room)) {
      outline.verdict = GpxOutline::Verdict::CannotRead;
      return;
    }
    std::string_view bytes(room, n);
    // Bytes that are not UTF-8 (UTF-16 among them) leave the document to be read whole.
    if (!cut.empty()) {
      const std::size_t take = std::min(bytes.size(), CharacterBytes(cut.front()) - cut.size());
      cut.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (!text::IsUtf8(cut)) return;
      cut.clear();
    }
    const std::size_t whole = last ? bytes.size() : WholeCharacters(bytes);
    if (!text::IsUtf8(bytes.substr(0, whole))) return;
    cut.assign(bytes.substr(whole));
    if (!outliner.Feed(n, last)) {
      if (part.reachedStop) break;
      outline.events.clear();
      return;
    }
  }
  outline.verdict = GpxOutline::Verdict::Outlined;
}

}  // namespace

GpxOutline OutlineGpx(ByteSource& source, unsigned helpers) {
  std::vector<Part> parts = PlanParts(source, helpers);
  std::size_t next = 0;
  work::RunOrdered<Part*>(
      [&](Part*& part) {
        if (next == parts.size()) return false;
        part = &parts[next++];
        return true;
      },
      [&](Part*& part) { OutlinePart(source, *part); }, [](Part*&) {}, parts.size() > 1 ? helpers : 0);
  return JoinParts(parts);
}

}  // namespace tess::formats::gpx
