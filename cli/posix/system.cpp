#include "cli/system.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace cli {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

StandardStreams::StandardStreams() : showProgress_(isatty(STDERR_FILENO) != 0) {}

StandardStreams::~StandardStreams() = default;

std::string programFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string_view serialPortKey() { return "tty"; }

}  // namespace cli
