// Files a host writes whole, through the system: written beside the file a link leads to,
// flushed, then renamed over it (a project keeps its attributes); and stdio files named by
// UTF-8 paths.

#include <windows.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/replacement_file.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/write_all.h"

namespace platform {

bool openRefusedForAMoment() {
  const DWORD code = GetLastError();
  return code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED;
}

StdioFile openStdioFile(const std::string& path, const char* mode) {
  return StdioFile(_wfopen(utf8ToWide(path).c_str(), utf8ToWide(mode).c_str()));
}

namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { close(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool close() { return !isOpen() || CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE handle_;
};

// Opened only to ask what it is: through links, unless `flags` says otherwise.
OwnedHandle openToAsk(const std::wstring& path, DWORD access = 0, DWORD flags = 0) {
  return OwnedHandle(CreateFileW(path.c_str(), access,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, flags, nullptr));
}

// The path of the file a handle has open, in the usual form: the system answers with its
// long-path prefix, \\?\C:\a or \\?\UNC\server\share\a.
std::optional<std::wstring> finalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::nullopt;
    const bool fits = length < path.size();
    path.resize(length);  // too small: the length asked for, with the terminator
    if (fits) break;
  }
  constexpr std::wstring_view unc = L"\\\\?\\UNC\\", local = L"\\\\?\\";
  if (path.starts_with(unc)) return L"\\\\" + path.substr(unc.size());
  if (path.starts_with(local)) return path.substr(local.size());
  return path;
}

bool samePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// What a replacement must keep: only attributes a new file can be given. Read-only is not among
// them, as such a file is refused.
constexpr DWORD keptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct Target {
  std::wstring real;  // after links, in the system's own spelling
  bool exists = false;
  DWORD attributes = 0;
  DWORD links = 0;
};

// A file not there yet is named in its folder's own spelling, as an existing one is, so that
// the names beside it can be told from what a link there leads to.
Target inspect(const std::string& path) {
  Target target{utf8ToWide(path)};
  const OwnedHandle file = openToAsk(target.real);
  BY_HANDLE_FILE_INFORMATION info{};
  if (file.isOpen() && GetFileInformationByHandle(file.get(), &info)) {
    target.exists = true;
    target.attributes = info.dwFileAttributes;
    target.links = info.nNumberOfLinks;
    if (auto real = finalPath(file.get())) target.real = std::move(*real);
    return target;
  }
  const std::filesystem::path given(target.real);
  const std::filesystem::path parent = given.has_parent_path() ? given.parent_path() : L".";
  const OwnedHandle folder = openToAsk(parent.wstring(), 0, FILE_FLAG_BACKUP_SEMANTICS);
  if (auto real = folder.isOpen() ? finalPath(folder.get()) : std::nullopt) {
    target.real = (std::filesystem::path(*real) / given.filename()).wstring();
  }
  return target;
}

// A file left at the temporary name by an interrupted replacement is removed, so that the new
// one is made afresh and never held up by a hidden leftover. A link there is never written
// through: where the system opens the link itself (Windows) the link is what goes; where it
// follows it (Wine, whose DeleteFileW would remove the file it names), it is refused.
bool clearTemporary(const std::wstring& temp, std::string& error) {
  const OwnedHandle stale = openToAsk(temp, DELETE, FILE_FLAG_OPEN_REPARSE_POINT);
  if (!stale.isOpen()) return true;  // none; what else keeps the name, creating it says
  const auto opened = finalPath(stale.get());
  if (!opened || !samePath(*opened, temp)) {
    error = wideToUtf8(temp) + " leads to another file: not replaced";
    return false;
  }
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(stale.get(), FileDispositionInfo, &remove, sizeof remove);
  return true;
}

// One rename puts the new file in place, the old one replaced in the same step: a reader (or a
// save waiting for the lock) finds the old file or the new one, never none. ReplaceFileW would
// carry the ACL over too, but moves the old file away first, which leaves the name empty
// meanwhile. Windows refuses to rename over a file that anyone has open, even for a moment (a
// reader, or a save that looks where its lock goes), so a refusal is tried again for a while
// before it counts.
bool putInPlace(const std::wstring& real, const std::wstring& temp, std::string& reason) {
  constexpr int attempts = 100;
  constexpr DWORD pauseMs = 20;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(temp.c_str(), real.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD code = GetLastError();
    const bool held = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
    if (!held || attempt == attempts) {
      reason = lastErrorText();
      return false;
    }
    Sleep(pauseMs);
  }
}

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
                                                         std::string& reason) {
  // The folder in the system's own spelling, so the name there can be told from a link's.
  std::string real = wideToUtf8(inspect(path).real);
  std::string temporary = besideFile(real, ".tmp");
  std::wstring wide = utf8ToWide(temporary);
  std::string unsure;
  if (!clearTemporary(wide, unsure)) {
    // What is there cannot be told from a file a link there leads to (under Wine): it stays
    // untouched, and the new file takes a name of this process's own.
    temporary = besideFile(real, "." + std::to_string(GetCurrentProcessId()) + ".tmp");
    wide = utf8ToWide(temporary);
    if (!clearTemporary(wide, reason)) return nullptr;
  }
  // Without sharing, and only where no file is: nothing planted since is opened instead.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = lastErrorText();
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

std::string realFilePath(const std::string& path) {
  const Target target = inspect(path);
  return target.exists ? wideToUtf8(target.real) : path;
}

bool replaceFileAtomically(const std::string& path, std::string_view content, std::string& error) {
  const Target target = inspect(path);
  if (target.links > 1) {
    error = path + " has other hard links, which a new file would part from it: not replaced";
    return false;
  }
  if (target.attributes & FILE_ATTRIBUTE_READONLY) {
    error = path + " is read-only: not replaced";
    return false;
  }
  std::string reason;
  const auto file = ReplacementFile::create(path, reason);
  if (!file) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  FILE_BASIC_INFO basic{};  // times of zero: left as they are
  basic.FileAttributes = target.attributes & keptAttributes;
  if (basic.FileAttributes != 0 &&
      !SetFileInformationByHandle(reinterpret_cast<HANDLE>(file->handle()), FileBasicInfo, &basic,
                                  sizeof basic)) {
    error = "cannot give the new " + path + " the old one's attributes: " + lastErrorText();
    return false;
  }
  if (file->write(content.data(), content.size()) && file->commit()) return true;
  error = "cannot replace " + path + ": " + file->reason();
  return false;
}

}  // namespace platform
