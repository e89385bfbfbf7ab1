// Replacing a file behind a symbolic link, with other hard links, or with a link planted at its
// temporary name. What else of the old file is kept is each system's own:
// posix/file_owner_test.cpp, win32/file_attribute_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

// The link stays a link; the file it names takes the change, and the update lock and the
// temporary file live beside that file.
TEST(ReplaceFileAtomically, WritesThroughASymbolicLinkInTheTargetsFolder) {
  TempFolder folder;
  fs::create_directory(folder.path() / "real");
  const fs::path target = folder.path() / "real" / "p.json";
  const fs::path link = folder.path() / "link.json";
  std::ofstream(target) << "old";
  const SymbolicLink linked(fs::path("real") / "p.json", link);
  ASSERT_TRUE(linked.made()) << linked.error();
  EXPECT_EQ(fs::path(platform::realFilePath(link.string())), fs::absolute(target));
  std::string error;
  {
    const auto lock = platform::FileUpdateLock::acquire(link.string(), error);
    ASSERT_TRUE(lock) << error;
    ASSERT_TRUE(platform::replaceFileAtomically(link.string(), "new", error)) << error;
  }
  EXPECT_TRUE(sameFile(link, target)) << "the link is still a link";
  EXPECT_EQ(readBytes(target), "new");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path() / "real"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".p.json.lock", "p.json"}));
  EXPECT_FALSE(fs::exists(folder.path() / ".link.json.lock"));
}

TEST(ReplaceFileAtomically, RefusesAFileWithOtherHardLinks) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  std::ofstream(file) << "shared";
  fs::create_hard_link(file, folder.path() / "other.json");
  std::string error;
  EXPECT_FALSE(platform::replaceFileAtomically(file.string(), "new", error));
  EXPECT_NE(error.find("hard links"), std::string::npos) << error;
  EXPECT_EQ(readBytes(file), "shared");
  EXPECT_EQ(readBytes(folder.path() / "other.json"), "shared");
  EXPECT_FALSE(fs::exists(folder.path() / ".p.json.tmp"));
}

// A link found at the temporary name is never written through: the file it names keeps its
// content, whether the replacement is then refused (POSIX systems open the name without
// following it) or goes ahead in a file of its own (Windows removes the name first).
TEST(ReplaceFileAtomically, NeverWritesThroughALinkAtTheTemporaryName) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  std::ofstream(file) << "old";
  std::ofstream(folder.path() / "victim") << "untouched";
  const SymbolicLink planted("victim", folder.path() / ".p.json.tmp");
  ASSERT_TRUE(planted.made()) << planted.error();
  std::string error;
  const bool replaced = platform::replaceFileAtomically(file.string(), "new", error);
  EXPECT_EQ(readBytes(folder.path() / "victim"), "untouched");
  EXPECT_EQ(readBytes(file), replaced ? "new" : "old") << error;
}

}  // namespace
}  // namespace pq207test
