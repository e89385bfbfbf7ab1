#include "platform/dib_pixels.h"

#include <cstring>

namespace platform {

std::uint32_t readPixel(const std::uint8_t* row, std::int32_t x, int bitsPerPixel) {
  const auto index = static_cast<std::size_t>(x);
  if (bitsPerPixel < 8) {
    const std::size_t bit = index * static_cast<std::size_t>(bitsPerPixel);
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    return (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
  }
  const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel) / 8;
  const std::uint8_t* p = row + index * bytes;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes && i < 3; ++i) value |= std::uint32_t{p[i]} << (8 * i);
  return value;
}

void writePixel(std::uint8_t* row, std::int32_t x, int bitsPerPixel, std::uint32_t value) {
  const auto index = static_cast<std::size_t>(x);
  if (bitsPerPixel < 8) {
    const std::size_t bit = index * static_cast<std::size_t>(bitsPerPixel);
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    const std::uint32_t mask = ((1u << bitsPerPixel) - 1) << shift;
    std::uint8_t& byte = row[bit / 8];
    byte = static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel) / 8;
  std::uint8_t* p = row + index * bytes;
  // The fourth byte of a 32-bit pixel carries no colour and is written as 0.
  for (std::size_t i = 0; i < bytes; ++i) {
    p[i] = i < 3 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0;
  }
}

void fillPixels(std::uint8_t* row, std::int32_t from, std::int32_t to, int bitsPerPixel,
                std::uint32_t value) {
  if (from >= to) return;
  if (bitsPerPixel == 8 || (bitsPerPixel > 8 && value == 0)) {
    const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel) / 8;
    std::memset(row + static_cast<std::size_t>(from) * bytes, static_cast<int>(value & 0xFF),
                static_cast<std::size_t>(to - from) * bytes);
    return;
  }
  for (std::int32_t x = from; x < to; ++x) writePixel(row, x, bitsPerPixel, value);
}

std::uint32_t nearestPaletteIndex(Rgb colour, std::span<const PaletteEntry> palette) {
  std::uint32_t best = 0;
  int bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = int{palette[i].red} - colour.red;
    const int dg = int{palette[i].green} - colour.green;
    const int db = int{palette[i].blue} - colour.blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<std::uint32_t>(i);
      bestDistance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

std::uint32_t pixelValue(Rgb colour, int bitsPerPixel, std::span<const PaletteEntry> palette) {
  if (bitsPerPixel == 16) {
    return (std::uint32_t{colour.red} >> 3) << 10 | (std::uint32_t{colour.green} >> 3) << 5 |
           (std::uint32_t{colour.blue} >> 3);
  }
  if (bitsPerPixel > 16) {
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
  }
  return nearestPaletteIndex(colour, palette);
}

}  // namespace platform
