#include "cli/file_state.h"

#include <system_error>

#include "cli/utf8_path.h"

namespace cli {

FileState fileState(const std::string& name) {
  FileState state{name};
  if (name.empty()) return state;
  std::error_code error;
  const std::filesystem::path file = pathFromUtf8(name);
  if (!std::filesystem::is_regular_file(file, error)) return state;
  state.size = std::filesystem::file_size(file, error);
  state.written = std::filesystem::last_write_time(file, error);
  state.exists = !error;
  return state;
}

}  // namespace cli
