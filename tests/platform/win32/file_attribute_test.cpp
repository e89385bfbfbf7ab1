// What a replaced file was on Windows: its hidden and system attributes stay. A read-only file is
// refused, and so is a replacement the system will not make; the old file is then as it was, and
// nothing of the attempt is left beside it.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

constexpr DWORD shownAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

DWORD attributesOf(const fs::path& file) {
  return GetFileAttributesW(file.wstring().c_str()) & shownAttributes;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFileAtomically, KeepsHiddenAndSystemAttributes) {
  for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                                 DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}, DWORD{0}}) {
    SCOPED_TRACE(attributes);
    TempFolder folder;
    const fs::path file = folder.path() / "p.json";
    std::ofstream(file) << "old";
    ASSERT_TRUE(SetFileAttributesW(file.wstring().c_str(), attributes | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_EQ(attributesOf(file), attributes) << "the system keeps the attributes at all";
    std::string error;
    ASSERT_TRUE(platform::replaceFileAtomically(file.string(), "new", error)) << error;
    EXPECT_EQ(attributesOf(file), attributes);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"p.json"});
  }
}

struct Refusal {
  const char* name;
  // Makes the replacement fail; what it returns undoes that once the case is checked.
  std::function<std::function<void()>(const fs::path& file)> arrange;
  const char* reason;
  std::vector<std::string> leftNames;
};

TEST(ReplaceFileAtomically, ARefusedReplacementLeavesTheOldFileAsItWas) {
  const Refusal refusals[] = {
      {"a read-only file",
       [](const fs::path& file) -> std::function<void()> {
         SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY);
         return [file] { SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL); };
       },
       "is read-only: not replaced",
       {"p.json"}},
      // Another program has it open and does not let it be renamed meanwhile.
      {"a file open without sharing its deletion",
       [](const fs::path& file) -> std::function<void()> {
         const HANDLE open = CreateFileW(file.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         return [open] { CloseHandle(open); };
       },
       "cannot replace ",
       {"p.json"}},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    TempFolder folder;
    const fs::path file = folder.path() / "p.json";
    std::ofstream(file) << "old";
    const std::function<void()> undo = refusal.arrange(file);
    const DWORD before = attributesOf(file);
    std::string error;
    EXPECT_FALSE(platform::replaceFileAtomically(file.string(), "new", error));
    EXPECT_NE(error.find(refusal.reason), std::string::npos) << error;
    EXPECT_EQ(attributesOf(file), before);
    undo();
    EXPECT_EQ(readBytes(file), "old");
    EXPECT_EQ(namesIn(folder.path()), refusal.leftNames);
  }
}

}  // namespace
}  // namespace pq207test
