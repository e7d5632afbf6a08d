// What the link benchmarks share: the host's link on port 1 of a terminal,
// with the plain settle factor, and the CPU time a process or thread used.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "garmin/link.h"
#include "platform/termios_serial_port.h"

namespace bench_link {

// Fills the link's tables for a receiver not yet identified, sets the settle
// factor to 1 and opens port 1 with settings (empty: 9600 baud). Prints the
// port's error and returns false when it does not open.
inline bool OpenLink(tess::garmin::LinkState& link, tess::platform::TermiosSerialPort& port,
                     const std::string& settings = "") {
  tess::ProtocolSelection selection;
  tess::garmin::InitProtocolTables(link, selection);
  link.SettleFactor = 1.0f;
  if (!tess::garmin::OpenPort(port, 1, settings)) {
    std::fprintf(stderr, "%s\n", port.LastError().c_str());
    return false;
  }
  return true;
}

// User and system seconds of who (RUSAGE_SELF or RUSAGE_THREAD).
inline double CpuSeconds(int who) {
  rusage u{};
  ::getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace bench_link
