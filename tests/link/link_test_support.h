// What the link tests share: a termios port on a given device path, and
// elapsed time.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "garmin/link.h"
#include "platform/termios_serial_port.h"

namespace tess::testing {

inline constexpr int kTestPort = 2;

// A real termios port whose port number kTestPort is the given device.
inline platform::TermiosSerialPort PortOn(const std::string& path) {
  return platform::TermiosSerialPort([path](int) { return path; });
}

// The link as the window sets it up at start-up.
inline garmin::LinkState StartedLink(float settleFactor = 1.0f) {
  garmin::LinkState link;
  ProtocolSelection selection;
  garmin::InitProtocolTables(link, selection);
  link.SettleFactor = settleFactor;
  return link;
}

class Stopwatch {
 public:
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tess::testing

namespace tess::testing {

// True as soon as condition() holds, false if it still fails after limitMs.
template <typename Condition>
bool Eventually(Condition condition, int limitMs = 2000) {
  Stopwatch clock;
  while (!condition()) {
    if (clock.Seconds() * 1000 > limitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tess::testing
