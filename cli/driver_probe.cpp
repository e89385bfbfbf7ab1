#include "cli/driver_probe.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "cli/system.h"
#include "cli/utf8_path.h"
#include "driver/svr_exports.h"
#include "host/driver_library.h"
#include "platform/shared_library.h"

namespace cli {
namespace {

std::unique_ptr<platform::SharedLibrary> load(const std::string& path) {
  std::error_code unreadable;
  if (std::filesystem::is_directory(pathFromUtf8(path), unreadable))
    throw UsageError("no driver library " + path + ": it is a folder");
  if (!std::filesystem::is_regular_file(pathFromUtf8(path), unreadable)) {
    throw UsageError("no driver library " + path +
                     ": a driver is \"pq207\", \"pq207e\" or the path of a driver library");
  }
  std::string error;
  auto library = platform::SharedLibrary::load(path, error);
  if (!library) throw host::HostError("cannot load driver " + path + ": " + error);
  return library;
}

}  // namespace

bool driverUsesUtf16(const Project& project) {
  if (project.driver == "pq207") return false;
  if (project.driver == "pq207e") return true;
  // Only this entry point: the builds export some others under different names on Windows.
  const std::string path = utf8Text(driverPath(project));
  const auto library = load(path);
  const std::string name(svrExportName<char>(SvrEntry::getDevInfo));
  void* address = library->symbol(name);
  if (!address) throw host::HostError("driver " + path + " lacks the entry point " + name);
  decltype(SvrEntryPoints<char>::getDevInfo) getDevInfo = nullptr;
  static_assert(sizeof getDevInfo == sizeof address);
  std::memcpy(&getDevInfo, &address, sizeof getDevInfo);
  platform::CStringT<char> category, file;
  std::int32_t flag1 = 0, flag2 = 0;
  return getDevInfo(&category, &flag1, &flag2, 0, &file) == 0;
}

bool driverSharesPlatform(const Project& project) {
  return load(utf8Text(driverPath(project)))->sharesPlatform();
}

void requireReachable(const Project& project, const RunOptions& options) {
  if (driverSharesPlatform(project)) return;
  const auto refuse = [&](const std::string& what, const std::string& instead) {
    throw UsageError(utf8Text(pathFromUtf8(project.driver).filename()) +
                     " has a platform of its own, which " + what + ": " + instead +
                     ", or use the driver \"pq207\" or \"pq207e\"");
  };
  if (std::holds_alternative<VirtualPortSettings>(project.port)) {
    refuse("the host's virtual port cannot reach",
           "give the project a \"" + std::string(serialPortKey()) + "\" port");
  }
  if (std::holds_alternative<ImageScreen>(project.screen)) {
    refuse("the host's image screen cannot reach", "use the \"gdi\" screen");
  }
  if (std::holds_alternative<X11Screen>(project.screen)) {
    refuse("the host's X11 screen cannot reach", "use the \"gdi\" screen");
  }
  if (!options.tracePath.empty()) refuse("the host's trace cannot see", "run it without --trace");
}

}  // namespace cli
