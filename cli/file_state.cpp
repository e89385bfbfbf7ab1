#include "cli/file_state.h"

#include <system_error>

#include "cli/utf8_path.h"

namespace cli {

FileState fileState(const std::string& name) {
  FileState state{name};
  if (name.empty()) return state;
  std::error_code error;
  const std::filesystem::path file = pathFromUtf8(name);
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  state.folder = std::filesystem::is_directory(status);
  if (!std::filesystem::is_regular_file(status)) return state;
  state.size = std::filesystem::file_size(file, error);
  state.written = std::filesystem::last_write_time(file, error);
  state.exists = !error;
  return state;
}

}  // namespace cli
