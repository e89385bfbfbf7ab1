// Files the driver writes, through the system: CreateFileW creates or replaces the file, opened
// without sharing so nobody else uses it meanwhile; each block is one WriteFile.

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_events.h"
#include "platform/files.h"
#include "platform/win32/system_error.h"
#include "platform/win32/write_all.h"

namespace platform {
namespace {

HANDLE systemHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

bool writeAll(HANDLE handle, const std::uint8_t* data, std::size_t size) {
  do {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written != chunk) return false;
    data += chunk;
    size -= chunk;
  } while (size > 0);
  return true;
}

File File::createOrReplace(std::u16string_view path) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) {
    notifyFileEvent(FileOp::Create, path, 0, false,
                    path.empty() ? "the path is empty" : "the path holds a zero character");
    return {};
  }
  const std::u16string terminated(path);
  const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(terminated.c_str()),
                                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool ok = handle != INVALID_HANDLE_VALUE;
  notifyFileEvent(FileOp::Create, path, 0, ok, ok ? "" : lastErrorText());
  return ok ? File(reinterpret_cast<std::intptr_t>(handle), path) : File();
}

bool File::write(const std::uint8_t* data, std::size_t size) {
  const bool ok = isOpen() && writeAll(systemHandle(handle_), data, size);
  notifyFileEvent(FileOp::Write, path_, size, ok,
                  ok         ? ""
                  : isOpen() ? lastErrorText()
                             : "the file is not open");
  return ok;
}

bool File::close() {
  if (!isOpen()) return false;
  const bool ok = CloseHandle(systemHandle(std::exchange(handle_, closed))) != 0;
  notifyFileEvent(FileOp::Close, path_, 0, ok, ok ? "" : lastErrorText());
  return ok;
}

}  // namespace platform
