#pragma once
// What SAVESCREEN keeps between its pixel step and its line step: one bit per pixel of the
// capture, set for a dot to print, rows counted from the bottom as in the image.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pq207 {

// Row by row, as the pixel step goes; bit i of a row's word j is column 64 j + i. The bits of a
// row's last word past the width are clear.
class DarkPixels {
 public:
  static constexpr std::size_t wordBits = 64;

  // Room for width x height bits; what they hold is left to the pixel step.
  void resize(std::int32_t width, std::int32_t height);
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::size_t wordsPerRow() const { return wordsPerRow_; }

  std::uint64_t* row(std::int32_t r) { return words_.get() + offsetOf(r); }
  const std::uint64_t* row(std::int32_t r) const { return words_.get() + offsetOf(r); }
  bool dark(std::int32_t k, std::int32_t r) const {
    const auto column = static_cast<std::size_t>(k);
    return (row(r)[column / wordBits] >> (column % wordBits) & 1) != 0;
  }

 private:
  std::size_t offsetOf(std::int32_t r) const { return static_cast<std::size_t>(r) * wordsPerRow_; }

  std::unique_ptr<std::uint64_t[]> words_;
  std::size_t capacity_ = 0;
  std::size_t wordsPerRow_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace pq207
