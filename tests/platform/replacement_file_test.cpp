// Files written whole or not at all, by every writer that replaces one: what is found at the
// temporary name is removed, never written through, and a replacement given up leaves the old
// file and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png_row_writer.h"
#include "platform/replacement_file.h"
#include "support/file_bytes.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The writers that replace a file whole, each with what it leaves there.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, std::string& error)> write;
};

const Writer writers[] = {
    {"replaceFileAtomically",
     [](const std::string& path, std::string& error) {
       return platform::replaceFileAtomically(path, "new", error);
     }},
    {"writePng",
     [](const std::string& path, std::string& error) {
       const std::uint8_t pixel[] = {0, 0, 0};
       return platform::writePng(path, {1, 1, 3, pixel}, error);
     }},
};

enum class Stale { File, SymbolicLink, HardLink };

TEST(ReplacementFile, WhatIsAtTheTemporaryNameIsNeverWrittenThrough) {
  for (const Writer& writer : writers) {
    for (const Stale stale : {Stale::File, Stale::SymbolicLink, Stale::HardLink}) {
      SCOPED_TRACE(std::string(writer.name) + " " + std::to_string(static_cast<int>(stale)));
      TempFolder folder;
      const fs::path target = folder.path() / "paper.png";
      const fs::path temporary = folder.path() / ".paper.png.tmp";
      const fs::path victim = folder.path() / "victim";
      std::ofstream(target, std::ios::binary) << "old";
      std::ofstream(victim, std::ios::binary) << "untouched";
      std::unique_ptr<SymbolicLink> link;
      if (stale == Stale::File) std::ofstream(temporary, std::ios::binary) << "left over";
      if (stale == Stale::HardLink) fs::create_hard_link(victim, temporary);
      if (stale == Stale::SymbolicLink) {
        link = std::make_unique<SymbolicLink>("victim", temporary);
        ASSERT_TRUE(link->made()) << link->error();
      }
      std::string error;
      EXPECT_TRUE(writer.write(target.string(), error)) << error;
      EXPECT_EQ(readBytes(victim), "untouched");
      EXPECT_NE(readBytes(target), "old");
      // Windows under Wine cannot always tell a link there from its file: it leaves it then.
      const std::vector<std::string> left = namesIn(folder.path());
      if (left.size() == 3 && stale != Stale::File) {
#ifndef _WIN32
        ADD_FAILURE() << "the link at the temporary name stays";
#endif
        EXPECT_EQ(left, (std::vector<std::string>{".paper.png.tmp", "paper.png", "victim"}));
      } else {
        EXPECT_EQ(left, (std::vector<std::string>{"paper.png", "victim"}));
      }
    }
  }
}

// Given up before its commit, a replacement leaves the old file alone and removes its own.
TEST(ReplacementFile, AnUncommittedReplacementLeavesTheOldFile) {
  TempFolder folder;
  const fs::path target = folder.path() / "paper.png";
  std::ofstream(target, std::ios::binary) << "old";
  std::string error;
  {
    const auto file = platform::ReplacementFile::create(target.string(), error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->write("half", 4)) << file->reason();
    EXPECT_TRUE(fs::exists(file->temporaryPath()));
  }
  EXPECT_EQ(readBytes(target), "old");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"paper.png"});

  // The PNG writer the same, at any row: here before its last.
  auto writer = platform::PngRowWriter::create(target.string(), {1, 2, 1, 8}, error);
  ASSERT_TRUE(writer) << error;
  const std::uint8_t row[] = {7};
  ASSERT_TRUE(writer->writeRow(row, error)) << error;
  writer.reset();
  EXPECT_EQ(readBytes(target), "old");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"paper.png"});
}

}  // namespace
}  // namespace pq207test
