// A serial port with no device behind it, for the window model where no
// receiver is wanted: every open fails as a missing device.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "garmin/serial_port.h"

namespace tess::support {

// A port with no device behind it: every open fails.
struct AbsentPort final : garmin::SerialPort {
  int number = 1;
  std::string settings = garmin::kDefaultSerialSettings;
  void SetPortNumber(int n) override { number = n; }
  int PortNumber() const override { return number; }
  void SetSettings(const std::string& s) override { settings = s; }
  std::string Settings() const override { return settings; }
  bool Open() override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  std::string LastError() const override { return "no device"; }
  garmin::PortFailure LastFailure() const override { return garmin::PortFailure::Missing; }
  int InputCount() override { return 0; }
  int OutputCount() override { return 0; }
  void DiscardInput() override {}
  void DiscardOutput() override {}
  std::optional<std::uint8_t> ReadByte() override { return std::nullopt; }
  bool Write(std::span<const std::uint8_t>) override { return false; }
  bool WaitForInput(int) override { return false; }
};

}  // namespace tess::support
