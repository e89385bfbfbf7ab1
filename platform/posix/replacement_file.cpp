#include "platform/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/files.h"
#include "platform/posix/descriptor_io.h"

namespace platform {
namespace {

// The temporary files in the making, for a signal handler to remove: fixed storage, and a flag
// the handler reads that is set only once the path is whole, so that it touches nothing a signal
// may have interrupted (no lock: an atomic may be one on some processors).
struct Slot {
  volatile std::sig_atomic_t live = 0;
  bool claimed = false;  // under slotsLock
  char path[PATH_MAX];
};
constexpr int slotCount = 16;
Slot slots[slotCount];
std::mutex slotsLock;

void removeTemporaryFiles(int signal) {
  for (Slot& slot : slots) {
    if (slot.live != 0) ::unlink(slot.path);
  }
  // Then the end the signal would have brought: with the default action, raised again, and
  // delivered once this handler returns.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Only where a signal would end the process anyway: a program's own handler stays.
void removeOnStopSignals() {
  for (const int signal : {SIGINT, SIGTERM}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaryFiles;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// Before the file is made, so that no moment passes with the file there and unlisted. -1 when
// the table is full or the path too long: the file is then made all the same.
int listTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const std::lock_guard hold(slotsLock);
  for (int i = 0; i < slotCount; ++i) {
    if (slots[i].claimed) continue;
    slots[i].claimed = true;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slots[i].live = 1;
    return i;
  }
  return -1;
}

void unlist(int slot) {
  if (slot < 0) return;
  slots[slot].live = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::lock_guard hold(slotsLock);
  slots[slot].claimed = false;
}

std::string reasonOf(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::create(const std::string& path,
                                                         std::string& reason) {
  std::string real = realFilePath(path);
  struct stat info {};
  if (::stat(real.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      reason = "it is a folder";
      return nullptr;
    }
    // A device or a pipe takes the bytes as they come: there is no file to replace, and none
    // may be put in its place.
    const int fd = ::open(real.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      reason = reasonOf(errno);
      return nullptr;
    }
    return std::unique_ptr<ReplacementFile>(new ReplacementFile(std::move(real), {}, fd, -1));
  }
  std::string temporary = besideFile(real, ".tmp");
  // Whatever is there goes, the name itself and never what a link names; then the new file
  // is made where nothing can have been planted since without this open failing.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    reason = "the stale " + temporary + " stays: " + reasonOf(errno);
    return nullptr;
  }
  removeOnStopSignals();
  const int slot = listTemporary(temporary);
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = reasonOf(errno);
    unlist(slot);
    return nullptr;
  }
  return std::unique_ptr<ReplacementFile>(
      new ReplacementFile(std::move(real), std::move(temporary), fd, slot));
}

ReplacementFile::~ReplacementFile() {
  if (!done_) discard();
}

void ReplacementFile::discard() {
  done_ = true;
  if (handle_ >= 0) ::close(static_cast<int>(std::exchange(handle_, -1)));
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  unlist(slot_);
}

bool ReplacementFile::write(const void* data, std::size_t size) {
  if (done_) {
    reason_ = "the file is finished";
    return false;
  }
  if (writeAll(static_cast<int>(handle_), static_cast<const std::uint8_t*>(data), size))
    return true;
  reason_ = reasonOf(errno);
  return false;
}

bool ReplacementFile::commit() {
  if (done_) {
    reason_ = "the file is finished";
    return false;
  }
  const int fd = static_cast<int>(std::exchange(handle_, -1));
  if (temporary_.empty()) {  // a device or a pipe
    done_ = true;
    if (::close(fd) == 0) return true;
    reason_ = reasonOf(errno);
    return false;
  }
  int failure = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temporary_.c_str(), real_.c_str()) != 0) failure = errno;
  if (failure != 0) {
    reason_ = reasonOf(failure);
    discard();
    return false;
  }
  done_ = true;
  replaced_ = true;
  unlist(slot_);
  // The rename itself lasts only once the folder is on the disk.
  const std::string folder = std::filesystem::path(real_).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  if (!synced) reason_ = "its folder did not reach the disk";
  return synced;
}

}  // namespace platform
