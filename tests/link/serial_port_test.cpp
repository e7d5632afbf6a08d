// The termios port on a real pseudo-terminal: raw 8-bit bytes both ways,
// malformed settings refused, exclusive use, why an open failed, and the
// traffic log around it.
#include "platform/termios_serial_port.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "far_end.h"
#include "link_test_support.h"
#include "platform/logged_serial_port.h"
#include "support/file_bytes.h"
#include "support/wait_for.h"

namespace tess::platform {
namespace {

TEST(TermiosSerialPort, MovesEveryByteValueUnchanged) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto port = testing::PortOn(far.Path());
  ASSERT_TRUE(port.Open()) << port.LastError();
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  far.Write(all);
  ASSERT_TRUE(port.WaitForInput(1000));
  ASSERT_TRUE(support::WaitFor([&] { return port.InputCount() == 256; }, std::chrono::seconds(2)));
  for (int i = 0; i < 256; ++i) ASSERT_EQ(port.ReadByte(), static_cast<std::uint8_t>(i));
  EXPECT_FALSE(port.ReadByte());
  EXPECT_EQ(port.InputCount(), 0);
  // CR, LF, XON and XOFF are bytes like any other on the way out too.
  std::vector<std::uint8_t> controls = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x7F, 0x10, 0x03};
  ASSERT_TRUE(port.Write(controls));
  EXPECT_EQ(far.ReadFrame(), controls);
}

TEST(TermiosSerialPort, DiscardsWaitingInput) {
  // Legend: bytes read before the discard. The port takes all waiting bytes
  // from the device at the first read; those not handed out yet still count
  // as waiting input and go with the discard.
  for (int readFirst : {0, 1}) {
    testing::FarEnd far;
    ASSERT_TRUE(far.Ok());
    auto port = testing::PortOn(far.Path());
    ASSERT_TRUE(port.Open());
    far.Write({1, 2, 3});
    ASSERT_TRUE(port.WaitForInput(1000));
    ASSERT_TRUE(support::WaitFor([&] { return port.InputCount() == 3; }, std::chrono::seconds(2)));
    if (readFirst == 1) {
      EXPECT_EQ(port.ReadByte(), 1);
      EXPECT_EQ(port.InputCount(), 2);
      EXPECT_TRUE(port.WaitForInput(0));
    }
    port.DiscardInput();
    EXPECT_EQ(port.InputCount(), 0) << readFirst;
    EXPECT_FALSE(port.ReadByte()) << readFirst;
    EXPECT_FALSE(port.WaitForInput(20)) << readFirst;
  }
}

TEST(TermiosSerialPort, WaitsForBytesOnTheirWayAndSaysWhetherAnyCame) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto port = testing::PortOn(far.Path());
  ASSERT_TRUE(port.Open());
  EXPECT_FALSE(port.WaitForBytes(4, 0.005));  // nothing on its way
  far.Write({1});
  ASSERT_TRUE(port.WaitForInput(1000));
  // The rest is written while the port waits for it.
  far.Play([](testing::FarEnd& f) {
    for (std::uint8_t b = 2; b <= 4; ++b) f.Write({b});
  });
  for (int rounds = 0; port.InputCount() < 4; ++rounds) {
    ASSERT_LT(rounds, 200);
    ASSERT_TRUE(port.WaitForBytes(4 - port.InputCount(), 0.5));
  }
  far.Join();
  for (std::uint8_t b = 1; b <= 4; ++b) EXPECT_EQ(port.ReadByte(), b);
}

TEST(TermiosSerialPort, RefusesMalformedSettings) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto port = testing::PortOn(far.Path());
  port.SetSettings("9600,N,8");
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_NE(port.LastError().find("malformed"), std::string::npos);
  port.SetSettings("9600,N,8,1");
  EXPECT_TRUE(port.Open());
}

TEST(TermiosSerialPort, IsExclusiveWhileOpen) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto first = testing::PortOn(far.Path());
  auto second = testing::PortOn(far.Path());
  ASSERT_TRUE(first.Open());
  EXPECT_FALSE(second.Open());
  EXPECT_FALSE(second.LastError().empty());
  first.Close();
  EXPECT_TRUE(second.Open());
}

