// A serial port whose input is a fixed run of bytes, for the fuzzers: it
// serves them in order, over and over until `most` bytes have gone (the
// bytes once, by default), and its reads and waits move a virtual clock (a
// byte takes 1 ms, as on a 9600 bit/s line), so silences cost nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "garmin/link.h"
#include "garmin/serial_port.h"

namespace tess::support {

class MemoryPort final : public garmin::SerialPort, public garmin::LinkClock {
 public:
  explicit MemoryPort(std::span<const std::uint8_t> bytes, std::size_t most = 0)
      : bytes_(bytes.begin(), bytes.end()), most_(most == 0 ? bytes.size() : most) {}
  void SetPortNumber(int) override {}
  int PortNumber() const override { return 1; }
  void SetSettings(const std::string&) override {}
  std::string Settings() const override { return garmin::kDefaultSerialSettings; }
  bool Open() override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string LastError() const override { return ""; }
  int InputCount() override { return static_cast<int>(std::min<std::size_t>(Left(), 1 << 20)); }
  int OutputCount() override { return 0; }
  void DiscardInput() override {}
  void DiscardOutput() override {}
  std::optional<std::uint8_t> ReadByte() override {
    if (Left() == 0) return std::nullopt;
    const std::uint8_t b = bytes_[served_++ % bytes_.size()];
    now_ += 0.001;
    return b;
  }
  bool Write(std::span<const std::uint8_t>) override { return true; }
  bool WaitForInput(int timeoutMs) override {
    now_ += timeoutMs / 1000.0;
    return Left() > 0;
  }
  double Seconds() const override { return now_; }

 private:
  std::size_t Left() const { return bytes_.empty() ? 0 : most_ - std::min(served_, most_); }

  std::vector<std::uint8_t> bytes_;
  std::size_t most_;
  std::size_t served_ = 0;
  bool open_ = false;
  double now_ = 0;
};

}  // namespace tess::support
