// The port mapping over folders that stand in for /dev and /sys/class/tty:
// USB adapters by their by-id names first, then the ttyS ports with a UART,
// and TESSALORAN_COM<n> over all of it.
#include "platform/serial_devices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "far_end.h"
#include "support/file_bytes.h"

namespace tess::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder of device entries (empty files) with by-id links as udev
// makes them (relative, two folders up).
class FakeTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tess-devtree-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(dev() / "serial" / "by-id");
    fs::create_directories(sys());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path dev() const { return root_ / "dev"; }
  fs::path sys() const { return root_ / "sys"; }
  void Device(const std::string& name) { support::WriteBytes(dev() / name, ""); }
  void ById(const std::string& name, const std::string& target) {
    fs::create_symlink(fs::path("../..") / target, dev() / "serial" / "by-id" / name);
  }
  std::string Dev(const std::string& name) const { return (dev() / name).string(); }
  std::string Id(const std::string& name) const { return (dev() / "serial" / "by-id" / name).string(); }
  // A tree whose probe finds a UART behind the ttyS ports named.
  DeviceTree WithUarts(std::set<std::string> uarts) const {
    return DeviceTree{dev(), sys(), [uarts](const fs::path& p) { return uarts.contains(p.filename().string()); }};
  }

  fs::path root_;
};

TEST_F(FakeTree, AdaptersByIdFirstThenBareAdaptersThenTtySWithAUart) {
  for (const char* d : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyS9",
                        "ttySX", "tty0", "console"}) {
    Device(d);
  }
  ById("usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0", "ttyUSB1");
  ById("usb-FTDI_FT232R_USB_UART_A600XYZ-if00-port0", "ttyUSB0");
  ById("usb-gone-if00-port0", "ttyUSB7");  // an adapter pulled out: its link points nowhere
  const std::vector<std::string> expected = {
      Id("usb-FTDI_FT232R_USB_UART_A600XYZ-if00-port0"),
      Id("usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"),
      Dev("ttyUSB2"),  // no by-id name (a machine without udev)
      Dev("ttyACM0"),
      Dev("ttyS1"),    // ttyS0 and ttyS2 have no UART behind them
      Dev("ttyS9"),    // numeric order: 9 before 10
      Dev("ttyS10"),
  };
  const DeviceTree tree = WithUarts({"ttyS1", "ttyS9", "ttyS10"});
  EXPECT_EQ(PresentSerialDevices(tree), expected);
  EXPECT_EQ(SerialDevicePath(1, tree), expected[0]);
  EXPECT_EQ(SerialDevicePath(5, tree), Dev("ttyS1"));
  EXPECT_EQ(SerialDevicePath(8, tree), "");  // more port numbers than devices
  EXPECT_EQ(SerialDevicePath(0, tree), "");
}

TEST_F(FakeTree, TheVariableNamesThePortWhateverIsPresent) {
  Device("ttyS0");
  const DeviceTree tree = WithUarts({"ttyS0"});
  ::setenv("TESSALORAN_COM2", "/dev/ttyUSB9", 1);
  ::setenv("TESSALORAN_COM1", "", 1);  // empty counts as unset
  EXPECT_EQ(SerialDevicePath(2, tree), "/dev/ttyUSB9");
  EXPECT_EQ(SerialDevicePath(1, tree), Dev("ttyS0"));
  ::unsetenv("TESSALORAN_COM1");
  ::unsetenv("TESSALORAN_COM2");
  EXPECT_EQ(SerialDevicePath(2, tree), "");
}

TEST_F(FakeTree, NoDevicesMapsNoPort) {
  fs::remove_all(dev());
  EXPECT_TRUE(PresentSerialDevices(DeviceTree{dev(), sys(), {}}).empty());
  EXPECT_EQ(SerialDevicePath(1, DeviceTree{dev(), sys(), {}}), "");
}

// The probe itself: TIOCGSERIAL on what opens, the kernel's type attribute
// for what does not.
TEST_F(FakeTree, TheUartProbeAsksTheDriverElseTheKernelsTypeAttribute) {
  Device("ttyS0");
  EXPECT_FALSE(HasUart(dev() / "ttyS0", sys()));  // a plain file answers no serial ioctl
  testing::FarEnd pty;
  ASSERT_TRUE(pty.Ok());
  EXPECT_FALSE(HasUart(pty.Path(), sys()));  // a pseudo-terminal has no UART
  // Legend: the kernel's type of a port this user cannot open, and the verdict.
  for (auto [type, uart] : {std::pair{"4", true}, std::pair{"0", false}, std::pair{"", false}}) {
    fs::create_directories(sys() / "ttyS5");
    support::WriteBytes(sys() / "ttyS5" / "type", std::string(type) + "\n");
    EXPECT_EQ(HasUart(dev() / "ttyS5", sys()), uart) << type;
  }
  // The default tree uses the probe; it finds no UART behind plain files.
  Device("ttyS1");
  EXPECT_TRUE(PresentSerialDevices(DeviceTree{dev(), sys(), {}}).empty());
}

}  // namespace
}  // namespace tess::platform
