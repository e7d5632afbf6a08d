// The serial port as the link sees it: a small table of operations that the
// termios port of the platform fills, and that a test could fill with anything
// that moves bytes. The link never learns which device is behind it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tess::garmin {

// The settings every caller uses: 9600 bit/s, no parity, 8 data bits, 1 stop bit.
inline constexpr const char* kDefaultSerialSettings = "9600,N,8,1";

// Why a port did not open, so that the person is told what to mend.
enum class PortFailure {
  None,
  Missing,       // no such device, or no device stands for the port number
  NoPermission,  // the device exists but this user may not open it
  InUse,         // another program holds it
  NotSerial,     // the path names something that is not a terminal
  Other,         // malformed settings, an I/O error
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  virtual void SetPortNumber(int number) = 0;
  virtual int PortNumber() const = 0;
  // "baud,parity,data bits,stop bits"; checked by Open, not here.
  virtual void SetSettings(const std::string& settings) = 0;
  virtual std::string Settings() const = 0;

  // Opens the port in raw 8-bit binary mode, one byte per read. False when the
  // device is missing, held by another program or the settings are malformed;
  // LastError() then says which.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual std::string LastError() const = 0;
  // The kind of the last Open failure (None after a success).
  virtual PortFailure LastFailure() const { return IsOpen() ? PortFailure::None : PortFailure::Other; }
  // The device that the port number stands for, as the person knows it
  // (empty when there is none).
  virtual std::string DeviceName() const { return ""; }

  // Bytes received and waiting to be read.
  virtual int InputCount() = 0;
  // Bytes written but not yet sent on the line.
  virtual int OutputCount() = 0;
  virtual void DiscardInput() = 0;
  virtual void DiscardOutput() = 0;

  // The next waiting byte, or nothing when none waits (never blocks).
  virtual std::optional<std::uint8_t> ReadByte() = 0;
  // Writes all bytes (blocking until the driver took them); false on failure.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;

  // Sleeps until input waits or timeoutMs has passed; true when input waits.
  // Lets the link wait without spinning a core.
  virtual bool WaitForInput(int timeoutMs) = 0;

  // Sleeps as long as `count` more bytes take on the line at the port's rate,
  // at most maxSeconds, without waking for each byte on its way, so that the
  // bytes of a frame are read in one go; true when input waits. A port that
  // knows no line rate waits for the first byte instead.
  virtual bool WaitForBytes(int count, double maxSeconds);
};

// The four fields of a settings string.
struct SerialSettings {
  int baud = 9600;
  char parity = 'N';  // 'N', 'E' or 'O'
  int dataBits = 8;   // 5..8
  int stopBits = 1;   // 1 or 2
};

// Parses "9600,N,8,1" (blanks around fields allowed, parity in either case).
// Anything else - a missing field, an unknown parity, 1.5 stop bits, a rate
// that is not a number - is malformed and gives nothing: a port is never
// opened on a guess.
std::optional<SerialSettings> ParseSerialSettings(const std::string& text);

// The time one character takes on a line with these settings (start, data,
// parity and stop bits); malformed settings count as "9600,N,8,1".
double CharacterSeconds(const std::string& settings);

}  // namespace tess::garmin
