// What the link tests share: a termios port on a given device path, and a link
// on a scripted port and its virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "garmin/link.h"
#include "platform/termios_serial_port.h"
#include "support/scripted_port.h"

namespace tess::testing {

inline constexpr int kTestPort = 2;

using Bytes = std::vector<std::uint8_t>;

// Frames a receiver answers with: the ACK of a command, and a records packet
// announcing two.
inline const Bytes kAck = {0x10, 0x06, 0x02, 0x0A, 0x00, 0xEE, 0x10, 0x03};
inline const Bytes kRecords = {0x10, 0x1B, 0x02, 0x02, 0x00, 0xE1, 0x10, 0x03};

inline Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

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

// A started link timed by a port whose far end is a script, the port open.
struct ScriptedLink {
  explicit ScriptedLink(float settleFactor = 1.0f) : link(StartedLink(settleFactor)), start(port.Seconds()) {
    script.Begin(start);
    link.Clock = &port;
    garmin::OpenPort(port, kTestPort);
  }
  ScriptedLink(const ScriptedLink&) = delete;
  ScriptedLink& operator=(const ScriptedLink&) = delete;
  // Seconds of the script's time now.
  double Elapsed() const { return port.Seconds() - start; }

  support::Script script;
  support::ScriptedPort port{script};
  garmin::LinkState link;
  double start;  // the port's clock at the script's time 0
};

}  // namespace tess::testing
