#pragma once
// A rectangle of dots, packed one bit a dot with the leftmost dot of a row in the top bit of its
// first byte: the layout of the paper's rows, so a matrix as wide as the paper appends as is.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace printer {

class DotMatrix {
 public:
  DotMatrix() = default;
  DotMatrix(int width, int height)
      : width_(width),
        height_(height),
        bytesPerRow_(static_cast<std::size_t>(width + 7) / 8),
        bits_(bytesPerRow_ * static_cast<std::size_t>(height), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t bytesPerRow() const { return bytesPerRow_; }
  const std::uint8_t* data() const { return bits_.data(); }
  std::uint8_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * bytesPerRow_; }

  // False outside the matrix.
  bool dot(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (bits_[index(x, y)] >> (7 - x % 8)) & 1U;
  }
  // Dots outside the matrix are dropped, so a drawing may run past an edge.
  void set(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[index(x, y)] = static_cast<std::uint8_t>(bits_[index(x, y)] | (0x80U >> (x % 8)));
  }
  void clear(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    bits_[index(x, y)] = static_cast<std::uint8_t>(bits_[index(x, y)] & ~(0x80U >> (x % 8)));
  }
  void fill(int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) set(column, row);
    }
  }
  void invert(int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (dot(column, row)) {
          clear(column, row);
        } else {
          set(column, row);
        }
      }
    }
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * bytesPerRow_ + static_cast<std::size_t>(x) / 8;
  }

  int width_ = 0;
  int height_ = 0;
  std::size_t bytesPerRow_ = 0;
  std::vector<std::uint8_t> bits_;
};

}  // namespace printer
