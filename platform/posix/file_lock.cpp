#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace platform {

std::unique_ptr<FileUpdateLock> FileUpdateLock::acquire(const std::string& path,
                                                        std::string& error) {
  const std::string lockFile = besideFile(realFilePath(path), ".lock");
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Someone else's lock file still locks for us: flock needs no write access.
  if (fd < 0 && errno == EACCES) {
    fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // None there, and none may be made: the folder is what refuses.
    if (fd < 0 && errno == ENOENT) {
      const std::string folder = std::filesystem::path(lockFile).parent_path().string();
      error = "cannot create the lock file " + lockFile + ": permission denied on the folder " +
              (folder.empty() ? std::string(".") : folder);
      return nullptr;
    }
  }
  if (fd < 0) {
    error = "cannot open the lock file " + lockFile + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<FileUpdateLock> lock(new FileUpdateLock(fd));
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      error = "cannot lock " + lockFile + ": " + std::strerror(errno);
      return nullptr;
    }
  }
  return lock;
}

FileUpdateLock::~FileUpdateLock() { ::close(static_cast<int>(handle_)); }

}  // namespace platform
