#pragma once
// The commands of a script file: a command a line, blank lines and lines starting with # skipped.

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

// A command to run, and where it came from.
struct CommandLine {
  std::string text;
  std::size_t scriptLine = 0;  // its line in the script, from 1; 0 for one from the command line
};

// Throws UsageError, naming the system's reason, when the file cannot be read.
std::vector<CommandLine> scriptLines(const std::string& path);

}  // namespace cli
