// Which font files the host's virtual printer tries, and in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/font_choice.h"
#include "printer/virtual_printer.h"

namespace pq207test {
namespace {

TEST(FontChoice, NamedFontWinsThenTheEnvironmentThenTheTreesOwnCopyAndTheSystems) {
#ifdef _WIN32
  const std::string program = "C:\\PQ207";
  const std::string ownCopy = "C:\\PQ207\\unifont.hex";
#else
  const std::string program = "/opt/pq207/bin";
  const std::string ownCopy = "/opt/pq207/share/pq207/unifont.hex";
#endif
  struct Case {
    std::string chosen, environment, program;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"mine.hex", "theirs.hex", program, {"mine.hex"}},
      {"", "theirs.hex", program, {"theirs.hex"}},
      {"", "", program, {ownCopy, printer::defaultFontPath}},
      // A system that does not tell where the program is: the system's font alone.
      {"", "", "", {printer::defaultFontPath}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cli::fontSearchPaths(c.chosen, c.environment, c.program), c.paths)
        << "--font '" << c.chosen << "', PQ207_FONT '" << c.environment << "'";
  }
}

}  // namespace
}  // namespace pq207test
