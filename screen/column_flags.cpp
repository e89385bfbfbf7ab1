#include "screen/column_flags.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pq207 {
namespace {

// The transpose below takes byte i of a word to be its i-th byte in memory.
static_assert(std::endian::native == std::endian::little);

using Words = std::array<std::uint64_t, 8>;

// Eight words of eight flags, one word per row, become one word per column: the 8 x 8 byte
// matrix is transposed by swapping ever larger blocks across its diagonal.
void transpose(Words& w) {
  const auto swapBlocks = [&w](std::size_t i, std::size_t j, unsigned shift, std::uint64_t mask) {
    const std::uint64_t t = ((w[i] >> shift) ^ w[j]) & mask;
    w[j] ^= t;
    w[i] ^= t << shift;
  };
  for (std::size_t i : {0, 2, 4, 6}) swapBlocks(i, i + 1, 8, 0x00FF00FF00FF00FF);
  for (std::size_t i : {0, 1, 4, 5}) swapBlocks(i, i + 2, 16, 0x0000FFFF0000FFFF);
  for (std::size_t i : {0, 1, 2, 3}) swapBlocks(i, i + 4, 32, 0x00000000FFFFFFFF);
}

}  // namespace

void ColumnFlags::resize(std::int32_t width, std::int32_t height) {
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (size + readAhead > capacity_) {
    flags_ = std::make_unique_for_overwrite<std::uint8_t[]>(size + readAhead);
    capacity_ = size + readAhead;
  }
  std::fill_n(flags_.get() + size, readAhead, lightFlag);
  width_ = width;
  height_ = height;
}

void ColumnFlags::storeRows(const RowBlock& block, std::size_t rows, std::size_t columns,
                            std::size_t row, std::size_t k) {
  const auto height = static_cast<std::size_t>(height_);
  std::uint8_t* first = flags_.get() + k * height + row;
  std::size_t i = 0;
  if (rows == blockRows) {
    // Eight columns at a time: one word in, one word out per row and column.
    for (; i + 8 <= columns; i += 8) {
      Words words;
      for (std::size_t j = 0; j < 8; ++j) std::memcpy(&words[j], block[j].data() + i, 8);
      transpose(words);
      for (std::size_t c = 0; c < 8; ++c) std::memcpy(first + (i + c) * height, &words[c], 8);
    }
  }
  for (; i < columns; ++i) {
    for (std::size_t j = 0; j < rows; ++j) first[i * height + j] = block[j][i];
  }
}

}  // namespace pq207
