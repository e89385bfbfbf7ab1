// Read-change-write of one file by many holders of its update lock, and what a replacement
// leaves in the folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

bool replace(const fs::path& file, const std::string& content) {
  std::string error;
  const bool done = platform::replaceFileAtomically(file.string(), content, error);
  EXPECT_TRUE(done) << error;
  return done;
}

// Each holder opens the lock afresh, as separate processes do: without the lock two of them
// read the same count and one increment is lost.
TEST(FileUpdateLock, IncrementsFromManyHoldersAreAllKept) {
  TempFolder folder;
  const fs::path counter = folder.path() / "counter";
  std::ofstream(counter) << 0;
  constexpr int holders = 4, increments = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < holders; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < increments; ++i) {
        std::string error;
        const auto lock = platform::FileUpdateLock::acquire(counter.string(), error);
        ASSERT_TRUE(lock) << error;
        const int count = std::stoi(readBytes(counter));
        if (!replace(counter, std::to_string(count + 1))) return;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(readBytes(counter), std::to_string(holders * increments));
}

TEST(FileUpdateLock, AStaleTemporaryFileIsReusedAndNoneStays) {
  TempFolder folder;
  const fs::path file = folder.path() / "p.json";
  std::ofstream(file) << "old";
  std::ofstream(folder.path() / ".p.json.tmp") << "left by a replacement that was cut short";
  std::string error;
  const auto lock = platform::FileUpdateLock::acquire(file.string(), error);
  ASSERT_TRUE(lock) << error;
  ASSERT_TRUE(replace(file, "new"));
  EXPECT_EQ(readBytes(file), "new");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".p.json.lock", "p.json"}));
}

}  // namespace
}  // namespace pq207test
