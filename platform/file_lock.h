#pragma once
// Host side: one process at a time reads, changes and writes back a file. The lock is held on a
// companion file beside the real file (".<name>.lock", after symbolic links), because the file
// itself is replaced by a rename while the lock is held and a lock on it would go with the old
// one. Only holders of this lock wait for each other; other writers are not kept out.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class FileUpdateLock {
 public:
  // Waits until the lock for the file at `path` (UTF-8) is ours: ".<name>.lock" beside the
  // real file (platform/files.h), which stays there for the next holder. Null, with a one-line
  // `error`, when the lock file cannot be opened or locked.
  static std::unique_ptr<FileUpdateLock> acquire(const std::string& path, std::string& error);
  ~FileUpdateLock();  // releases it
  FileUpdateLock(const FileUpdateLock&) = delete;
  FileUpdateLock& operator=(const FileUpdateLock&) = delete;

 private:
  explicit FileUpdateLock(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;  // the system's descriptor or HANDLE of the lock file
};

}  // namespace platform
