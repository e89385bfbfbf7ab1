#pragma once
// Shared libraries loaded at run time, as a host loads its drivers: dlopen on POSIX systems,
// LoadLibraryW on Windows.

#include <memory>
#include <string>

namespace platform {

class SharedLibrary {
 public:
  // Loads `path` (UTF-8) with every symbol resolved now; null, with the system's one-line
  // reason in `error`, when it cannot be loaded.
  static std::unique_ptr<SharedLibrary> load(const std::string& path, std::string& error);
  // Whether `path` is loaded in this process now (without loading it).
  static bool isLoaded(const std::string& path);
  ~SharedLibrary();  // unloads it
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported symbol; null when the library lacks it.
  void* symbol(const std::string& name) const;

  // Whether the library uses this process's platform library rather than a copy of its own:
  // only then do the ports, clock, screen and event observer a host sets up reach it.
  bool sharesPlatform() const;

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// The folder of the library that holds the platform layer (where the host's own libraries and
// the bundled drivers are installed).
std::string platformLibraryFolder();

}  // namespace platform
