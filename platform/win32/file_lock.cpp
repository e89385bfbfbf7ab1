#include "platform/file_lock.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {

std::unique_ptr<FileUpdateLock> FileUpdateLock::acquire(const std::string& path,
                                                        std::string& error) {
  const std::string lockFile = besideFile(realFilePath(path), ".lock");
  const HANDLE handle = CreateFileW(utf8ToWide(lockFile).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = "cannot open the lock file " + lockFile + ": " + lastErrorText();
    return nullptr;
  }
  std::unique_ptr<FileUpdateLock> lock(new FileUpdateLock(reinterpret_cast<std::intptr_t>(handle)));
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    error = "cannot lock " + lockFile + ": " + lastErrorText();
    return nullptr;
  }
  return lock;
}

// Closing the handle releases its lock.
FileUpdateLock::~FileUpdateLock() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

}  // namespace platform
