/*
 * Turns a raster image's packed bytes into one paper row at a time, which the caller must collect
 * between two calls of take().
 */
#include "printer/raster_image.h"

#include <algorithm>

namespace printer {

RasterImage::RasterImage(std::size_t rowBytes, Scale scale, int left, int right, int paperDots)
    : rowBytes_(rowBytes), scale_(scale), left_(left), right_(right), row_(paperDots, 1) {}

std::size_t RasterImage::take(const std::uint8_t* data, std::size_t size) {
  if (taken_ == rowBytes_) {
    taken_ = 0;
    row_ = DotMatrix(row_.width(), 1);
  }
  const std::size_t count = std::min(size, rowBytes_ - taken_);
  for (std::size_t i = 0; i < count; ++i, ++taken_) {
    for (int bit = 0; bit < 8; ++bit) {
      if (!((data[i] >> (7 - bit)) & 1U)) continue;
      const auto column = static_cast<long long>(taken_) * 8 + bit;
      const long long x = left_ + column * scale_.width;
      // A dot is drawn whole or not at all: at width 2 and right 240, x = 238 still prints and x =
      // 239 is cut.
      if (x + scale_.width > right_) {
        cut_ = true;
      } else {
        row_.fill(static_cast<int>(x), 0, scale_.width, 1);
      }
    }
  }
  return count;
}

}  // namespace printer
