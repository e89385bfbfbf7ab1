#pragma once
// Which font the virtual printer draws characters with: the one the user names, or else the copy
// installed with the program, then the system's.

#include <string>
#include <vector>

namespace cli {

// The font files to try, in order (UTF-8 paths). `chosen` (from --font) wins, then the
// PQ207_FONT environment variable; without either, the program's own copy (`programFolder`
// joined with where the installed tree keeps it) and then the system's font.
std::vector<std::string> fontSearchPaths(const std::string& chosen,
                                         const std::string& fromEnvironment,
                                         const std::string& programFolder);

// The same for this process: its --font, its environment and its own folder.
std::vector<std::string> fontSearchPaths(const std::string& chosen);

}  // namespace cli
