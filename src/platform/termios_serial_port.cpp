#include "platform/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace tess::platform {
namespace {

struct BaudEntry {
  int bits;
  speed_t speed;
};

constexpr BaudEntry kBaudRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},
};

// What an errno of open(2) or ioctl(2) means for the person.
garmin::PortFailure FailureOf(int error) {
  switch (error) {
    case ENOENT: case ENODEV: case ENXIO: case ENOTDIR: case ELOOP: return garmin::PortFailure::Missing;
    case EACCES: case EPERM: case EROFS: return garmin::PortFailure::NoPermission;
    case EBUSY: case EWOULDBLOCK: return garmin::PortFailure::InUse;
    case ENOTTY: case EISDIR: return garmin::PortFailure::NotSerial;
    default: return garmin::PortFailure::Other;
  }
}

bool SpeedOf(int baud, speed_t& speed) {
  for (const auto& e : kBaudRates) {
    if (e.bits == baud) {
      speed = e.speed;
      return true;
    }
  }
  return false;
}

}  // namespace

TermiosSerialPort::TermiosSerialPort(DeviceResolver resolver) : resolver_(std::move(resolver)) {}

TermiosSerialPort::~TermiosSerialPort() { Close(); }

std::string TermiosSerialPort::DeviceName() const { return tried_ ? device_ : resolver_(number_); }

bool TermiosSerialPort::Fail(garmin::PortFailure failure, const std::string& what) {
  failure_ = failure;
  error_ = what;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

bool TermiosSerialPort::Open() {
  using garmin::PortFailure;
  if (fd_ >= 0) return Fail(PortFailure::Other, "the port is already open");
  const std::string path = resolver_(number_);
  device_ = path;
  tried_ = true;
  auto settings = garmin::ParseSerialSettings(settings_);
  if (!settings) return Fail(PortFailure::Other, "malformed port settings \"" + settings_ + "\"");
  speed_t speed{};
  if (!SpeedOf(settings->baud, speed)) {
    return Fail(PortFailure::Other, "unsupported bit rate " + std::to_string(settings->baud));
  }
  if (path.empty()) return Fail(PortFailure::Missing, "no serial device for port " + std::to_string(number_));

  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    return Fail(FailureOf(error), path + ": " + std::strerror(error));
  }
  // The advisory lock makes a port that another program of ours (or any
  // program that locks) holds count as in use, for root as well; TIOCEXCL
  // keeps everyone else out while we hold it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return Fail(PortFailure::InUse, path + ": in use by another program");
  if (::ioctl(fd_, TIOCEXCL) != 0) {
    const int error = errno;
    return Fail(FailureOf(error), path + ": " + std::strerror(error));
  }

  termios t{};
  if (::tcgetattr(fd_, &t) != 0) return Fail(PortFailure::NotSerial, path + ": not a terminal");
  ::cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  switch (settings->dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  if (settings->parity != 'N') t.c_cflag |= PARENB;
  if (settings->parity == 'O') t.c_cflag |= PARODD;
  if (settings->stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) return Fail(PortFailure::Other, path + ": cannot set raw mode");
  byteSeconds_ = garmin::CharacterSeconds(settings_);
  next_ = end_ = 0;
  error_.clear();
  failure_ = PortFailure::None;
  return true;
}

void TermiosSerialPort::Close() {
  if (fd_ < 0) return;
  // The exclusive flag outlives our descriptor while another one (a
  // simulator's, say) keeps the terminal open; clear it so the next opener gets in.
  ::ioctl(fd_, TIOCNXCL);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  next_ = end_ = 0;
}

int TermiosSerialPort::InputCount() {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) n = 0;
  return static_cast<int>(Buffered()) + n;
}

int TermiosSerialPort::OutputCount() {
  int n = 0;
  if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0) return 0;
  return n;
}

void TermiosSerialPort::DiscardInput() {
  next_ = end_ = 0;
  if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

void TermiosSerialPort::DiscardOutput() {
  if (fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
}

std::optional<std::uint8_t> TermiosSerialPort::ReadByte() {
  if (next_ < end_) return buffer_[next_++];
  if (fd_ < 0) return std::nullopt;
  for (;;) {
    // Everything that waits, in one call; handed out byte by byte.
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      next_ = 1;
      end_ = static_cast<std::size_t>(n);
      return buffer_[0];
    }
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool TermiosSerialPort::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      // The driver's buffer is full: sleep until it takes more.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool TermiosSerialPort::WaitForInput(int timeoutMs) {
  if (fd_ < 0) return false;
  if (Buffered() > 0) return true;
  pollfd p{fd_, POLLIN, 0};
  int r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
  if (r > 0 && (p.revents & POLLIN)) return true;
  if (r > 0) {
    // A hang-up or error would wake poll at once forever; sleep out the wait.
    ::poll(nullptr, 0, timeoutMs < 0 ? 0 : timeoutMs);
  }
  return false;
}

bool TermiosSerialPort::WaitForBytes(int count, double maxSeconds) {
  if (fd_ < 0) return false;
  // A plain sleep: poll would wake for every byte of a paced sender.
  const double seconds = std::clamp(count * byteSeconds_, 0.0, std::max(maxSeconds, 0.0));
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return InputCount() > 0;
}

}  // namespace tess::platform
