#include "platform/shared_library.h"

#include <windows.h>

#include <string>

#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HMODULE module(void* handle) { return static_cast<HMODULE>(handle); }

// The module this code is in: the platform library, or a driver's own copy of it.
HMODULE platformModule() {
  HMODULE self = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&platformModule), &self);
  return self;
}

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

bool SharedLibrary::sharesPlatform() const {
  const HMODULE platform = platformModule();
  if (!platform) return false;
  if (platform == module(handle_)) return true;  // the platform library itself
  // The loaded image's import directory names every library it was linked with; the loader
  // bound each name to the module of that name already in the process.
  const auto* base = reinterpret_cast<const BYTE*>(handle_);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.Size == 0) return false;
  for (auto* entry =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    if (GetModuleHandleA(reinterpret_cast<const char*>(base + entry->Name)) == platform)
      return true;
  }
  return false;
}

std::string platformLibraryFolder() {
  const HMODULE self = platformModule();
  if (!self) return ".";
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
