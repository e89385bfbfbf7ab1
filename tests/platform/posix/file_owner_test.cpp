// A replaced file keeps its mode and owner; one of another owner is refused.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

TEST(ReplaceFileAtomically, KeepsModeAndOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another owner";
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  std::ofstream(file) << "old";
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  std::string error;
  ASSERT_TRUE(platform::replaceFileAtomically(file.string(), "new", error)) << error;
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, 4321u);
  EXPECT_EQ(after.st_gid, 4322u);
  EXPECT_EQ(readBytes(file), "new");
}

// Anyone but root would become the owner of the new file: refused, in a folder where the rename
// itself would be allowed.
TEST(ReplaceFileAtomically, RefusesAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  const fs::path file = folder.path() / "p.json";
  std::ofstream(file) << "old";
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    const bool refused = ::setgid(4322) == 0 && ::setuid(4321) == 0 &&
                         !platform::replaceFileAtomically(file.string(), "new", error) &&
                         error.find("another user") != std::string::npos;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readBytes(file), "old");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 0u);
}

}  // namespace
}  // namespace pq207test
