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
  const platform::SharedLibrary& library = *library_;
#define PQ207_RESOLVE(name, member, ...) \
  resolve(library, path_, svrExportName<Ch>(SvrEntry::member), svr_.member);
  PQ207_SVR_ENTRY_POINTS(PQ207_RESOLVE)
#undef PQ207_RESOLVE
}

template class DriverLibrary<char>;
template class DriverLibrary<char16_t>;

}  // namespace host
