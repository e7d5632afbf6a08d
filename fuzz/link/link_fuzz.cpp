// Received frames are outside input. Whatever a receiver (or line noise) puts
// on the wire, the link's reader must return sound frames or a time-out,
// never read or write outside its buffers, and the product data parse and
// the simulator's own frame reader must take the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>

#include "garmin/identify.h"
#include "garmin/link.h"
#include "sim/framing.h"

using namespace tess::garmin;

namespace {

// A port whose input is the fuzzer's bytes and whose waits move a virtual
// clock, so the 1.5 s silence costs nothing.
class MemoryPort final : public SerialPort, public LinkClock {
 public:
  explicit MemoryPort(std::span<const std::uint8_t> bytes) : input_(bytes.begin(), bytes.end()) {}
  void SetPortNumber(int) override {}
  int PortNumber() const override { return 1; }
  void SetSettings(const std::string&) override {}
  std::string Settings() const override { return kDefaultSerialSettings; }
  bool Open() override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string LastError() const override { return ""; }
  int InputCount() override { return static_cast<int>(input_.size()); }
  int OutputCount() override { return 0; }
  void DiscardInput() override {}
  void DiscardOutput() override {}
  std::optional<std::uint8_t> ReadByte() override {
    if (input_.empty()) return std::nullopt;
    std::uint8_t b = input_.front();
    input_.pop_front();
    now_ += 0.001;
    return b;
  }
  bool Write(std::span<const std::uint8_t>) override { return true; }
  bool WaitForInput(int timeoutMs) override {
    now_ += timeoutMs / 1000.0;
    return !input_.empty();
  }
  double Seconds() const override { return now_; }

 private:
  std::deque<std::uint8_t> input_;
  bool open_ = false;
  double now_ = 0;
};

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
  MemoryPort port(std::span<const std::uint8_t>(data + 1, size - 1));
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
