#include "formats/gpx_outline.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include <expat.h>

#include "formats/gpx_xml.h"
#include "text/chars.h"

namespace tess::formats::gpx {
namespace {

constexpr std::size_t kReadBytes = 256 * 1024;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many of the bytes end on a whole character: a character cut off at the
// end waits for the bytes that follow.
std::size_t WholeCharacters(std::string_view s) {
  std::size_t i = s.size();
  std::size_t follow = 0;
  while (i > 0 && follow < 3 && IsContinuationByte(s[i - 1])) --i, ++follow;
  if (i == 0) return s.size();
  const auto lead = static_cast<unsigned char>(s[i - 1]);
  const std::size_t needs = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
  return follow < needs ? i - 1 : s.size();
}

struct Element {
  bool container = false;
  ContainerKind kind = ContainerKind::Root;
  std::size_t open = 0;                        // container: its Open event
  std::unordered_set<std::string> childNames;  // rte, trk: the local names of its children so far
  // The parent's First this element is, if any.
  std::size_t firstOf = 0;
  std::size_t first = 0;
  bool isFirst = false;
};

class Outliner {
 public:
  explicit Outliner(GpxOutline& outline) : out_(outline), parser_(XML_ParserCreate("UTF-8")) {
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &Outliner::OnStart, &Outliner::OnEnd);
    XML_SetStartDoctypeDeclHandler(parser_.get(), &Outliner::OnDoctype);
  }

  // False once the document is known not to be outlined.
  bool Feed(std::string_view bytes, bool last) {
    return XML_Parse(parser_.get(), bytes.data(), static_cast<int>(bytes.size()), last) == XML_STATUS_OK && !stopped_;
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

  ByteRange Here() const {
    const auto at = static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get()));
    return {at, at + static_cast<std::size_t>(XML_GetCurrentByteCount(parser_.get()))};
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
    if (parent.container && (parent.kind == ContainerKind::Route || parent.kind == ContainerKind::Track) &&
        parent.childNames.emplace(local).second) {
      const bool point = (parent.kind == ContainerKind::Route && local == "rtept") ||
                         (parent.kind == ContainerKind::Track && local == "trkseg");
      auto& firsts = out_.events[parent.open].firsts;
      e.isFirst = true;
      e.firstOf = parent.open;
      e.first = firsts.size();
      firsts.push_back({{tag.begin, tag.end}, point ? std::string(name) : std::string()});
    }
    if (parent.container && parent.kind == ContainerKind::Root && (local == "rte" || local == "trk")) {
      Open(e, local == "rte" ? ContainerKind::Route : ContainerKind::Track, name, tag);
    } else if (parent.container && parent.kind == ContainerKind::Track && local == "trkseg") {
      Open(e, ContainerKind::Segment, name, tag);
    }
    stack_.push_back(std::move(e));
  }

  void End() {
    const ByteRange tag = Here();  // an empty-element tag ends where it began: no bytes
    Element e = std::move(stack_.back());
    stack_.pop_back();
    if (e.isFirst) out_.events[e.firstOf].firsts[e.first].range.end = tag.end;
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

  GpxOutline& out_;
  std::unique_ptr<XML_ParserStruct, Free> parser_;
  std::vector<Element> stack_;
  std::size_t pieceStart_ = 0;
  bool stopped_ = false;
};

}  // namespace

GpxOutline OutlineGpx(ByteSource& source) {
  GpxOutline outline;
  Outliner outliner(outline);
  const std::size_t size = source.Size();
  std::string bytes;
  std::string waiting;  // the start of a character cut off at the end of the bytes read so far
  for (std::size_t at = 0; at == 0 || at < size; at += kReadBytes) {
    bytes.clear();
    const bool last = at + kReadBytes >= size;
    if (!source.Read(at, std::min(kReadBytes, size - at), bytes)) {
      outline.verdict = GpxOutline::Verdict::CannotRead;
      outline.events.clear();
      return outline;
    }
    // UTF-16 and encodings other than UTF-8 are decoded whole first.
    const bool utf16 = at == 0 && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"));
    waiting += bytes;
    const std::size_t whole = last ? waiting.size() : WholeCharacters(waiting);
    if (utf16 || !text::IsUtf8(std::string_view(waiting).substr(0, whole)) || !outliner.Feed(bytes, last)) {
      outline.events.clear();
      return outline;
    }
    waiting.erase(0, whole);
  }
  outline.verdict = GpxOutline::Verdict::Outlined;
  return outline;
}

}  // namespace tess::formats::gpx
