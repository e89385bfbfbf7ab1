#include "cli/script_lines.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "cli/file_reason.h"
#include "cli/project.h"
#include "cli/utf8_path.h"

namespace cli {

std::vector<CommandLine> scriptLines(const std::string& path) {
  const std::filesystem::path file = pathFromUtf8(path);
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored))
    throw UsageError("cannot read script " + path + ": it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("cannot read script " + path + ": " + readFailure(file));
  std::vector<CommandLine> lines;
  std::size_t number = 0;
  for (std::string line; std::getline(in, line);) {
    // Editors that save UTF-8 with a byte order mark put it before the first command.
    if (++number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    lines.push_back({std::move(line), number});
  }
  if (in.bad()) throw UsageError("cannot read script " + path + ": " + readFailure(file));
  return lines;
}

}  // namespace cli
