// A far end on a pseudo-terminal: the port under test opens the slave, the
// test reads and writes the master.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "sim/pty.h"

namespace tess::testing {

class FarEnd {
 public:
  FarEnd() { ok_ = pty_.Open(); }
  bool Ok() const { return ok_; }
  const std::string& Path() const { return pty_.SlavePath(); }

  void Write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(pty_.MasterFd(), bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else {
        pollfd p{pty_.MasterFd(), POLLOUT, 0};  // until the terminal takes more
        ::poll(&p, 1, 100);
      }
    }
  }

  // Reads what the host sent until a frame has closed (DLE ETX) or the time is up.
  std::vector<std::uint8_t> ReadFrame(std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    std::vector<std::uint8_t> got;
    auto until = std::chrono::steady_clock::now() + limit;
    bool dle = false;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{pty_.MasterFd(), POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      std::uint8_t b = 0;
      if (::read(pty_.MasterFd(), &b, 1) != 1) continue;
      got.push_back(b);
      if (dle && b == 0x03) return got;
      dle = b == 0x10 && !dle;
    }
    return got;
  }

  // Runs script on a thread: it answers the host while the test drives the link.
  template <typename Fn>
  void Play(Fn script) {
    thread_ = std::thread([this, script] { script(*this); });
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  ~FarEnd() { Join(); }

 private:
  sim::PseudoTerminal pty_;
  bool ok_ = false;
  std::thread thread_;
};

}  // namespace tess::testing
