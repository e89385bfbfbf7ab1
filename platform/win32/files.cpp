// Files through the system: CreateFileW creates or replaces the file, opened without sharing so
// nobody else uses it meanwhile; each block is one WriteFile. A host's project is replaced
// whole: written beside the file a link leads to, then renamed over it.

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_events.h"
#include "platform/files.h"
#include "platform/replacement_file.h"
#include "platform/win32/replace_steps.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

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

}  // namespace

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
  const auto file = ReplacementFile::create(path, error);
  if (!file) return false;
  FILE_BASIC_INFO basic{};  // times of zero: left as they are
  basic.FileAttributes = target.attributes & keptAttributes;
  if (basic.FileAttributes != 0 &&
      !SetFileInformationByHandle(systemHandle(file->handle()), FileBasicInfo, &basic,
                                  sizeof basic)) {
    error = "cannot give the new " + path + " the old one's attributes: " + lastErrorText();
    return false;
  }
  if (file->write(content.data(), content.size()) && file->commit()) return true;
  error = "cannot replace " + path + ": " + file->reason();
  return false;
}

}  // namespace platform
