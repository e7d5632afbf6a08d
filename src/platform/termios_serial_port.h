// The serial port on a POSIX terminal device (a serial line, a USB adapter or
// a pseudo-terminal), opened exclusively and in raw 8-bit mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "garmin/serial_port.h"
#include "platform/serial_devices.h"

namespace tess::platform {

class TermiosSerialPort final : public garmin::SerialPort {
 public:
  using DeviceResolver = PortDevices;

  // resolver maps a port number to a device path ("" for none); by default
  // the machine's own devices.
  explicit TermiosSerialPort(DeviceResolver resolver = PortDevicesOf());
  ~TermiosSerialPort() override;
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  void SetPortNumber(int number) override { number_ = number; }
  int PortNumber() const override { return number_; }
  void SetSettings(const std::string& settings) override { settings_ = settings; }
  std::string Settings() const override { return settings_; }

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  std::string LastError() const override { return error_; }
  garmin::PortFailure LastFailure() const override { return failure_; }
  // The device of the last Open, or of the port number when none was tried.
  std::string DeviceName() const override;

  int InputCount() override;
  int OutputCount() override;
  void DiscardInput() override;
  void DiscardOutput() override;
  std::optional<std::uint8_t> ReadByte() override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  bool WaitForInput(int timeoutMs) override;
  bool WaitForBytes(int count, double maxSeconds) override;

 private:
  bool Fail(garmin::PortFailure failure, const std::string& what);
  std::size_t Buffered() const { return end_ - next_; }

  DeviceResolver resolver_;
  int number_ = 1;
  std::string settings_ = garmin::kDefaultSerialSettings;
  int fd_ = -1;
  std::string error_;
  garmin::PortFailure failure_ = garmin::PortFailure::None;
  std::string device_;  // what the last Open tried
  bool tried_ = false;
  // The time one character takes on the line (start, data, parity, stop bits).
  double byteSeconds_ = 0.0;
  // Bytes taken from the device in one read and not yet handed out: a frame
  // costs one read call, not one per byte. They count as waiting input.
  std::array<std::uint8_t, 512> buffer_{};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace tess::platform
