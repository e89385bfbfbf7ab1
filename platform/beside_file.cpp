// Names beside a host's files (temporary copies, locks), made with the C++ runtime's paths.

#include <filesystem>

#include "platform/files.h"

namespace platform {

std::string besideFile(const std::string& path, std::string_view suffix) {
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  const std::u8string name =
      u8"." + file.filename().u8string() + std::u8string(suffix.begin(), suffix.end());
  const std::u8string beside = (file.parent_path() / name).u8string();
  return std::string(beside.begin(), beside.end());
}

}  // namespace platform