TEST(TermiosSerialPort, SaysWhyAPortDidNotOpen) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto holder = testing::PortOn(far.Path());
  ASSERT_TRUE(holder.Open());
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tess-open-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  support::WriteBytes(folder / "plain", "");
  // Legend: what the port number stands for, and the failure it gives.
  const std::pair<std::string, garmin::PortFailure> cases[] = {
      {"/nonexistent/ttyUSB0", garmin::PortFailure::Missing},
      {"", garmin::PortFailure::Missing},  // no device for the number
      {(folder / "plain").string(), garmin::PortFailure::NotSerial},
      {folder.string(), garmin::PortFailure::NotSerial},
      {far.Path(), garmin::PortFailure::InUse},  // the holder has it
  };
  for (const auto& [device, failure] : cases) {
    auto port = testing::PortOn(device);
    EXPECT_FALSE(port.Open()) << device;
    EXPECT_EQ(port.LastFailure(), failure) << device;
    EXPECT_EQ(port.DeviceName(), device);
    EXPECT_FALSE(port.IsOpen());
  }
  holder.Close();
  auto port = testing::PortOn(far.Path());
  EXPECT_TRUE(port.Open());
  EXPECT_EQ(port.LastFailure(), garmin::PortFailure::None);
  std::filesystem::remove_all(folder);
}

// The traffic log around the port: what goes out, what is read and what is
// thrown away all reach the log, one line per frame, and the bytes pass unchanged.
TEST(LoggedSerialPort, LogsEveryFrameBothWaysIncludingWhatIsDiscarded) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  const std::filesystem::path log = std::filesystem::temp_directory_path() / ("tess-log-" + std::to_string(::getpid()));
  auto inner = testing::PortOn(far.Path());
  {
    TrafficLog traffic(log.string());
    ASSERT_TRUE(traffic.Ok());
    LoggedSerialPort port(inner, traffic);
    ASSERT_TRUE(port.Open());
    const std::vector<std::uint8_t> request = {0x10, 0xFE, 0x02, 0x00, 0x00, 0x00, 0x10, 0x03};
    ASSERT_TRUE(port.Write(request));
    EXPECT_EQ(far.ReadFrame(), request);
    // An ACK that is read, stray bytes and a frame that are discarded, and the
    // start of a frame that never ends.
    far.Write({0x10, 0x06, 0x02, 0xFE, 0x00, 0xFA, 0x10, 0x03, '$', 'G', 'P', 0x10, 0x0A, 0x00, 0xF6, 0x10, 0x03});
    ASSERT_TRUE(support::WaitFor([&] { return port.InputCount() == 17; }, std::chrono::seconds(2)));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(port.ReadByte());
    port.DiscardInput();
    EXPECT_EQ(port.InputCount(), 0);
    far.Write({0x10, 0x23, 0x05});
    ASSERT_TRUE(support::WaitFor([&] { return port.InputCount() == 3; }, std::chrono::seconds(2)));
    while (port.ReadByte()) {
    }
    port.Close();
  }
  std::vector<std::string> lines;
  std::istringstream in(support::ReadBytes(log));
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(10));
  EXPECT_EQ(lines, (std::vector<std::string>{"H>D 10 fe 02 00 00 00 10 03", "D>H 10 06 02 fe 00 fa 10 03",
                                             "D>H 24 47 50", "D>H 10 0a 00 f6 10 03", "D>H 10 23 05"}));
  std::filesystem::remove(log);
}

struct CountingYield : garmin::YieldHook {
  void Yield() override { ++calls; }
  int calls = 0;
};

TEST(SendFrame, YieldsWhileTheOutputDrains) {
  testing::FarEnd far;
  ASSERT_TRUE(far.Ok());
  auto port = testing::PortOn(far.Path());
  ASSERT_TRUE(garmin::OpenPort(port, testing::kTestPort));
  garmin::LinkState link = testing::StartedLink();
  CountingYield yield;
  link.Yield = &yield;
  ASSERT_TRUE(garmin::SendFrame(link, port, 10, garmin::PacketOf(std::vector<std::uint8_t>{7, 0})));
  EXPECT_GE(yield.calls, 1);
}

}  // namespace
}  // namespace tess::platform
