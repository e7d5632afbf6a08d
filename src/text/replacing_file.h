// A file written beside its final name and put in its place only when it is
// complete: whatever happens part way (a full disk, a size limit, a kill), the
// name holds the old file or the new one, never a truncated one, never neither.
#pragma once

#include <string>
#include <string_view>

namespace tess::text {

// Whether path may take a written file: a regular file, a link to one, or a
// name where nothing stands yet. A FIFO, a device, a socket or a folder may
// not: opening one could block, and replacing one would destroy it.
bool IsReplaceableTarget(const std::string& path);

// How far Commit flushes before the rename.
enum class Sync {
  ToDisk,  // a file the person keeps: on the disk before it takes the name
  None,    // a temporary of one command: the system's cache is enough
};

class ReplacingFile {
 public:
  // Makes the temporary file in the folder of path (of the file a link names).
  // IsOpen is false when path is no replaceable target or no temporary can be made.
  explicit ReplacingFile(const std::string& path, Sync sync = Sync::ToDisk);
  ~ReplacingFile();  // not committed: the temporary is removed, the old file stands
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; false (and every later call false) once a write failed.
  bool Write(std::string_view bytes);
  // Flushes the temporary to the disk and renames it over path. False when
  // anything failed: the temporary is gone and path is as it was.
  bool Commit();

 private:
  void Discard();

  std::string target_;     // the name to replace, links resolved
  std::string temporary_;  // the file being written
  Sync sync_;
  int fd_ = -1;
  long long written_ = 0;  // bytes written so far
  bool failed_ = false;
};

// Writes bytes to path through a ReplacingFile; false when path is as it was.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes, Sync sync = Sync::ToDisk);

}  // namespace tess::text
