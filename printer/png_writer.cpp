#include "printer/png_writer.h"

#include <array>
#include <vector>

#include "platform/png_row_writer.h"

namespace printer {
namespace {

static_assert(pixelsPerDot == 2, "a byte of dots is spread over two bytes of pixels");

// A byte of dots as sixteen 1-bit pixels, each dot two wide and a set dot black (0).
constexpr std::array<std::uint16_t, 256> spreadDots = [] {
  std::array<std::uint16_t, 256> table{};
  for (unsigned dots = 0; dots < 256; ++dots) {
    unsigned pixels = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (dots & (1U << bit)) pixels |= 3U << (2 * bit);
    }
    table[dots] = static_cast<std::uint16_t>(~pixels);
  }
  return table;
}();

void expandRow(const std::uint8_t* dots, std::size_t bytes, std::uint8_t* pixels) {
  for (std::size_t i = 0; i < bytes; ++i) {
    const std::uint16_t spread = spreadDots[dots[i]];
    pixels[2 * i] = static_cast<std::uint8_t>(spread >> 8);
    pixels[2 * i + 1] = static_cast<std::uint8_t>(spread);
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
  // 1-bit grey: black and white are all the paper has, and each row is an eighth of the
  // bytes an 8-bit one would be.
  const platform::PngFormat format{static_cast<std::uint64_t>(dots) * pixelsPerDot,
                                   std::uint64_t{totalRows} * pixelsPerDot, 1, 1};
  if (!platform::fitsOnePng(format)) {
    error = "the paper is too long for one PNG image: " + std::to_string(totalRows) + " dot rows";
    return false;
  }
  auto writer = platform::PngRowWriter::create(path, format, error);
  if (!writer) return false;
  const auto bytesPerRow = static_cast<std::size_t>(dots + 7) / 8;
  // Two pixel bytes for each byte of dots; with a dot count that is no multiple of 8 the row
  // may be one byte shorter than that.
  std::vector<std::uint8_t> pixels(2 * bytesPerRow);
  for (const DotRows& block : blocks) {
    for (std::size_t r = 0; r < block.rows; ++r) {
      expandRow(block.bits + r * bytesPerRow, bytesPerRow, pixels.data());
      for (int copy = 0; copy < pixelsPerDot; ++copy) {
        if (!writer->writeRow(pixels.data(), error)) return false;
      }
    }
  }
  return writer->finish(error);
}

}  // namespace printer
