#include "text/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tess::text {
namespace {

constexpr int kNameAttempts = 100;

// Flushes a folder's entries, so that a rename in it outlives a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool IsReplaceableTarget(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  // Nothing there: a new name. A link that names nothing is refused, as
  // writing through it would make a file somewhere else.
  return errno == ENOENT && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

ReplacingFile::ReplacingFile(const std::string& path, Sync sync) : sync_(sync) {
  if (!IsReplaceableTarget(path)) return;
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(target, ec)) {
    target = std::filesystem::canonical(target, ec);
    if (ec) return;
  }
  target_ = target.string();
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  for (int n = 0; n < kNameAttempts && fd_ < 0; ++n) {
    const std::filesystem::path candidate =
        folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(n));
    // 0666 less the umask, as a newly created file gets; O_EXCL never opens what is there.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate.string();
    } else if (errno != EEXIST) {
      return;
    }
  }
  // The new file keeps the permissions of the one it replaces.
  if (fd_ >= 0 && replacing) ::fchmod(fd_, old.st_mode & 07777);
}

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  const long long from = written_;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;  // a full disk, a size limit (EFBIG with SIGXFSZ ignored), an I/O error
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written_ += n;
  }
  // A file that goes to the disk starts on its way there piece by piece, so
  // that the flush at Commit waits only for the last of it. Only a start:
  // a write that fails on the way fails that flush, which Commit reports.
  if (sync_ == Sync::ToDisk && written_ > from) ::sync_file_range(fd_, from, written_ - from, SYNC_FILE_RANGE_WRITE);
  return true;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0 || failed_) {
    Discard();
    return false;
  }
  const bool synced = sync_ == Sync::None || ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporary_.clear();
  if (sync_ == Sync::ToDisk) {
    const std::filesystem::path target = target_;
    SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".");
  }
  return true;
}

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, Sync sync) {
  ReplacingFile file(path, sync);
  return file.Write(bytes) && file.Commit();
}

}  // namespace tess::text
