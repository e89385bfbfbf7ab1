// docs/project.md documents exactly the keys the project reader accepts.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "cli/project_keys.h"

namespace pq207test {
namespace {

// The first cells of the rows of the "## Keys" table, without their backticks.
std::set<std::string> documentedKeys() {
  std::ifstream doc(PQ207_DOCS "/project.md");
  std::set<std::string> keys;
  bool inKeys = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
    if (!inKeys || line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    if (end != std::string::npos) keys.insert(line.substr(3, end - 3));
  }
  return keys;
}

TEST(ProjectKeys, TheDocumentationListsEveryKeyTheReaderAccepts) {
  std::set<std::string> accepted;
  for (const cli::ProjectKeyGroup& group : cli::projectKeyGroups) {
    for (std::string_view key : group.keys) {
      accepted.insert(group.object.empty() ? std::string(key)
                                           : std::string(group.object) + "." + std::string(key));
    }
  }
  EXPECT_EQ(documentedKeys(), accepted);
}

}  // namespace
}  // namespace pq207test
