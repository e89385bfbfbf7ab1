#include "snapshot_check.h"

#include <gtest/gtest.h>

#include "support/block_pattern.h"

namespace windowsscreen {
namespace {

std::uint32_t littleEndian(const std::vector<std::uint8_t>& file, std::size_t at,
                           std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{file.at(at + i)} << (8 * i);
  return value;
}

}  // namespace

void expectBlockSnapshot(const std::vector<std::uint8_t>& file, int bits,
                         std::span<const bool, 8> darkBlocks) {
  using blockpattern::windowHeight;
  using blockpattern::windowWidth;
  constexpr std::size_t headers = 14 + 40;
  const std::size_t stride = (static_cast<std::size_t>(windowWidth) * bits + 31) / 32 * 4;
  const std::size_t size = headers + stride * windowHeight;
  ASSERT_EQ(file.size(), size);
  const auto field = [&file](std::size_t at, std::size_t bytes) {
    return littleEndian(file, at, bytes);
  };
  EXPECT_EQ(field(0, 2), 0x4D42u) << "BM";
  EXPECT_EQ(field(2, 4), size) << "file size";
  EXPECT_EQ(field(10, 4), headers) << "offset of the pixels: no colour table";
  EXPECT_EQ(field(14, 4), 40u) << "info header size";
  EXPECT_EQ(field(18, 4), static_cast<std::uint32_t>(windowWidth)) << "width";
  EXPECT_EQ(field(22, 4), static_cast<std::uint32_t>(windowHeight)) << "height, bottom up";
  EXPECT_EQ(field(26, 2), 1u) << "planes";
  EXPECT_EQ(field(28, 2), static_cast<std::uint32_t>(bits)) << "bits per pixel";
  EXPECT_EQ(field(30, 4), 0u) << "BI_RGB";
  EXPECT_EQ(field(34, 4), stride * windowHeight) << "image size";

  const std::uint32_t light = bits == 32 ? 0x00FFFFFF : 0x7FFF;
  for (int y = 0; y < windowHeight; ++y) {
    const std::size_t row = headers + stride * static_cast<std::size_t>(windowHeight - 1 - y);
    for (int x = 0; x < windowWidth; ++x) {
      const std::uint32_t word =
          field(row + static_cast<std::size_t>(x * bits / 8), static_cast<std::size_t>(bits / 8));
      EXPECT_EQ(word, darkBlocks[blockpattern::blockIndex(x, y)] ? 0u : light)
          << "x " << x << ", y " << y;
    }
  }
}

}  // namespace windowsscreen
