#include "cli/font_choice.h"

#include "cli/system.h"
#include "cli/utf8_path.h"
#include "printer/virtual_printer.h"

namespace cli {

std::vector<std::string> fontSearchPaths(const std::string& chosen,
                                         const std::string& fromEnvironment,
                                         const std::string& programFolder) {
  if (!chosen.empty()) return {chosen};
  if (!fromEnvironment.empty()) return {fromEnvironment};
  std::vector<std::string> paths;
  // PQ207_FONT_BESIDE_PROGRAM: the font's place relative to the program's, from the install layout.
  if (!programFolder.empty())
    paths.push_back(utf8Text((pathFromUtf8(programFolder) / pathFromUtf8(PQ207_FONT_BESIDE_PROGRAM))
                                 .lexically_normal()
                                 .make_preferred()));
  paths.push_back(printer::defaultFontPath);
  return paths;
}

std::vector<std::string> fontSearchPaths(const std::string& chosen) {
  return fontSearchPaths(chosen, environmentText("PQ207_FONT"), utf8Text(programFolder()));
}

}  // namespace cli
