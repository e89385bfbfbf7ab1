#pragma once
// A driver library loaded as the panel software loads it, then the sixteen entry points resolved
// by name. The text type of the library's CString arguments is the template argument.

#include <memory>
#include <stdexcept>
#include <string>

#include "driver/svr_exports.h"
#include "platform/shared_library.h"

namespace host {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class Ch>
class DriverLibrary {
 public:
  // Throws HostError when the library cannot be loaded or lacks an entry point.
  explicit DriverLibrary(const std::string& path);
  const SvrEntryPoints<Ch>& svr() const { return svr_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<platform::SharedLibrary> library_;
  SvrEntryPoints<Ch> svr_;
};

extern template class DriverLibrary<char>;
extern template class DriverLibrary<char16_t>;

}  // namespace host
