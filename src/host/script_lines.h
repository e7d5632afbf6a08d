// The lines of a script file or of standard input, read with plain reads so
// that a stop signal ends a wait for the next line (the stream classes would
// restart the read), and no line can grow beyond what a step needs.
#pragma once

#include <cstddef>
#include <string>

namespace tess::host {

class ScriptLines {
 public:
  static constexpr std::size_t kMaxLine = 1024 * 1024;

  explicit ScriptLines(const std::string& source);  // a path, or "-" for standard input
  ~ScriptLines();
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The next line without its LF; false at the end, after a stop signal, or
  // when the source cannot be read or a line is longer than kMaxLine.
  bool Next(std::string& line);
  bool Failed() const { return failed_; }    // a read failed
  bool TooLong() const { return tooLong_; }  // a line passed kMaxLine

 private:
  int fd_ = -1;
  bool ownFd_ = false;
  bool end_ = false;
  bool failed_ = false;
  bool tooLong_ = false;
  std::string buffer_;
  std::size_t start_ = 0;  // the first byte of buffer_ not yet given
};

}  // namespace tess::host
