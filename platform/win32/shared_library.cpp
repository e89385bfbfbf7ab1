#include "platform/shared_library.h"

#include <windows.h>

#include <string>

#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HMODULE module(void* handle) { return static_cast<HMODULE>(handle); }

}  // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::load(const std::string& path, std::string& error) {
  const HMODULE handle = LoadLibraryW(utf8ToWide(path).c_str());
  if (!handle) {
    error = lastErrorText();
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

bool SharedLibrary::isLoaded(const std::string& path) {
  return GetModuleHandleW(utf8ToWide(path).c_str()) != nullptr;
}

SharedLibrary::~SharedLibrary() { FreeLibrary(module(handle_)); }

void* SharedLibrary::symbol(const std::string& name) const {
  // GetProcAddress gives a FARPROC; the caller casts it to the entry point's type.
  return reinterpret_cast<void*>(GetProcAddress(module(handle_), name.c_str()));
}

std::string platformLibraryFolder() {
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&platformLibraryFolder), &self)) {
    return ".";
  }
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? "." : wideToUtf8(path.substr(0, slash));
}

}  // namespace platform
