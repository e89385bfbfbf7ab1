#include "cli/output_paths.h"

#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "cli/file_reason.h"
#include "cli/project.h"
#include "cli/utf8_path.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// Whether a file can be made in `folder`: a probe file, removed at once, is the one test that
// every system answers alike (permissions, read-only mounts, access lists).
// Empty when a file can be made in `folder`, else the system's reason.
std::string cannotWriteIn(const fs::path& folder) {
  std::random_device random;
  const fs::path probe =
      folder / (".pq207-host-" + std::to_string(random()) + std::to_string(random()));
  std::string reason;
  {
    std::ofstream out(probe, std::ios::binary);
    if (!out) reason = writeFailure();
  }
  std::error_code ignored;
  fs::remove(probe, ignored);
  return reason;
}

// `named` is the path as typed, `path` the whole path it stands for.
void checkOutput(const std::string& named, const fs::path& path) {
  const fs::path folder = path.parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw UsageError(named + ": no folder " + utf8Text(folder));
  if (fs::is_directory(path, error)) throw UsageError(named + " is a folder");
  if (const std::string reason = cannotWriteIn(folder); !reason.empty())
    throw UsageError(named + ": cannot write in " + utf8Text(folder) + ": " + reason);
}

}  // namespace

void checkOutputPath(const std::string& option, const std::string& path) {
  checkOutput(option + " " + path, fs::absolute(pathFromUtf8(path)));
}

void checkOutputPaths(const RunOptions& options, const fs::path& projectFile,
                      const fs::path& scriptFile) {
  struct Output {
    std::string option;
    std::string path;
  };
  const Output outputs[] = {{"--trace", options.tracePath}, {"--paper", options.paperPath}};
  // What the run reads must survive it.
  const std::pair<const char*, fs::path> inputs[] = {{"the project file", projectFile},
                                                     {"the script", scriptFile}};
  for (const Output& output : outputs) {
    if (output.path.empty()) continue;
    const fs::path path = fs::absolute(pathFromUtf8(output.path));
    checkOutput(output.option + " " + output.path, path);
    for (const auto& [what, input] : inputs) {
      if (!input.empty() && sameFile(path, fs::absolute(input))) {
        throw UsageError(output.option + " " + output.path + " is " + what);
      }
    }
  }
  if (!options.tracePath.empty() && !options.paperPath.empty() &&
      sameFile(fs::absolute(pathFromUtf8(options.tracePath)),
               fs::absolute(pathFromUtf8(options.paperPath)))) {
    throw UsageError("--trace and --paper name the same file " + options.tracePath);
  }
}

}  // namespace cli
