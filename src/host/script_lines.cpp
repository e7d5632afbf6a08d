/*
 * Cuts a file or standard input into lines, reading 64 KiB pieces into a buffer. Next gives out
 * what the buffer holds before it reads again, and start_ marks how far it has got. Once it
 * returns false, Failed and TooLong tell those two causes from a plain end.
 */
#include "host/script_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/stop_signals.h"

namespace tess::host {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

}  // namespace

ScriptLines::ScriptLines(const std::string& source) {
  if (source == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  // Standard input is left open by the destructor; a descriptor opened here is closed.
  ownFd_ = fd_ >= 0;
  // A folder opens, but is no script.
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    ownFd_ = false;
  }
}

ScriptLines::~ScriptLines() {
  if (ownFd_) ::close(fd_);
}

bool ScriptLines::Next(std::string& line) {
  if (fd_ < 0) return false;
  for (;;) {
    const std::size_t lf = buffer_.find('\n', start_);
    // A last line without LF still counts: "ab\ncd" gives "ab", then "cd" once end_ is set.
    if (lf != std::string::npos || (end_ && start_ < buffer_.size())) {
      const std::size_t stop = lf == std::string::npos ? buffer_.size() : lf;
      line.assign(buffer_, start_, stop - start_);
      start_ = lf == std::string::npos ? buffer_.size() : lf + 1;
      return true;
    }
    if (end_) return false;
    if (buffer_.size() - start_ > kMaxLine) {
      tooLong_ = true;
      return false;
    }
    // Dropping the lines already given keeps the buffer from growing with the whole script.
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kPiece);
    const ssize_t n = ::read(fd_, buffer_.data() + had, kPiece);
    buffer_.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n < 0 && errno == EINTR) {
      if (StopStatus() != 0) return false;  // a stop signal ends the wait
      continue;
    }
    if (n < 0) failed_ = true;
    if (n <= 0) end_ = true;
  }
}

}  // namespace tess::host
