// The outline of a GPX document, taken in one pass of expat over its bytes
// before anything is stored: whether it is well-formed, and where its
// containers (the root, every rte and trk, every trkseg of a trk) begin and
// end and where their contents may be cut into pieces of whole elements.
// The reader then parses one piece at a time with pugixml, inside the start
// tags of the containers around it, so that no more than a piece of a large
// document is ever held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tess::formats::gpx {

// The bytes of a document, read where asked, by any thread: Read may be
// called on several threads at once.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t Size() const = 0;
  // Bytes [at, at + size) into into; false when they cannot be read.
  virtual bool Read(std::size_t at, std::size_t size, char* into) = 0;
  // The same bytes appended to out.
  bool Append(std::size_t at, std::size_t size, std::string& out);
};

struct ByteRange {
  std::size_t begin = 0, end = 0;
};

enum class ContainerKind { Root, Route, Track, Segment };

struct OutlineEvent {
  enum class Type {
    Open,   // a container's start tag (range); name is its qualified name
    Cut,    // the contents of the open container may be cut at range.begin
    Close,  // the open container's end tag (range)
  };
  Type type = Type::Cut;
  ContainerKind kind = ContainerKind::Root;
  ByteRange range;
  std::string name;
  // Open of an rte or trk: the first child element of each local name, in
  // document order. A point or segment child is given by its name alone
  // (standIn; range is its start tag): only where it stands among the others
  // counts.
  struct First {
    ByteRange range;
    std::string standIn;
    std::string local;  // its local name
  };
  std::vector<First> firsts;
};

// Whether no child of the rte or trk opened by open has had this local name yet.
bool IsFirstOfName(const OutlineEvent& open, std::string_view local);

struct GpxOutline {
  enum class Verdict {
    Outlined,    // well-formed UTF-8 without a document type: events hold its outline
    NotOutlined,  // anything else (another encoding, a document type, not well-formed): read it whole
    CannotRead,  // the bytes could not be read
  };
  Verdict verdict = Verdict::NotOutlined;
  std::string rootName;  // qualified
  std::vector<OutlineEvent> events;
};

// The contents of a container are cut after a child element once a piece holds this many bytes.
inline constexpr std::size_t kPieceBytes = 64 * 1024;

// A large document is outlined in parts on up to helpers threads besides the
// calling one, each part from the start tag of a point, route or track on,
// with the same outline as one pass over it would give (its contents may be
// cut at other places).
GpxOutline OutlineGpx(ByteSource& source, unsigned helpers = 0);

}  // namespace tess::formats::gpx
