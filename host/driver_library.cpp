#include "host/driver_library.h"

#include <dlfcn.h>

#include <cstring>

namespace host {

LibraryHandle::LibraryHandle(const std::string& path)
    : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) {
    const char* reason = dlerror();
    throw HostError("cannot load driver " + path + ": " + (reason ? reason : "unknown error"));
  }
}

LibraryHandle::~LibraryHandle() { dlclose(handle_); }

void* LibraryHandle::symbol(const char* name) const {
  dlerror();
  return dlsym(handle_, name);
}

namespace {

template <class Fn>
void resolve(const LibraryHandle& library, std::string_view name, Fn& fn) {
  void* address = library.symbol(std::string(name).c_str());
  if (!address) {
    throw HostError("driver " + library.path() + " lacks the entry point " + std::string(name));
  }
  // Function pointers from dlsym: the one sanctioned object-to-function cast.
  static_assert(sizeof(fn) == sizeof(address));
  std::memcpy(&fn, &address, sizeof fn);
}

}  // namespace

template <class Ch>
DriverLibrary<Ch>::DriverLibrary(const std::string& path) : handle_(path) {
  auto& e = svr_;
  const auto& n = svrExportNames;
  resolve(handle_, n[0], e.getDevInfo);
  resolve(handle_, n[1], e.doHelp);
  resolve(handle_, n[2], e.setSetIDispatch);
  resolve(handle_, n[3], e.setRunIDispatch);
  resolve(handle_, n[4], e.initDevSet);
  resolve(handle_, n[5], e.getProperty);
  resolve(handle_, n[6], e.enumPropertyValue);
  resolve(handle_, n[7], e.setProperty);
  resolve(handle_, n[8], e.editProperties);
  resolve(handle_, n[9], e.editProperty);
  resolve(handle_, n[10], e.editCustomProperty);
  resolve(handle_, n[11], e.getChannel);
  resolve(handle_, n[12], e.initDevRun);
  resolve(handle_, n[13], e.collectDevData);
  resolve(handle_, n[14], e.devIOCtrl);
  resolve(handle_, n[15], e.exitDevRun);
}

template class DriverLibrary<char>;
template class DriverLibrary<char16_t>;

std::string hostLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&hostLibraryFolder), &info) == 0 || !info.dli_fname)
    return ".";
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace host
