#include "platform/replacement_file.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/win32/replace_steps.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE systemHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The temporary files open now. The console's handler runs on a thread of its own: it marks
// each for deletion, which the system carries out when the process ends and closes them.
constexpr int slotCount = 16;
HANDLE openTemporaries[slotCount];
std::mutex slotsLock;

BOOL WINAPI removeTemporaryFiles(DWORD) {
  const std::lock_guard hold(slotsLock);
  for (HANDLE& handle : openTemporaries) {
    if (!handle) continue;
    FILE_DISPOSITION_INFO remove{TRUE};
    SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
  }
  return FALSE;  // the next handler, at last the system's, ends the process
}

int listTemporary(HANDLE handle) {
  static const bool watched = SetConsoleCtrlHandler(removeTemporaryFiles, TRUE) != 0;
  (void)watched;
  const std::lock_guard hold(slotsLock);
  for (int i = 0; i < slotCount; ++i) {
    if (openTemporaries[i]) continue;
    openTemporaries[i] = handle;
    return i;
  }
  return -1;
}

void unlist(int slot) {
  if (slot < 0) return;
  const std::lock_guard hold(slotsLock);
  openTemporaries[slot] = nullptr;
}

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::create(const std::string& path,
                                                         std::string& error) {
  std::string real = realFilePath(path);
  std::string temporary = besideFile(real, ".tmp");
  std::wstring wide = utf8ToWide(temporary);
  std::string unsure;
  if (!clearTemporary(wide, unsure)) {
    // What is there cannot be told from a file a link there leads to (under Wine): it stays
    // untouched, and the new file takes a name of this process's own.
    temporary = besideFile(real, "." + std::to_string(GetCurrentProcessId()) + ".tmp");
    wide = utf8ToWide(temporary);
    if (!clearTemporary(wide, error)) return nullptr;
  }
  // Without sharing, and only where no file is: nothing planted since is opened instead.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot create " + path + ": " + lastErrorText();
    return nullptr;
  }
  const int slot = listTemporary(file);
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(
      std::move(real), std::move(temporary), reinterpret_cast<std::intptr_t>(file), slot));
}

ReplacementFile::~ReplacementFile() {
  if (!done_) discard();
}

// Deleted through its own handle while it is open; by name once it is closed.
void ReplacementFile::discard() {
  done_ = true;
  unlist(slot_);
  if (handle_ != 0) {
    const HANDLE file = systemHandle(std::exchange(handle_, 0));
    FILE_DISPOSITION_INFO remove{TRUE};
    const bool marked =
        SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove) != 0;
    CloseHandle(file);
    if (marked) return;
  }
  DeleteFileW(utf8ToWide(temporary_).c_str());
}

bool ReplacementFile::write(const void* data, std::size_t size) {
  if (done_) {
    reason_ = "the file is finished";
    return false;
  }
  if (writeAll(systemHandle(handle_), static_cast<const std::uint8_t*>(data), size)) return true;
  reason_ = lastErrorText();
  return false;
}

bool ReplacementFile::commit() {
  if (done_) {
    reason_ = "the file is finished";
    return false;
  }
  if (!FlushFileBuffers(systemHandle(handle_))) {
    reason_ = lastErrorText();
    discard();
    return false;
  }
  unlist(slot_);
  slot_ = -1;
  if (!CloseHandle(systemHandle(std::exchange(handle_, 0)))) {
    reason_ = lastErrorText();
    discard();
    return false;
  }
  if (!putInPlace(utf8ToWide(real_), utf8ToWide(temporary_), reason_)) {
    discard();
    return false;
  }
  done_ = true;
  replaced_ = true;
  return true;
}

}  // namespace platform
