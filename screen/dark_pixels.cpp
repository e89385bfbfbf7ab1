#include "screen/dark_pixels.h"

namespace pq207 {

void DarkPixels::resize(std::int32_t width, std::int32_t height) {
  wordsPerRow_ = (static_cast<std::size_t>(width) + wordBits - 1) / wordBits;
  const std::size_t size = wordsPerRow_ * static_cast<std::size_t>(height);
  if (size > capacity_) {
    words_ = std::make_unique_for_overwrite<std::uint64_t[]>(size);
    capacity_ = size;
  }
  width_ = width;
  height_ = height;
}

}  // namespace pq207
