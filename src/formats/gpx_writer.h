// GPX 1.1 written from InternalData: waypoints as wpt, routes as rte with
// their rtept, every track segment as a trk of its own holding one trkseg.
// Positions are InternalData's own WGS84 decimal degrees whatever datum the
// window has chosen, times are UTC. The record fields GPX has no element for
// go into <extensions> in this program's namespace (formats/gpx_schema.h), so
// that an import gives the same records back.
//
// The document is written as it is made: every record is printed once it is
// complete and then dropped, so that neither the tree nor the text of a large
// export is ever held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formats/gpx_symbols.h"
#include "formats/standard_writer.h"

namespace tess::formats {

// The element of one point record (WPT, RTP or TRP) as the whole document
// prints it, made without the writer: any thread may print the points of a
// batch of records while the writer writes the ones before them in order.
class GpxPointPrinter {
 public:
  // symbols: the lookup of the context's symbol names, made once for an
  // export and shared by all its printers (it is only read).
  GpxPointPrinter(const WriteContext& context, const gpx::SymbolLookup& symbols);
  ~GpxPointPrinter();
  GpxPointPrinter(const GpxPointPrinter&) = delete;
  GpxPointPrinter& operator=(const GpxPointPrinter&) = delete;

  // Appends the record's element to out, one element a line at its depth in
  // the document; false (nothing appended) for any other tag.
  bool Print(std::string_view tag, std::int32_t index1, std::int32_t index2, std::string& out);

 private:
  struct Scratch;
  const WriteContext& context_;
  const gpx::SymbolLookup& symbols_;
  std::unique_ptr<Scratch> scratch_;
};

class GpxWriter {
 public:
  // Takes the text made so far (it may clear it), a piece of about kPiece bytes at a time.
  using Drain = std::function<void(std::string& text)>;
  static constexpr std::size_t kPiece = 64 * 1024;

  // Without a drain, the whole document is kept for Text().
  explicit GpxWriter(const WriteContext& context, Drain drain = {});
  ~GpxWriter();
  GpxWriter(const GpxWriter&) = delete;
  GpxWriter& operator=(const GpxWriter&) = delete;

  // One record of the export loop, in its order: "WPT" (slot), "RTH" (route),
  // "RTP" (route, point) after its RTH, "TRH" (segment), "TRP" (segment,
  // point) after its TRH. Any other tag is ignored. A point's element is
  // printed here unless it comes printed by a GpxPointPrinter (printed is
  // not read for the other tags), so that the points of a batch can be
  // printed on any thread and written here in order.
  void Add(std::string_view tag, std::int32_t index1, std::int32_t index2,
           std::optional<std::string_view> printed = std::nullopt);

  // The lookup of the context's symbol names, for the printers of the batches.
  const gpx::SymbolLookup& Symbols() const { return symbols_; }

  // Ends the document. The whole of it as UTF-8 text, one element a line;
  // with a drain, the rest has gone to it and "" is returned. Nothing may be
  // added afterwards.
  std::string Text();

 private:
  struct Document;
  void Emit();
  const WriteContext& context_;
  Drain drain_;
  std::unique_ptr<Document> doc_;
  gpx::SymbolLookup symbols_;
  GpxPointPrinter points_;
};

}  // namespace tess::formats
