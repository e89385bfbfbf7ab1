#pragma once
// The files a run writes besides the port's bytes, checked before anything runs: a run that
// could not leave its trace or paper would otherwise find out only after printing.

#include <filesystem>
#include <string>

#include "cli/session.h"

namespace cli {

// Throws UsageError when `path`, given with `option`, names a folder or a file that cannot be
// made.
void checkOutputPath(const std::string& option, const std::string& path);

// Throws UsageError when --trace or --paper names a file in a folder that is missing or cannot
// be written, a folder, the project file or the script (`scriptFile`, empty for none), or when
// the two name the same file.
void checkOutputPaths(const RunOptions& options, const std::filesystem::path& projectFile,
                      const std::filesystem::path& scriptFile);

}  // namespace cli
