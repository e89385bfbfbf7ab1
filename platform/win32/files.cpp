// Files through the system: CreateFileW creates or replaces the file, opened without sharing so
// nobody else uses it meanwhile; each block is one WriteFile.

#include <windows.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/file_events.h"
#include "platform/files.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE systemHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One WriteFile per block; a block beyond what one call takes goes in several.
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

}  // namespace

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

StdioFile openStdioFile(const std::string& path, const char* mode) {
  return StdioFile(_wfopen(utf8ToWide(path).c_str(), utf8ToWide(mode).c_str()));
}

// Links are left to the system: a Windows project is not expected behind one.
std::string realFilePath(const std::string& path) { return path; }

bool replaceFileAtomically(const std::string& path, std::string_view content, std::string& error) {
  const std::wstring target = utf8ToWide(path);
  const HANDLE original =
      CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (original != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool linked = GetFileInformationByHandle(original, &info) && info.nNumberOfLinks > 1;
    CloseHandle(original);
    if (linked) {
      error = path + " has other hard links, which a new file would part from it: not replaced";
      return false;
    }
  }
  const std::wstring temp = utf8ToWide(besideFile(path, ".tmp"));
  const HANDLE handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = "cannot write beside " + path + ": " + lastErrorText();
    return false;
  }
  bool written =
      writeAll(handle, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  written = FlushFileBuffers(handle) && written;
  written = CloseHandle(handle) && written;
  if (written && MoveFileExW(temp.c_str(), target.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  error = "cannot replace " + path + ": " + lastErrorText();
  DeleteFileW(temp.c_str());
  return false;
}

}  // namespace platform
