// CPU time over wall time while the link reads paced frames: the simulator
// (on its own thread, not counted) answers Cmnd_Transfer_Posn with an ACK
// and a position record, bytes paced as a line at the given rate, and the
// host acknowledges the record, round after round. Three cases: a 9600 baud
// line, a 57600 baud line with the port set to that rate, and a 57600 baud
// sender on a port left at 9600 (a pseudo-terminal carries any rate). Also
// the round's time over the line's limit (its bytes x 10 / baud), which the
// waiting must not stretch.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "garmin/link.h"
#include "link_bench.h"
#include "platform/termios_serial_port.h"
#include "sim/simulator.h"

namespace {

using namespace tess;

struct Case {
  const char* legend;
  int lineBaud;
  const char* portSettings;
  int rounds;
};

void Measure(const Case& c) {
  sim::SimOptions options;
  options.model = "etrex";
  options.baud = c.lineBaud;
  sim::Simulator receiver(options);
  if (!receiver.Start()) {
    std::fprintf(stderr, "%s\n", receiver.Error().c_str());
    return;
  }
  platform::TermiosSerialPort port([&](int) { return receiver.SlavePath(); });
  garmin::LinkState link;
  if (!bench_link::OpenLink(link, port, c.portSettings)) return;
  long bytes = 0;
  const double cpu0 = bench_link::CpuSeconds(RUSAGE_THREAD);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < c.rounds; ++i) {
    garmin::PacketGroup g =
        garmin::Exchange(link, port, link.PacketIds.Pid_Command_Data, link.CommandIds.Cmnd_Transfer_Posn);
    if (g.Count != 2) std::fprintf(stderr, "unexpected group of %d\n", g.Count);
    bytes += 8 + 8;  // the command frame and the host's ACK of the record
    for (int k = 1; k <= g.Count; ++k) bytes += g.Frames[static_cast<std::size_t>(k)].Size;
    garmin::SendFrame(link, port, garmin::kPidAck,
                      garmin::ArgumentPayload(link, garmin::kPidAck, link.PacketIds.Pid_Position_Data));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = bench_link::CpuSeconds(RUSAGE_THREAD) - cpu0;
  garmin::ClosePort(port);
  std::printf("%-40s CPU/wall %5.2f %%   time/line limit %.3f\n", c.legend, 100.0 * cpu / wall,
              wall / (static_cast<double>(bytes) * 10.0 / c.lineBaud));
}

}  // namespace

int main() {
  const Case cases[] = {
      {"9600 baud line, port at 9600", 9600, "9600,N,8,1", 40},
      {"57600 baud line, port at 57600", 57600, "57600,N,8,1", 200},
      {"57600 baud sender, port left at 9600", 57600, "9600,N,8,1", 200},
  };
  std::printf("reading paced frames (ACK + position record, the host's ACK), per round:\n");
  for (const Case& c : cases) Measure(c);
  return 0;
}
