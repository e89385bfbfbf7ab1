#include <windows.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/symbolic_link.h"

namespace pq207test {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// Wine's own export: the Unix path of a Windows one, in memory of the process heap.
using UnixFileName = char*(CDECL*)(const WCHAR*);

std::optional<std::string> unixPath(const std::filesystem::path& path) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto convert = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
      kernel ? GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr));
  if (!convert) return std::nullopt;
  char* name = convert(std::filesystem::absolute(path).wstring().c_str());
  if (!name) return std::nullopt;
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::wstring wide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring text(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), static_cast<int>(text.size()));
  return text;
}

// Runs a shell command on Wine's Unix side and gives its exit status, -1 when it did not run.
// Wine gives no handle to wait on or read the status from, so the command leaves its status in
// `status`, a file the caller names. The paths in it are quoted with ' and must hold none.
int runUnixShell(const std::string& command, const std::filesystem::path& status) {
  const auto statusPath = unixPath(status);
  if (!statusPath) return -1;
  std::wstring line = wide("/bin/sh -c \"" + command + "; echo $? > '" + *statusPath + "'\"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  const OwnedHandle owner(process.hProcess), thread(process.hThread);
  // A hang guard, not a measure of speed.
  using namespace std::chrono_literals;
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  int code = -1;
  while (!(std::ifstream(status) >> code) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(10ms);
  }
  DeleteFileW(status.wstring().c_str());
  return code;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

SymbolicLink::SymbolicLink(const std::filesystem::path& target, std::filesystem::path path)
    : path_(std::move(path)) {
  const auto link = unixPath(path_);
  const auto to = target.is_absolute() ? unixPath(target) : target.generic_string();
  if (!link || !to) {
    error_ = "symbolic links are made through Wine's Unix side, and this is not Wine";
  } else if (runUnixShell("ln -s " + quoted(*to) + " " + quoted(*link),
                          path_.string() + ".status") != 0) {
    error_ = "ln -s made no link " + *link;
  }
}

SymbolicLink::~SymbolicLink() {
  if (made()) runUnixShell("rm -f " + quoted(*unixPath(path_)), path_.string() + ".status");
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto identity = [](const std::filesystem::path& path, BY_HANDLE_FILE_INFORMATION& info) {
    const OwnedHandle file(CreateFileW(path.wstring().c_str(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    return file.get() != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file.get(), &info);
  };
  BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
  return identity(a, infoA) && identity(b, infoB) &&
         infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
}

}  // namespace pq207test
