/*
 * Passes serial traffic through to an inner port and logs it piece by piece. Bytes of each
 * direction run through Take into that direction's own splitter; a completed piece is written with
 * the time its first byte was taken, and Finish writes what is left at Close.
 */
#include "platform/logged_serial_port.h"

namespace tess::platform {

TrafficLog::TrafficLog(const std::string& path)
    : file_(std::fopen(path.c_str(), "w")), start_(std::chrono::steady_clock::now()) {}

TrafficLog::~TrafficLog() {
  if (file_ != nullptr) std::fclose(file_);
}

double TrafficLog::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void TrafficLog::Write(double seconds, std::string_view direction, std::span<const std::uint8_t> wire) {
  if (file_ == nullptr || wire.empty()) return;
  const std::string line = garmin::TrafficLogLine(seconds, direction, wire);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

void LoggedSerialPort::Take(Direction& d, std::uint8_t byte) {
  const double now = log_.Seconds();
  // A negative began means that no piece is open.
  if (d.began < 0) d.began = now;
  if (std::optional<std::vector<std::uint8_t>> piece = d.splitter.Feed(byte)) {
    log_.Write(d.began, d.name, *piece);
    // The byte that ended stray bytes or a cut frame began the next one.
    d.began = d.splitter.Pending() ? now : -1.0;
  }
}

void LoggedSerialPort::Finish(Direction& d) {
  log_.Write(d.began, d.name, d.splitter.Flush());
  d.began = -1.0;
}

void LoggedSerialPort::Close() {
  inner_.Close();
  Finish(sent_);
  Finish(received_);
}

// Waiting input is read out through Take first, so that discarded bytes still reach the log.
void LoggedSerialPort::DiscardInput() {
  while (std::optional<std::uint8_t> b = inner_.ReadByte()) Take(received_, *b);
  inner_.DiscardInput();
}

std::optional<std::uint8_t> LoggedSerialPort::ReadByte() {
  std::optional<std::uint8_t> b = inner_.ReadByte();
  if (b) Take(received_, *b);
  return b;
}

// Bytes are logged before they are sent, so the log also holds those whose write fails.
bool LoggedSerialPort::Write(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t b : bytes) Take(sent_, b);
  return inner_.Write(bytes);
}

bool SerialLine::StartLog(const std::string& path) {
  // The new log is opened first: if that fails, a log already running stays in place.
  auto log = std::make_unique<TrafficLog>(path);
  if (!log->Ok()) return false;
  log_ = std::move(log);
  logged_ = std::make_unique<LoggedSerialPort>(*device_, *log_);
  return true;
}

}  // namespace tess::platform
