// A serial port that writes every frame of both directions to a traffic log
// (the simulator's log format) and otherwise passes everything through, so
// that a person's trouble with a real receiver can be sent in, replayed by
// garmin-sim --replay and kept as a test.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "garmin/serial_port.h"
#include "garmin/traffic_log.h"

namespace tess::platform {

// The log file; times count from its opening. Every line is flushed at once,
// so a log survives the program's end however it comes.
class TrafficLog {
 public:
  // Creates or replaces the file; Ok() says whether that worked.
  explicit TrafficLog(const std::string& path);
  ~TrafficLog();
  TrafficLog(const TrafficLog&) = delete;
  TrafficLog& operator=(const TrafficLog&) = delete;

  bool Ok() const { return file_ != nullptr; }
  // Seconds since the log was opened.
  double Seconds() const;
  void Write(double seconds, std::string_view direction, std::span<const std::uint8_t> wire);

 private:
  std::FILE* file_ = nullptr;
  std::chrono::steady_clock::time_point start_;
};

class LoggedSerialPort final : public garmin::SerialPort {
 public:
  LoggedSerialPort(garmin::SerialPort& inner, TrafficLog& log) : inner_(inner), log_(log) {}

  void SetPortNumber(int number) override { inner_.SetPortNumber(number); }
  int PortNumber() const override { return inner_.PortNumber(); }
  void SetSettings(const std::string& settings) override { inner_.SetSettings(settings); }
  std::string Settings() const override { return inner_.Settings(); }
  bool Open() override { return inner_.Open(); }
  // Whatever is left half-way (a frame cut off, stray bytes) is logged too.
  void Close() override;
  bool IsOpen() const override { return inner_.IsOpen(); }
  std::string LastError() const override { return inner_.LastError(); }
  garmin::PortFailure LastFailure() const override { return inner_.LastFailure(); }
  std::string DeviceName() const override { return inner_.DeviceName(); }

  int InputCount() override { return inner_.InputCount(); }
  int OutputCount() override { return inner_.OutputCount(); }
  // The bytes thrown away crossed the line too: they are read into the log first.
  void DiscardInput() override;
  void DiscardOutput() override { inner_.DiscardOutput(); }
  std::optional<std::uint8_t> ReadByte() override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  bool WaitForInput(int timeoutMs) override { return inner_.WaitForInput(timeoutMs); }
  bool WaitForBytes(int count, double maxSeconds) override { return inner_.WaitForBytes(count, maxSeconds); }

 private:
  // One direction: the splitter and the time its current piece began.
  struct Direction {
    std::string_view name;
    garmin::WireFrameSplitter splitter;
    double began = -1.0;
  };
  void Take(Direction& d, std::uint8_t byte);
  void Finish(Direction& d);

  garmin::SerialPort& inner_;
  TrafficLog& log_;
  Direction sent_{garmin::kHostToDevice, {}, -1.0};
  Direction received_{garmin::kDeviceToHost, {}, -1.0};
};

// The window's serial port: the termios port, wrapped in a traffic log when
// one is asked for.
class SerialLine {
 public:
  explicit SerialLine(std::unique_ptr<garmin::SerialPort> device) : device_(std::move(device)) {}
  // Starts logging to path; false (and nothing logged) when it cannot be written.
  bool StartLog(const std::string& path);
  garmin::SerialPort& Port() { return logged_ ? static_cast<garmin::SerialPort&>(*logged_) : *device_; }

 private:
  std::unique_ptr<garmin::SerialPort> device_;
  std::unique_ptr<TrafficLog> log_;
  std::unique_ptr<LoggedSerialPort> logged_;
};

}  // namespace tess::platform
