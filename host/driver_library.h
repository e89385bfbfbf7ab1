#pragma once
// A driver library loaded as the panel software loads it: dlopen, then the sixteen entry points
// resolved by name. The text type of the library's CString arguments is the template argument.

#include <memory>
#include <stdexcept>
#include <string>

#include "driver/svr_exports.h"

namespace host {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Owns the dlopen handle.
class LibraryHandle {
 public:
  explicit LibraryHandle(const std::string& path);  // throws HostError with dlerror's reason
  ~LibraryHandle();
  LibraryHandle(const LibraryHandle&) = delete;
  LibraryHandle& operator=(const LibraryHandle&) = delete;
  void* symbol(const char* name) const;  // null when the library lacks it
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  void* handle_;
};

template <class Ch>
class DriverLibrary {
 public:
  // Throws HostError when the library cannot be loaded or lacks an entry point.
  explicit DriverLibrary(const std::string& path);
  const SvrEntryPoints<Ch>& svr() const { return svr_; }
  const std::string& path() const { return handle_.path(); }

 private:
  LibraryHandle handle_;
  SvrEntryPoints<Ch> svr_;
};

extern template class DriverLibrary<char>;
extern template class DriverLibrary<char16_t>;

// The folder the host's own libraries live in (where the bundled drivers are installed).
std::string hostLibraryFolder();

}  // namespace host
