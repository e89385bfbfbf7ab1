#pragma once
// The pixel step of SAVESCREEN: a bitmap file image turned black and white in place by a
// luminance threshold, noting for every column which of its pixels become dots.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "screen/dark_pixels.h"
#include "screen/vector_pixels.h"

namespace pq207 {

// Where the pixels of a bitmap file image lie, as its own headers say.
struct ImagePixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitsPerPixel = 0;
  std::size_t colours = 0;  // colour-table entries: 2^b up to 8 bits per pixel, else 0
  std::size_t rowsAt = 0;   // 54 + 4 x colours
  std::size_t stride = 0;   // bytes per row, padded to 32 bits
};

// Nothing when `image` is no complete bitmap file image of a supported depth (1, 2, 4, 8, 16,
// 24 or 32 bits per pixel) whose rows all lie inside it.
std::optional<ImagePixels> readImagePixels(std::span<const std::uint8_t> image);

// Makes every pixel of `image` black when its luminance, (B x 0.11 + G x 0.59) + R x 0.30 in
// double precision truncated toward zero, is below `curveDepth`, and white otherwise, in one pass,
// and fills `dark` to match. Only pixel bytes are touched (and, up to 8 bits per pixel, the colour
// table). By depth:
//   32, 24: blue, green, red become 0x00 or 0xFF; a fourth byte keeps its value.
//   16:     the 5-5-5 word, each channel widened to 8 bits as (v << 3) | (v >> 2), becomes
//           0x0000 or 0x7FFF.
//   8 to 1: the colour-table entry a pixel names is judged; then entry 0 is made black and
//           entry 1 white, and every pixel names one of those two.
// `pixels` must be what readImagePixels said of `image`. 32-bit rows go to `vectors` (tests and
// benchmarks choose; every choice gives the same result).
void thresholdImage(std::span<std::uint8_t> image, const ImagePixels& pixels,
                    std::int32_t curveDepth, DarkPixels& dark,
                    PixelVectors vectors = widestPixelVectors());

}  // namespace pq207
