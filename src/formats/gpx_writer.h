// GPX 1.1 written from InternalData: waypoints as wpt, routes as rte with
// their rtept, every track segment as a trk of its own holding one trkseg.
// Positions are InternalData's own WGS84 decimal degrees whatever datum the
// window has chosen, times are UTC. The record fields GPX has no element for
// go into <extensions> in this program's namespace (formats/gpx_schema.h), so
// that an import gives the same records back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "formats/standard_writer.h"

namespace tess::formats {

class GpxWriter {
 public:
  explicit GpxWriter(const WriteContext& context);
  ~GpxWriter();
  GpxWriter(const GpxWriter&) = delete;
  GpxWriter& operator=(const GpxWriter&) = delete;

  // One record of the export loop, in its order: "WPT" (slot), "RTH" (route),
  // "RTP" (route, point) after its RTH, "TRH" (segment), "TRP" (segment,
  // point) after its TRH. Any other tag is ignored.
  void Add(std::string_view tag, std::int32_t index1, std::int32_t index2);

  // The whole document as UTF-8 text, one element a line.
  std::string Text() const;

 private:
  struct Document;
  const WriteContext& context_;
  std::unique_ptr<Document> doc_;
};

}  // namespace tess::formats
