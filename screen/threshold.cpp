#include "screen/threshold.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "screen/capture.h"
#include "screen/sixteen_pixels.h"

namespace pq207 {
namespace {

constexpr std::size_t colourEntrySize = 4;

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

bool supportedDepth(std::uint32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

std::uint8_t flagOf(bool dark) { return dark ? darkFlag : lightFlag; }

// Dark or light for a colour, as the luminance (B x 0.11 + G x 0.59) + R x 0.30 in double
// precision, truncated, compares with curveDepth, but decided in integers: 11 B + 59 G + 30 R
// is a hundred times the exact luminance, and the double result lies within 1e-12 of it, so
// a sum below 100 x curveDepth is dark and one above it light. Only an exact tie can fall
// either way (grey 23 gives 22.999999999999996); the formula itself decides those. (Checked
// against the formula for all 2^24 colours.)
class Darkness {
 public:
  explicit Darkness(std::int32_t curveDepth)
      : curveDepth_(curveDepth),
        bound_(static_cast<std::uint16_t>(100 * std::clamp(curveDepth, 0, 256))) {}

  // At most 25500, so it fits 16 bits (and sixteen-bit lanes).
  static std::uint16_t weighted(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return static_cast<std::uint16_t>(11 * blue + 59 * green + 30 * red);
  }
  std::uint16_t bound() const { return bound_; }
  std::uint8_t flagOfTie(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const {
    return flagOf(static_cast<std::int32_t>((blue * 0.11 + green * 0.59) + red * 0.30) <
                  curveDepth_);
  }
  std::uint8_t flag(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const {
    const std::uint16_t sum = weighted(blue, green, red);
    return sum == bound_ ? flagOfTie(blue, green, red) : flagOf(sum < bound_);
  }

 private:
  std::int32_t curveDepth_;
  std::uint16_t bound_;  // 0 to 25600: nothing is dark below curveDepth 1, all from 256 up
};

// Visits every pixel once: `judgeRun(row, k, count, runFlags)` rewrites pixels k to k + count
// - 1 of `row` in black or white and puts their flags in `runFlags` (count is at most
// ColumnFlags::blockColumns). The walk goes in tiles of 64 rows by blockColumns columns,
// handing the flags over eight rows at a time: the columns' cache lines stay at hand while a
// tile fills them, where a walk along whole rows would bring in a cache line per column for
// every eight rows.
template <class JudgeRun>
void thresholdInTiles(std::uint8_t* rows, const ImagePixels& pixels, ColumnFlags& flags,
                      JudgeRun judgeRun) {
  constexpr std::size_t tileRows = 64;
  const auto height = static_cast<std::size_t>(pixels.height);
  const auto width = static_cast<std::size_t>(pixels.width);
  ColumnFlags::RowBlock block;
  for (std::size_t r0 = 0; r0 < height; r0 += tileRows) {
    const std::size_t r1 = std::min(r0 + tileRows, height);
    for (std::size_t k = 0; k < width; k += ColumnFlags::blockColumns) {
      const std::size_t count = std::min(ColumnFlags::blockColumns, width - k);
      for (std::size_t r = r0; r < r1; r += ColumnFlags::blockRows) {
        const std::size_t blockRows = std::min(ColumnFlags::blockRows, r1 - r);
        for (std::size_t j = 0; j < blockRows; ++j) {
          judgeRun(rows + (r + j) * pixels.stride, k, count, block[j].data());
        }
        flags.storeRows(block, blockRows, count, r, k);
      }
    }
  }
}

// Blue, green and red become 0x00 or 0xFF; a fourth byte keeps its value. A 32-bit pixel is
// rewritten as one word, which lets the compiler do several at once.
template <std::size_t bytesPerPixel>
void paintRun(std::uint8_t* first, std::size_t count, const std::uint8_t* runFlags) {
  if constexpr (bytesPerPixel == 4) {
    static constexpr std::uint8_t colourBytes[4] = {0xFF, 0xFF, 0xFF, 0x00};
    std::uint32_t colour;
    std::memcpy(&colour, colourBytes, sizeof colour);
    // A flag less one is all ones for a dark pixel and 0 for a light one: a mask, not a branch.
    static_assert(darkFlag == 0 && lightFlag == 1);
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t pixel;
      std::memcpy(&pixel, first + 4 * i, sizeof pixel);
      const std::uint32_t darkMask = std::uint32_t{runFlags[i]} - 1;
      pixel = (pixel | colour) & ~(darkMask & colour);
      std::memcpy(first + 4 * i, &pixel, sizeof pixel);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t* p = first + i * bytesPerPixel;
      const std::uint8_t value = runFlags[i] == darkFlag ? 0x00 : 0xFF;
      p[0] = value;
      p[1] = value;
      p[2] = value;
    }
  }
}

// Blue, green and red as the first three bytes of each pixel. 32-bit pixels are judged sixteen
// at a time first; the plain loops for the rest let the compiler judge several pixels per
// instruction. Only a tie goes to the formula.
template <std::size_t bytesPerPixel>
void thresholdTrueColour(std::uint8_t* rows, const ImagePixels& pixels, const Darkness& darkness,
                         ColumnFlags& flags) {
  thresholdInTiles(
      rows, pixels, flags,
      [&darkness](std::uint8_t* row, std::size_t k, std::size_t count, std::uint8_t* runFlags) {
        std::uint8_t* first = row + k * bytesPerPixel;
        // Signed: both fit 15 bits, and signed 16-bit lanes compare in one step.
        const auto bound = static_cast<std::int16_t>(darkness.bound());
        std::uint32_t ties = 0;
        std::size_t i = 0;
        if constexpr (bytesPerPixel == 4) i = flagSixteens(first, count, bound, runFlags, ties);
        for (; i < count; ++i) {
          const std::uint8_t* p = first + i * bytesPerPixel;
          const auto sum = static_cast<std::int16_t>(Darkness::weighted(p[0], p[1], p[2]));
          runFlags[i] = sum < bound ? darkFlag : lightFlag;
          ties += sum == bound ? 1 : 0;
        }
        for (i = 0; ties > 0 && i < count; ++i) {
          const std::uint8_t* p = first + i * bytesPerPixel;
          if (Darkness::weighted(p[0], p[1], p[2]) == darkness.bound()) {
            runFlags[i] = darkness.flagOfTie(p[0], p[1], p[2]);
          }
        }
        paintRun<bytesPerPixel>(first, count, runFlags);
      });
}

std::uint8_t widen5(std::uint32_t v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }

void thresholdHighColour(std::uint8_t* rows, const ImagePixels& pixels, const Darkness& darkness,
                         ColumnFlags& flags) {
  thresholdInTiles(
      rows, pixels, flags,
      [&darkness](std::uint8_t* row, std::size_t k, std::size_t count, std::uint8_t* runFlags) {
        for (std::size_t i = 0; i < count; ++i) {
          std::uint8_t* pixel = row + 2 * (k + i);
          const std::uint32_t word = pixel[0] | std::uint32_t{pixel[1]} << 8;
          runFlags[i] = darkness.flag(widen5(word & 0x1F), widen5((word >> 5) & 0x1F),
                                      widen5((word >> 10) & 0x1F));
          pixel[0] = runFlags[i] == darkFlag ? 0x00 : 0xFF;
          pixel[1] = runFlags[i] == darkFlag ? 0x00 : 0x7F;
        }
      });
}

constexpr std::uint8_t blackIndex = 0;
constexpr std::uint8_t whiteIndex = 1;

void setColourEntry(std::uint8_t* table, std::size_t index, std::uint8_t level) {
  std::uint8_t* entry = table + colourEntrySize * index;
  entry[0] = level;
  entry[1] = level;
  entry[2] = level;
  entry[3] = 0;
}

// Indices into the colour table, the leftmost pixel of a byte in its highest bits.
void thresholdPalette(std::uint8_t* table, std::uint8_t* rows, const ImagePixels& pixels,
                      const Darkness& darkness, ColumnFlags& flags) {
  // Judged on the table as captured, before entries 0 and 1 become black and white.
  std::array<std::uint8_t, 256> entryFlag{};
  for (std::size_t i = 0; i < pixels.colours; ++i) {
    const std::uint8_t* entry = table + colourEntrySize * i;
    entryFlag[i] = darkness.flag(entry[0], entry[1], entry[2]);
  }
  setColourEntry(table, blackIndex, 0x00);
  setColourEntry(table, whiteIndex, 0xFF);

  const auto bits = static_cast<std::size_t>(pixels.bitsPerPixel);
  const std::uint32_t mask = (1u << bits) - 1;
  thresholdInTiles(
      rows, pixels, flags,
      [&](std::uint8_t* row, std::size_t k, std::size_t count, std::uint8_t* runFlags) {
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t bit = (k + i) * bits;
          const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
          std::uint8_t& byte = row[bit / 8];
          runFlags[i] = entryFlag[(byte >> shift) & mask];
          const std::uint32_t index = runFlags[i] == darkFlag ? blackIndex : whiteIndex;
          byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (index << shift));
        }
      });
}

}  // namespace

std::optional<ImagePixels> readImagePixels(std::span<const std::uint8_t> image) {
  const auto headers = static_cast<std::size_t>(bitmapHeadersSize);
  if (image.size() < headers || image[0] != 'B' || image[1] != 'M') return std::nullopt;
  const auto width = static_cast<std::int32_t>(le32(image, 18));
  const auto height = static_cast<std::int32_t>(le32(image, 22));
  const std::uint32_t bits = le16(image, 28);
  if (width <= 0 || height <= 0 || !supportedDepth(bits)) return std::nullopt;
  ImagePixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.bitsPerPixel = static_cast<int>(bits);
  pixels.colours = bits <= 8 ? std::size_t{1} << bits : 0;
  pixels.rowsAt = headers + colourEntrySize * pixels.colours;
  pixels.stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (pixels.rowsAt > image.size() ||
      pixels.stride > (image.size() - pixels.rowsAt) / static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  return pixels;
}

void thresholdImage(std::span<std::uint8_t> image, const ImagePixels& pixels,
                    std::int32_t curveDepth, ColumnFlags& flags) {
  flags.resize(pixels.width, pixels.height);
  std::uint8_t* rows = image.data() + pixels.rowsAt;
  const Darkness darkness(curveDepth);
  switch (pixels.bitsPerPixel) {
    case 32:
      thresholdTrueColour<4>(rows, pixels, darkness, flags);
      break;
    case 24:
      thresholdTrueColour<3>(rows, pixels, darkness, flags);
      break;
    case 16:
      thresholdHighColour(rows, pixels, darkness, flags);
      break;
    default:
      thresholdPalette(image.data() + bitmapHeadersSize, rows, pixels, darkness, flags);
      break;
  }
}

}  // namespace pq207
