// How much of a core the link uses while it waits out a receiver's silence:
// CPU time over wall time of an exchange that ends in the 1.5 s time-out.
// Goal: under 2 %.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "garmin/link.h"
#include "link_bench.h"
#include "platform/termios_serial_port.h"
#include "sim/pty.h"

int main() {
  using namespace tess;
  sim::PseudoTerminal silent;  // nobody answers on the far end
  if (!silent.Open()) {
    std::fprintf(stderr, "%s\n", silent.Error().c_str());
    return 1;
  }
  platform::TermiosSerialPort port([&](int) { return silent.SlavePath(); });
  garmin::LinkState link;
  if (!bench_link::OpenLink(link, port)) return 1;
  constexpr int kRounds = 3;
  double worst = 0;
  for (int i = 0; i < kRounds; ++i) {
    const double cpu0 = bench_link::CpuSeconds(RUSAGE_SELF);
    const auto wall0 = std::chrono::steady_clock::now();
    garmin::PacketGroup g = garmin::Exchange(link, port, garmin::kPidProductRequest, 0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = bench_link::CpuSeconds(RUSAGE_SELF) - cpu0;
    const double ratio = cpu / wall;
    if (ratio > worst) worst = ratio;
    std::printf("silence %d: count %d, wall %.3f s, cpu %.4f s, cpu/wall %.2f %%\n", i + 1, g.Count, wall, cpu,
                100.0 * ratio);
  }
  std::printf("cpu/wall while waiting out a silence: %.2f %% (goal < 2 %%)\n", 100.0 * worst);
  garmin::ClosePort(port);
  return 0;
}
