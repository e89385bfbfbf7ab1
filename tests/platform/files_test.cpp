// Files as the snapshot writer uses them: create or replace, write one block, close; and the
// faults a real system gives: a missing folder, a full device, a file already in use.

#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/events.h"
#include "support/open_handles.h"

namespace {

using platform::File;

using pq207test::openHandleCount;

// Every test also checks that nothing is left open, failures included.
class FileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(openHandleCount(), handlesBefore_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir() const { return dir_; }
  std::u16string path(const char* name) const { return (dir_ / name).u16string(); }

  static std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool writeText(File& file, const std::string& text) {
    return file.write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

 private:
  std::filesystem::path dir_ = [] {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("pq207_files_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
  std::size_t handlesBefore_ = openHandleCount();
};

TEST_F(FileTest, CreatesWritesAndCloses) {
  File file = File::createOrReplace(path("snap.bmp"));
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(writeText(file, "BM"));
  EXPECT_TRUE(writeText(file, ""));
  EXPECT_TRUE(writeText(file, "1234"));
  EXPECT_TRUE(file.close());
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(contents(dir() / "snap.bmp"), "BM1234");
}

TEST_F(FileTest, ReplacesALongerFile) {
  std::ofstream(dir() / "snap.bmp") << "an older and much longer snapshot";
  File file = File::createOrReplace(path("snap.bmp"));
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(writeText(file, "new"));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(contents(dir() / "snap.bmp"), "new");
}

TEST_F(FileTest, WritesALargeBlockWhole) {
  std::string block(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
  File file = File::createOrReplace(path("large.bin"));
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(writeText(file, block));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(contents(dir() / "large.bin"), block);
}

TEST_F(FileTest, ClosesOnDestructionWithWhatWasWritten) {
  {
    File file = File::createOrReplace(path("left.bmp"));
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(writeText(file, "part"));
  }
  EXPECT_EQ(contents(dir() / "left.bmp"), "part");
  // Closed, so it can be created again.
  EXPECT_TRUE(File::createOrReplace(path("left.bmp")).isOpen());
}

TEST_F(FileTest, NamesAreUtf16AndReachTheSystemAsUtf8) {
  File file = File::createOrReplace(path("") + u"快照\U0001F5BC.bmp");
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(file.close());
  EXPECT_TRUE(std::filesystem::exists(dir() / std::u8string(u8"快照\U0001F5BC.bmp")));
}

TEST_F(FileTest, CreateFailsForPathsThatNameNoWritableFile) {
  const std::u16string withZero = path("a") + std::u16string(1, u'\0') + u"b";
  const std::u16string cases[] = {
      path("no such folder") + u"/snap.bmp", u"", withZero,
      dir().u16string(),  // a folder
  };
  for (const std::u16string& p : cases) {
    EXPECT_FALSE(File::createOrReplace(p).isOpen()) << std::filesystem::path(p);
  }
  EXPECT_FALSE(std::filesystem::exists(dir() / "a")) << "a zero character must not cut the name";
}

TEST_F(FileTest, CreateFailsWhileTheFileIsOpenElsewhereAndLeavesItAlone) {
  File first = File::createOrReplace(path("busy.bmp"));
  ASSERT_TRUE(first.isOpen());
  ASSERT_TRUE(writeText(first, "kept"));
  EXPECT_FALSE(File::createOrReplace(path("busy.bmp")).isOpen());
  EXPECT_TRUE(first.close());
  EXPECT_EQ(contents(dir() / "busy.bmp"), "kept");
  EXPECT_TRUE(File::createOrReplace(path("busy.bmp")).isOpen());
}

TEST_F(FileTest, WriteToAFullDeviceFails) {
  File file = File::createOrReplace(u"/dev/full");
  ASSERT_TRUE(file.isOpen());
  EXPECT_FALSE(writeText(file, "snapshot"));
  EXPECT_TRUE(file.close());
}

TEST_F(FileTest, AClosedOrEmptyFileRefusesWritesAndClose) {
  File never;
  EXPECT_FALSE(writeText(never, "x"));
  EXPECT_FALSE(never.close());

  File file = File::createOrReplace(path("once.bmp"));
  ASSERT_TRUE(file.close());
  EXPECT_FALSE(writeText(file, "x"));
  EXPECT_FALSE(file.close());
}

TEST_F(FileTest, MovingHandsTheFileOver) {
  File first = File::createOrReplace(path("moved.bmp"));
  File second = std::move(first);
  EXPECT_FALSE(first.isOpen());  // NOLINT(bugprone-use-after-move): moved-from state is defined
  ASSERT_TRUE(second.isOpen());
  EXPECT_TRUE(writeText(second, "ok"));
  File third = File::createOrReplace(path("other.bmp"));
  third = std::move(second);  // closes other.bmp
  EXPECT_TRUE(File::createOrReplace(path("other.bmp")).isOpen());
  EXPECT_TRUE(third.close());
  EXPECT_EQ(contents(dir() / "moved.bmp"), "ok");
}

// Every operation reaches the event observer with its path, its result and, when it failed, a
// reason: the system's own words (which differ between systems), or ours where the system was
// not asked.
TEST_F(FileTest, EveryOperationIsReportedWithItsReason) {
  struct Seen {
    platform::FileOp op;
    std::u16string path;
    std::size_t size;
    bool ok;
    std::string error;
  };
  std::vector<Seen> seen;
  platform::setEventObserver([&](const platform::PlatformEvent& e) {
    if (e.kind == platform::EventKind::File) {
      seen.push_back({e.fileOp, std::u16string(e.path), e.size, e.ok, std::string(e.error)});
    }
  });
  {
    File file = File::createOrReplace(path("snap.bmp"));
    writeText(file, "BM12");
    File moved = std::move(file);
    writeText(moved, "34");
  }  // closed on the way out
  File::createOrReplace(path("no such folder") + u"/snap.bmp");
  File::createOrReplace(u"");
  File busy = File::createOrReplace(path("busy.bmp"));
  File::createOrReplace(path("busy.bmp"));
  File full = File::createOrReplace(u"/dev/full");
  writeText(full, "x");
  platform::setEventObserver({});

  using platform::FileOp;
  const std::string system = "(the system's words)";
  const Seen expected[] = {
      {FileOp::Create, path("snap.bmp"), 0, true, ""},
      {FileOp::Write, path("snap.bmp"), 4, true, ""},
      {FileOp::Write, path("snap.bmp"), 2, true, ""},
      {FileOp::Close, path("snap.bmp"), 0, true, ""},
      {FileOp::Create, path("no such folder") + u"/snap.bmp", 0, false, system},
      {FileOp::Create, u"", 0, false, "the path is empty"},
      {FileOp::Create, path("busy.bmp"), 0, true, ""},
      {FileOp::Create, path("busy.bmp"), 0, false, system},
      {FileOp::Create, u"/dev/full", 0, true, ""},
      {FileOp::Write, u"/dev/full", 1, false, system},
  };
  ASSERT_EQ(seen.size(), std::size(expected));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    const Seen& e = expected[i];
    EXPECT_EQ(seen[i].op, e.op);
    EXPECT_EQ(seen[i].path, e.path);
    EXPECT_EQ(seen[i].size, e.size);
    EXPECT_EQ(seen[i].ok, e.ok);
    if (e.error == system) {
      EXPECT_FALSE(seen[i].error.empty());
    } else {
      EXPECT_EQ(seen[i].error, e.error);
    }
  }
}

}  // namespace
