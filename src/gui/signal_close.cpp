/*
 * Carries a Unix signal out of its handler into Qt's event loop. The handler writes one byte to a
 * socket pair, a notifier wakes on the other end, and Read calls the callback. A handler has no
 * object to work with, so the pair and the former handlers are file-level state, and a second
 * instance is refused with an exception.
 */
#include "gui/signal_close.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "gui/desktop.h"

namespace tess::gui {
namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP};
int pipe_[2] = {-1, -1};  // the handler's only way out of signal context
std::array<struct sigaction, kSignals.size()> previous_{};

// Only write() is called, which is allowed in signal context. errno is restored because the
// interrupted code may be about to read it. The socket does not block, so a full buffer loses the
// byte instead of hanging.
void Handler(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(pipe_[1], &number, 1);
  errno = saved;
}

}  // namespace

SignalClose::SignalClose(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (pipe_[0] >= 0) throw std::logic_error("SignalClose: one at a time");
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_) != 0)
    throw std::runtime_error("SignalClose: no socket pair");
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalClose::Read);
  struct sigaction action {};
  action.sa_handler = Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Installed last, when the pair the handler writes to is open.
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
}

SignalClose::~SignalClose() {
  // The old handlers return before the pair closes, so no later signal writes to a closed
  // descriptor.
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
  delete notifier_;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
  pipe_[0] = pipe_[1] = -1;
}

// Drains all waiting bytes, calling back once for each; the non-blocking read fails when none is
// left and ends the loop.
void SignalClose::Read() {
  unsigned char number = 0;
  while (::read(pipe_[0], &number, 1) == 1) onSignal_(number);
}

void CloseForSignal(Desktop& desktop) {
  desktop.model().Cancel_Click();
  desktop.window().close();
}

}  // namespace tess::gui
