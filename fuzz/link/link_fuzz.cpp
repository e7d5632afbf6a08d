// Received frames are outside input. Whatever a receiver (or line noise) puts
// on the wire, the link's reader must return sound frames or a time-out,
// never read or write outside its buffers, and the product data parse and
// the simulator's own frame reader must take the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "garmin/identify.h"
#include "garmin/link.h"
#include "sim/framing.h"
#include "support/memory_port.h"

using namespace tess::garmin;

namespace {

void CheckSound(const PacketBuffer& f) {
  if (f.Size < 6 || f.Size > static_cast<int>(kFrameCapacity) || f.Size != f.Data[2] + 6 || f.Data[0] != 0x10) std::abort();
  unsigned sum = 0;
  for (int i = 1; i <= f.Data[2] + 3; ++i) sum += f.Data[static_cast<std::size_t>(i)];
  if ((sum & 0xFF) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int expected = data[0] % 4;  // 0: the settle rule alone
  tess::support::MemoryPort port(std::span<const std::uint8_t>(data + 1, size - 1));
  LinkState link;
  link.Clock = &port;
  tess::ProtocolSelection selection;
  InitProtocolTables(link, selection);
  port.Open();
  for (int round = 0; round < 4 && port.InputCount() > 0; ++round) {
    PacketGroup g = ReceiveGroup(link, port, expected);
    if (g.Count == kTimedOut) continue;
    if (g.Count < 1 || g.Count > kMaxGroupFrames) std::abort();
    for (int i = 1; i <= g.Count; ++i) {
      const PacketBuffer& f = g.Frames[static_cast<std::size_t>(i)];
      CheckSound(f);
      (void)ParseProductData(PayloadOf(f));
    }
    const int k = FindAck(g);
    if (k != -1 && (k < 1 || k > g.Count)) std::abort();
  }

  tess::sim::FrameParser parser;
  for (std::size_t i = 1; i < size; ++i) {
    if (auto f = parser.Feed(data[i]); f && f->checksumOk && f->packet.payload.size() > 255) std::abort();
  }
  return 0;
}
