#include "printer/png_writer.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/png_image.h"

namespace printer {
namespace {

constexpr std::uint8_t black = 0;
constexpr std::uint8_t white = 255;

// One row of dots as one row of grey pixels, each dot pixelsPerDot wide.
void expandRow(const std::uint8_t* dots, int dotCount, std::uint8_t* pixels) {
  for (int x = 0; x < dotCount; ++x) {
    const bool dot = dots[x / 8] & (0x80U >> (x % 8));
    std::memset(pixels + x * pixelsPerDot, dot ? black : white, pixelsPerDot);
  }
}

}  // namespace

bool writeDotRowsPng(const std::string& path, int dots, std::span<const DotRows> blocks,
                     std::string& error) {
  std::size_t totalRows = 0;
  for (const DotRows& block : blocks) totalRows += block.rows;
  if (totalRows == 0) {
    error = "no rows to write to " + path;
    return false;
  }
  const auto width = static_cast<std::size_t>(dots) * pixelsPerDot;
  if (!platform::fitsOnePng(width, std::uint64_t{totalRows} * pixelsPerDot, 1)) {
    error = "the paper is too long for one PNG image: " + std::to_string(totalRows) + " dot rows";
    return false;
  }
  const std::size_t height = totalRows * pixelsPerDot;
  const auto bytesPerRow = static_cast<std::size_t>(dots + 7) / 8;
  std::vector<std::uint8_t> pixels;
  try {
    pixels.resize(width * height);
  } catch (const std::bad_alloc&) {
    error = "not enough memory for a PNG image of " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels";
    return false;
  }
  std::uint8_t* pixelRow = pixels.data();
  for (const DotRows& block : blocks) {
    for (std::size_t r = 0; r < block.rows; ++r) {
      expandRow(block.bits + r * bytesPerRow, dots, pixelRow);
      for (int copy = 1; copy < pixelsPerDot; ++copy) {
        std::memcpy(pixelRow + copy * width, pixelRow, width);
      }
      pixelRow += width * pixelsPerDot;
    }
  }
  const platform::PngPixels image{static_cast<int>(width), static_cast<int>(height), 1, pixels};
  return platform::writePng(path, image, error);
}

}  // namespace printer
