// The PNG row writer: images read back as they were written, in many IDAT chunks and with rows
// longer than one; what one file cannot hold is refused before a file exists; failed writes.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/png_image.h"
#include "platform/png_row_writer.h"
#include "support/temp_folder.h"

namespace {

using platform::PngFormat;
using platform::PngRowWriter;

// Bytes that do not compress, so the deflated image is as large as its rows.
std::vector<std::uint8_t> noise(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::uint32_t state = 0x2545F491;
  for (std::uint8_t& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

struct Chunk {
  std::string type;
  bool crcRight;
};

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// CRC-32 as PNG defines it, bit by bit.
std::uint32_t crcOf(const std::string& bytes, std::size_t at, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = at; i < at + size; ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// The chunks after the signature; empty when one runs past the end of the file.
std::vector<Chunk> chunksOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<Chunk> chunks;
  for (std::size_t at = 8; at < bytes.size();) {
    if (bytes.size() - at < 12) return {};
    const std::size_t size = bigEndian(bytes, at);
    if (bytes.size() - at - 12 < size) return {};
    chunks.push_back({bytes.substr(at + 4, 4),
                      crcOf(bytes, at + 4, size + 4) == bigEndian(bytes, at + 8 + size)});
    at += 12 + size;
  }
  return chunks;
}

class PngRowWriterTest : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

 private:
  pq207test::TempFolder folder_;
};

TEST_F(PngRowWriterTest, ImagesReadBackAsWritten) {
  struct Case {
    const char* what;
    PngFormat format;
    std::size_t idatChunks;  // at least
  };
  const Case cases[] = {
      {"grey", {7, 5, 1, 8}, 1},
      {"grey and alpha", {7, 5, 2, 8}, 1},
      {"RGB", {7, 5, 3, 8}, 1},
      {"RGBA", {7, 5, 4, 8}, 1},
      {"1-bit grey, a part byte a row", {13, 6, 1, 1}, 1},
      // 90 000 bytes a row: each row is deflated into more than one chunk's worth.
      {"rows longer than one chunk", {30000, 4, 3, 8}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("image.png");
    std::string error;
    auto writer = PngRowWriter::create(file, c.format, error);
    ASSERT_TRUE(writer) << error;
    const std::size_t rowBytes = writer->rowBytes();
    const std::vector<std::uint8_t> rows = noise(rowBytes * c.format.height);
    for (std::size_t at = 0; at < rows.size(); at += rowBytes) {
      ASSERT_TRUE(writer->writeRow(rows.data() + at, error)) << error;
    }
    ASSERT_TRUE(writer->finish(error)) << error;

    const std::vector<Chunk> chunks = chunksOf(file);
    ASSERT_GE(chunks.size(), 3U);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    std::size_t idat = 0;
    for (const Chunk& chunk : chunks) {
      EXPECT_TRUE(chunk.crcRight) << chunk.type;
      idat += chunk.type == "IDAT";
    }
    EXPECT_GE(idat, c.idatChunks);

    const int channels = c.format.channels;
    const auto image =
        platform::PngImage::read(file, channels, std::numeric_limits<std::int32_t>::max(), error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(static_cast<std::uint64_t>(image->width()), c.format.width);
    ASSERT_EQ(static_cast<std::uint64_t>(image->height()), c.format.height);
    std::size_t differing = 0;
    for (std::int32_t y = 0; y < image->height(); ++y) {
      const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * rowBytes;
      for (std::int32_t x = 0; x < image->width(); ++x) {
        for (int s = 0; s < channels; ++s) {
          const std::uint8_t expected = c.format.bitDepth == 1
                                            ? (row[x / 8] & (0x80 >> (x % 8)) ? 255 : 0)
                                            : row[static_cast<std::size_t>(x) * channels + s];
          differing += image->pixel(x, y)[s] != expected;
        }
      }
    }
    EXPECT_EQ(differing, 0U);
  }
}

TEST_F(PngRowWriterTest, WhatOneFileCannotHoldIsRefusedBeforeAFileExists) {
  constexpr std::uint64_t side = 0x7FFFFFFF;
  EXPECT_TRUE(platform::fitsOnePng({side, side, 1, 1}));
  struct Case {
    const char* what;
    PngFormat format;
  };
  const Case cases[] = {
      {"no columns", {0, 1, 1, 8}},
      {"no rows", {1, 0, 1, 8}},
      {"too wide", {side + 1, 1, 1, 1}},
      {"too tall", {1, side + 1, 1, 8}},
      {"rows too long to deflate whole", {side, 1, 4, 8}},
      {"five channels", {1, 1, 5, 8}},
      {"1-bit colour", {1, 1, 3, 1}},
      {"16 bits", {1, 1, 1, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(platform::fitsOnePng(c.format));
    const std::string file = path("refused.png");
    std::string error;
    EXPECT_FALSE(PngRowWriter::create(file, c.format, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// Too few rows would be a cut image, too many a lost one; neither passes as written.
TEST_F(PngRowWriterTest, RowsMustFillTheImage) {
  const std::uint8_t row[3] = {1, 2, 3};
  std::string error;
  auto cut = PngRowWriter::create(path("short.png"), {1, 2, 3, 8}, error);
  ASSERT_TRUE(cut) << error;
  ASSERT_TRUE(cut->writeRow(row, error)) << error;
  EXPECT_FALSE(cut->finish(error));
  EXPECT_NE(error.find("short.png"), std::string::npos) << error;

  auto overlong = PngRowWriter::create(path("long.png"), {1, 1, 3, 8}, error);
  ASSERT_TRUE(overlong) << error;
  ASSERT_TRUE(overlong->writeRow(row, error)) << error;
  EXPECT_FALSE(overlong->writeRow(row, error));
  EXPECT_FALSE(overlong->finish(error));
  EXPECT_NE(error.find("long.png"), std::string::npos) << error;
}

// A missing folder fails at the creation; a full device (written straight, as there is no file
// to replace) at the header or while the rows go out, and every later call then fails with the
// same line.
TEST_F(PngRowWriterTest, FailedWritesNameThePath) {
  const PngFormat format{1000, 200, 3, 8};
  std::string error;
  const std::string missingFolder = path("no_such_folder/image.png");
  EXPECT_FALSE(PngRowWriter::create(missingFolder, format, error));
  EXPECT_NE(error.find("cannot create " + missingFolder), std::string::npos) << error;

  if (access("/dev/full", W_OK) != 0) return;
  auto writer = PngRowWriter::create("/dev/full", format, error);
  if (!writer) {
    EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
    return;
  }
  const std::vector<std::uint8_t> rows = noise(writer->rowBytes() * format.height);
  std::uint64_t written = 0;
  while (written < format.height &&
         writer->writeRow(rows.data() + written * writer->rowBytes(), error)) {
    ++written;
  }
  EXPECT_LT(written, format.height);
  EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
  const std::string first = error;
  EXPECT_FALSE(writer->finish(error));
  EXPECT_EQ(error, first);
}

}  // namespace
