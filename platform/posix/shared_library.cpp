#include "platform/shared_library.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<SharedLibrary> SharedLibrary::load(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = reason ? reason : "unknown error";
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

bool SharedLibrary::isLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::symbol(const std::string& name) const {
  dlerror();
  return dlsym(handle_, name.c_str());
}

bool SharedLibrary::sharesPlatform() const {
  // A lookup through the library and what it loaded finds this very function only when the
  // platform it was linked with is ours.
  const auto ours = reinterpret_cast<void*>(&platformLibraryFolder);
  Dl_info info{};
  if (dladdr(ours, &info) == 0 || !info.dli_sname) return false;
  return symbol(info.dli_sname) == ours;
}

std::string platformLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&platformLibraryFolder), &info) == 0 || !info.dli_fname) {
    return ".";
  }
  const std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace platform
