// A disk that fills while a file is replaced: the size limit of the process stands in for it
// (writes past it fail with EFBIG once SIGXFSZ is ignored). The old file stays whole, and the
// temporary one goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/png_row_writer.h"
#include "support/file_bytes.h"
#include "support/posix/process_limits.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> noise(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t state = 0x9E3779B9;
  for (std::uint8_t& byte : bytes) {
    state = state * 1664525 + 1013904223;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

TEST(FullDisk, AFailedWriteLeavesTheOldFileAndNoOther) {
  TempFolder folder;
  const fs::path target = folder.path() / "paper.png";
  std::ofstream(target, std::ios::binary) << "old";
  const std::vector<std::uint8_t> pixels = noise(200 * 200 * 3);
  std::string pngError, saveError;
  bool pngWritten = true, saved = true;
  {
    const FileSizeLimit limit(16 * 1024);
    pngWritten = platform::writePng(target.string(), {200, 200, 3, pixels}, pngError);
    saved = platform::replaceFileAtomically(target.string(),
                                            std::string(pixels.begin(), pixels.end()), saveError);
  }
  EXPECT_FALSE(pngWritten);
  EXPECT_NE(pngError.find("cannot write " + target.string() + ": File too large"),
            std::string::npos)
      << pngError;
  EXPECT_FALSE(saved);
  EXPECT_NE(saveError.find("File too large"), std::string::npos) << saveError;
  EXPECT_EQ(readBytes(target), "old");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{target});
}

// Tests and programs that run at once may all write to the full device: a device is not held
// alone as a regular file is.
TEST(FullDisk, TheFullDeviceTakesEveryWriterAtOnce) {
  platform::File first = platform::File::createOrReplace(u"/dev/full");
  ASSERT_TRUE(first.isOpen());
  platform::File second = platform::File::createOrReplace(u"/dev/full");
  EXPECT_TRUE(second.isOpen());
}

}  // namespace
}  // namespace pq207test
