// Received records are outside input: every record decoder must take any
// payload, write only its own slot, and what it stored must encode into a
// payload that fits a frame and decodes back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "garmin/packet.h"
#include "garmin/route_records.h"
#include "garmin/track_records.h"
#include "garmin/waypoint_records.h"

using namespace tess;
using namespace tess::garmin;

namespace {

// A frame around the payload: DLE, id, size, payload.
PacketBuffer FrameOf(std::span<const std::uint8_t> payload) {
  PacketBuffer f;
  const std::size_t n = std::min<std::size_t>(payload.size(), 250);
  f.Data[0] = 0x10;
  f.Data[1] = 35;
  f.Data[2] = static_cast<std::uint8_t>(n);
  for (std::size_t i = 0; i < n; ++i) f.Data[3 + i] = payload[i];
  f.Size = static_cast<std::int16_t>(n + 6);
  return f;
}

PacketBuffer FrameOf(const PacketBuffer& payload) {
  return FrameOf(std::span<const std::uint8_t>(payload.Data.data(), static_cast<std::size_t>(payload.Size)));
}

void Check(const PacketBuffer& p) {
  if (p.Size < 0 || p.Size > 255) std::abort();
}

// Decode, encode, decode again, encode again: the two encodings agree.
template <typename Decode, typename Encode>
void RoundTrip(const PacketBuffer& frame, Decode decode, Encode encode) {
  decode(frame);
  const PacketBuffer first = encode();
  Check(first);
  decode(FrameOf(first));
  const PacketBuffer second = encode();
  if (BytesOf(first) != BytesOf(second)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto store = std::make_unique<InternalData>();
  InternalData& d = *store;
  if (size < 1) return 0;
  const PacketBuffer frame = FrameOf(std::span<const std::uint8_t>(data + 1, size - 1));
  ProtocolSelection sel;
  sel.RouteHeaderType = data[0] & 1 ? Layout::D201 : Layout::D202;
  sel.RouteLinkType = Layout::D210;
  sel.TrackHeaderType = Layout::D310;
  const Layout waypointTypes[] = {Layout::D103, Layout::D104, Layout::D107, Layout::D108};
  sel.WaypointType = waypointTypes[(data[0] >> 1) & 3];
  sel.TrackPointType = data[0] & 8 ? Layout::D301 : Layout::D300;

  RoundTrip(frame, [&](const PacketBuffer& f) { DecodeWaypoint(d, sel, f, 5); },
            [&] { return EncodeWaypoint(d, sel, 5); });
  RoundTrip(frame, [&](const PacketBuffer& f) { DecodeRouteHeader(d, sel, f, 3); },
            [&] { return EncodeRouteHeader(d, sel, 3); });
  RoundTrip(frame, [&](const PacketBuffer& f) { DecodeRouteLink(d, sel, f, 3, 4); },
            [&] { return EncodeRouteLink(d, sel, 3, 4); });
  RoundTrip(frame, [&](const PacketBuffer& f) { DecodeTrackPoint(d, sel, f, 7); },
            [&] { return EncodeTrackPoint(d, sel, 7); });
  RoundTrip(frame, [&](const PacketBuffer& f) { DecodeTrackHeader(d, sel, f, 2); },
            [&] { return EncodeTrackHeader(d, sel, 2); });
  // Neighbouring slots are never touched.
  if (!d.wptD108[6].ident.empty() || !d.trkHdr[3].trk_ident.empty() || !d.Link(3, 5).ident.empty()) std::abort();
  return 0;
}
