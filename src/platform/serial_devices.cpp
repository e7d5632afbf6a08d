/*
 * Turns a port number into a device path by looking through the device folders afresh on each
 * call. An environment setting is tried first and ends the search; otherwise the present devices
 * are gathered group by group into one list, and the number picks an entry. Nothing is kept
 * between calls, so plugging in an adapter can shift the numbers of devices listed after it. A
 * folder that cannot be opened counts as empty.
 */
#include "platform/serial_devices.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

namespace tess::platform {
namespace {

namespace fs = std::filesystem;

// The number after a device name's prefix ("ttyS12" -> 12), or -1 when the
// name is not the prefix followed by digits alone.
long NumberAfter(const std::string& name, const std::string& prefix) {
  // The size test also refuses a bare "ttyS": all_of over no digits would be true.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = name.substr(prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return -1;
  return std::strtol(digits.c_str(), nullptr, 10);
}

// The devices of dev named prefix<number>, in numeric order (ttyS2 before ttyS10).
std::vector<fs::path> Numbered(const fs::path& dev, const std::string& prefix) {
  std::vector<std::pair<long, fs::path>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dev, ec)) {
    const long n = NumberAfter(entry.path().filename().string(), prefix);
    if (n >= 0) found.emplace_back(n, entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
}

// What a path finally names, for telling a by-id link and its target apart
// from another device.
fs::path Target(const fs::path& p) {
  std::error_code ec;
  fs::path t = fs::canonical(p, ec);
  return ec ? p : t;
}

// A missing attribute, or one that does not start with a number, counts as no UART.
bool SysfsSaysUart(const fs::path& device, const fs::path& sysTty) {
  std::ifstream in(sysTty / device.filename() / "type");
  int type = 0;
  return static_cast<bool>(in >> type) && type != PORT_UNKNOWN;
}

}  // namespace

bool HasUart(const fs::path& device, const fs::path& sysTty) {
  // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the line from
  // becoming the controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SysfsSaysUart(device, sysTty);
  serial_struct info{};
  // Once the device is open, a failed ioctl means no UART; sysfs is not asked as well.
  const bool uart = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  ::close(fd);
  return uart;
}

std::vector<std::string> PresentSerialDevices(const DeviceTree& tree) {
  std::vector<std::string> devices;
  std::vector<fs::path> reached;  // the targets of the by-id names
  std::error_code ec;
  std::vector<fs::path> byId;
  for (const auto& entry : fs::directory_iterator(tree.dev / "serial" / "by-id", ec)) {
    // A link whose adapter is gone points nowhere.
    if (fs::exists(entry.path(), ec)) byId.push_back(entry.path());
  }
  std::sort(byId.begin(), byId.end());
  for (const fs::path& p : byId) {
    devices.push_back(p.string());
    reached.push_back(Target(p));
  }
  for (const char* prefix : {"ttyUSB", "ttyACM"}) {
    for (const fs::path& p : Numbered(tree.dev, prefix)) {
      // When a by-id link leads to ttyUSB0, both resolve to the same path and ttyUSB0 is not
      // listed twice; a ttyUSB1 without a link is still added.
      if (std::find(reached.begin(), reached.end(), Target(p)) == reached.end()) devices.push_back(p.string());
    }
  }
  for (const fs::path& p : Numbered(tree.dev, "ttyS")) {
    const bool uart = tree.hasUart ? tree.hasUart(p) : HasUart(p, tree.sysTty);
    if (uart) devices.push_back(p.string());
  }
  return devices;
}

std::string SerialDevicePath(int portNumber, const DeviceTree& tree) {
  const std::string name = "TESSALORAN_COM" + std::to_string(portNumber);
  // This comes before the range check, so even port 0 can be mapped, and the path is returned
  // without a look at whether it exists.
  if (const char* mapped = std::getenv(name.c_str()); mapped != nullptr && *mapped != '\0') return mapped;
  if (portNumber < 1) return "";
  const std::vector<std::string> devices = PresentSerialDevices(tree);
  // Port 1 is index 0; with three devices present, port 4 gives index 3 and so an empty path.
  const auto index = static_cast<std::size_t>(portNumber - 1);
  return index < devices.size() ? devices[index] : "";
}

PortDevices PortDevicesOf(DeviceTree tree) {
  return [tree = std::move(tree)](int portNumber) { return SerialDevicePath(portNumber, tree); };
}

}  // namespace tess::platform
