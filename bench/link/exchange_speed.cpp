// The time of one exchange that brings a data record (a command answered by
// an ACK and the record) from the simulator at 9600 baud: with the group
// completed as soon as the expected frames are in, against the settle rule
// alone, and against the line's own limit (bytes x 10 / baud). The
// simulator paces both directions as a 9600 baud line would carry them, so a
// round (command, ACK, record, the host's ACK of the record) cannot take less
// than its bytes' time on the line.
#include <chrono>
#include <cstdio>

#include "garmin/link.h"
#include "link_bench.h"
#include "platform/termios_serial_port.h"
#include "sim/simulator.h"

namespace {

constexpr int kBaud = 9600;
constexpr int kRounds = 20;

// Mean seconds per exchange of Cmnd_Transfer_Posn (ACK + Position_Data).
double MeanExchange(tess::garmin::LinkState& link, tess::garmin::SerialPort& port, int& bytes) {
  using namespace tess::garmin;
  double total = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    PacketGroup g = Exchange(link, port, link.PacketIds.Pid_Command_Data, link.CommandIds.Cmnd_Transfer_Posn);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (g.Count != 2) std::fprintf(stderr, "unexpected group of %d\n", g.Count);
    bytes = 8 + 8;  // the command frame and the host's ACK of the record
    for (int k = 1; k <= g.Count; ++k) bytes += g.Frames[static_cast<std::size_t>(k)].Size;
    // Acknowledge the record so the receiver is ready for the next round.
    SendFrame(link, port, kPidAck, ArgumentPayload(link, kPidAck, link.PacketIds.Pid_Position_Data));
  }
  return total / kRounds;
}

}  // namespace

int main() {
  using namespace tess;
  sim::SimOptions options;
  options.model = "etrex";
  options.baud = kBaud;
  sim::Simulator receiver(options);
  if (!receiver.Start()) {
    std::fprintf(stderr, "%s\n", receiver.Error().c_str());
    return 1;
  }
  platform::TermiosSerialPort port([&](int) { return receiver.SlavePath(); });
  garmin::LinkState link;
  if (!bench_link::OpenLink(link, port)) return 1;
  int bytes = 0;
  link.EarlyCompletion = true;
  const double early = MeanExchange(link, port, bytes);
  link.EarlyCompletion = false;
  const double settle = MeanExchange(link, port, bytes);
  garmin::ClosePort(port);
  const double line = bytes * 10.0 / kBaud;
  std::printf("one data-record exchange at %d baud (%d bytes on the line per round):\n", kBaud, bytes);
  std::printf("  early completion %.1f ms, settle rule alone %.1f ms, line limit %.1f ms\n", early * 1e3,
              settle * 1e3, line * 1e3);
  std::printf("  settle alone / early completion: %.2f\n", settle / early);
  std::printf("  early completion / line limit: %.2f\n", early / line);
  return 0;
}
