#include "host/driver_library.h"

#include <cstring>

namespace host {
namespace {

std::unique_ptr<platform::SharedLibrary> loadDriver(const std::string& path) {
  std::string error;
  auto library = platform::SharedLibrary::load(path, error);
  if (!library) throw HostError("cannot load driver " + path + ": " + error);
  return library;
}

template <class Fn>
void resolve(const platform::SharedLibrary& library, const std::string& path, std::string_view name,
             Fn& fn) {
  void* address = library.symbol(std::string(name));
  if (!address) {
    throw HostError("driver " + path + " lacks the entry point " + std::string(name));
  }
  // Function pointers from the symbol table: the one sanctioned object-to-function cast.
  static_assert(sizeof(fn) == sizeof(address));
  std::memcpy(&fn, &address, sizeof fn);
}

}  // namespace

template <class Ch>
DriverLibrary<Ch>::DriverLibrary(const std::string& path)
    : path_(path), library_(loadDriver(path)) {
  auto& e = svr_;
  const auto name = [](std::size_t index) { return svrExportName<Ch>(index); };
  const platform::SharedLibrary& l = *library_;
  resolve(l, path_, name(0), e.getDevInfo);
  resolve(l, path_, name(1), e.doHelp);
  resolve(l, path_, name(2), e.setSetIDispatch);
  resolve(l, path_, name(3), e.setRunIDispatch);
  resolve(l, path_, name(4), e.initDevSet);
  resolve(l, path_, name(5), e.getProperty);
  resolve(l, path_, name(6), e.enumPropertyValue);
  resolve(l, path_, name(7), e.setProperty);
  resolve(l, path_, name(8), e.editProperties);
  resolve(l, path_, name(9), e.editProperty);
  resolve(l, path_, name(10), e.editCustomProperty);
  resolve(l, path_, name(11), e.getChannel);
  resolve(l, path_, name(12), e.initDevRun);
  resolve(l, path_, name(13), e.collectDevData);
  resolve(l, path_, name(14), e.devIOCtrl);
  resolve(l, path_, name(15), e.exitDevRun);
}

template class DriverLibrary<char>;
template class DriverLibrary<char16_t>;

}  // namespace host
