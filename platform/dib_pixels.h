#pragma once
// Internal: reading and writing pixels of device-independent rows at any supported depth.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/screen.h"

namespace platform {

// Rows in memory someone else owns: bottom row first, `stride` bytes each.
struct DibView {
  std::uint8_t* data;
  std::int32_t width;
  std::int32_t height;
  int bitsPerPixel;
  std::size_t stride;

  std::uint8_t* rowFromTop(std::int32_t y) const {
    return data + static_cast<std::size_t>(height - 1 - y) * stride;
  }
};

// A pixel's value: the packed word at 16 bits and more (0x00RRGGBB at 24 and 32, 5-5-5 at 16),
// else the palette index.
std::uint32_t readPixel(const std::uint8_t* row, std::int32_t x, int bitsPerPixel);
void writePixel(std::uint8_t* row, std::int32_t x, int bitsPerPixel, std::uint32_t value);
// Pixels [from, to) of a row.
void fillPixels(std::uint8_t* row, std::int32_t from, std::int32_t to, int bitsPerPixel,
                std::uint32_t value);

// The value that shows `colour` at the depth: packed, or the nearest palette entry.
std::uint32_t pixelValue(Rgb colour, int bitsPerPixel, std::span<const PaletteEntry> palette);
// The first entry nearest to `colour` (squared distance); 0 for an empty palette.
std::uint32_t nearestPaletteIndex(Rgb colour, std::span<const PaletteEntry> palette);

}  // namespace platform
