// Which device each port number stands for on this machine. Port n is the
// device named by TESSALORAN_COM<n> when that is set, otherwise the n-th serial
// device present, in an order that does not change from one start to the next:
//   1. USB–serial adapters by their /dev/serial/by-id names (stable: a port
//      keeps its number when the adapter moves to another socket);
//   2. USB adapters that have no by-id name (no udev), as ttyUSB*/ttyACM*;
//   3. the ttyS ports that have a real UART behind them (most machines carry
//      ttyS0..ttyS31 whether or not there is hardware; those answer nothing).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tess::platform {

// True when the ttyS device has a UART behind it.
using UartProbe = std::function<bool(const std::filesystem::path& device)>;

// Where the devices are looked for; tests pass folders that stand in for them.
struct DeviceTree {
  std::filesystem::path dev = "/dev";
  // Consulted for a ttyS port that this user may not open.
  std::filesystem::path sysTty = "/sys/class/tty";
  UartProbe hasUart;  // empty: HasUart below, with sysTty
};

// TIOCGSERIAL on the device reports a UART type other than unknown; a device
// that cannot be opened (no permission, held exclusively) is judged by the
// kernel's type attribute under sysTty instead.
bool HasUart(const std::filesystem::path& device, const std::filesystem::path& sysTty);

// The serial devices present, in port order.
std::vector<std::string> PresentSerialDevices(const DeviceTree& tree);

// The device of port n (1-based): TESSALORAN_COM<n> when set and not empty,
// else the n-th device present; empty when there is none.
std::string SerialDevicePath(int portNumber, const DeviceTree& tree = {});

// SerialDevicePath over one tree, as the port, the window and the host ask it.
using PortDevices = std::function<std::string(int portNumber)>;
PortDevices PortDevicesOf(DeviceTree tree = {});

}  // namespace tess::platform
