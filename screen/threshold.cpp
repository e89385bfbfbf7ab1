#include "screen/threshold.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/screen.h"
#include "screen/capture.h"
#include "screen/vector_pixels.h"

namespace pq207 {
namespace {

constexpr std::size_t colourEntrySize = 4;

std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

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
  bool darkOfTie(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const {
    return static_cast<std::int32_t>((blue * 0.11 + green * 0.59) + red * 0.30) < curveDepth_;
  }
  bool dark(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const {
    const std::uint16_t sum = weighted(blue, green, red);
    return sum == bound_ ? darkOfTie(blue, green, red) : sum < bound_;
  }

 private:
  std::int32_t curveDepth_;
  std::uint16_t bound_;  // 0 to 25600: nothing is dark below curveDepth 1, all from 256 up
};

// Up to one word of pixels, one byte each while they are judged: 1 for dark, 0 for light.
using RunDark = std::array<std::uint8_t, DarkPixels::wordBits>;

// The bytes of a run as the bits of one word: eight bytes at a time, each byte's low bit moved
// to its place by one multiplication (the partial products never overlap). Byte i of the eight
// is taken to be the i-th in memory.
static_assert(std::endian::native == std::endian::little);
std::uint64_t packBits(const RunDark& dark) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < dark.size(); i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, dark.data() + i, sizeof eight);
    bits |= ((eight * 0x0102040810204080) >> 56) << i;
  }
  return bits;
}

// Visits every pixel once, row by row in memory order: `judgeRun(row, k, count)` rewrites
// pixels k to k + count - 1 of `row` in black or white (count is at most a word's bits) and
// returns their dark bits, which make the row's word.
template <class JudgeRun>
void thresholdRows(std::uint8_t* rows, const ImagePixels& pixels, DarkPixels& dark,
                   JudgeRun judgeRun) {
  const auto width = static_cast<std::size_t>(pixels.width);
  for (std::int32_t r = 0; r < pixels.height; ++r) {
    std::uint8_t* row = rows + static_cast<std::size_t>(r) * pixels.stride;
    std::uint64_t* words = dark.row(r);
    for (std::size_t k = 0; k < width; k += DarkPixels::wordBits) {
      *words++ = judgeRun(row, k, std::min(DarkPixels::wordBits, width - k));
    }
  }
}

// Blue, green and red become 0x00 or 0xFF; a fourth byte keeps its value. A 32-bit pixel is
// rewritten as one word, which lets the compiler do several at once.
template <std::size_t bytesPerPixel>
void paintRun(std::uint8_t* first, std::size_t count, const RunDark& dark) {
  if constexpr (bytesPerPixel == 4) {
    static constexpr std::uint8_t colourBytes[4] = {0xFF, 0xFF, 0xFF, 0x00};
    std::uint32_t colour;
    std::memcpy(&colour, colourBytes, sizeof colour);
    // Minus a dark byte is all ones for a dark pixel and 0 for a light one: a mask, not a
    // branch.
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t pixel;
      std::memcpy(&pixel, first + 4 * i, sizeof pixel);
      const std::uint32_t darkMask = 0u - dark[i];
      pixel = (pixel | colour) & ~(darkMask & colour);
      std::memcpy(first + 4 * i, &pixel, sizeof pixel);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      std::uint8_t* p = first + i * bytesPerPixel;
      const std::uint8_t value = dark[i] != 0 ? 0x00 : 0xFF;
      p[0] = value;
      p[1] = value;
      p[2] = value;
    }
  }
}

// Blue, green and red as the first three bytes of each pixel; the loops let the compiler judge
// several pixels per instruction. Only a tie goes to the formula.
template <std::size_t bytesPerPixel>
std::uint64_t judgeTrueColourRun(std::uint8_t* first, std::size_t count, const Darkness& darkness) {
  // Signed: both fit 15 bits, and signed 16-bit lanes compare in one step.
  const auto bound = static_cast<std::int16_t>(darkness.bound());
  RunDark dark{};
  std::uint32_t ties = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = first + i * bytesPerPixel;
    const auto sum = static_cast<std::int16_t>(Darkness::weighted(p[0], p[1], p[2]));
    dark[i] = sum < bound ? 1 : 0;
    ties += sum == bound ? 1 : 0;
  }
  for (std::size_t i = 0; ties > 0 && i < count; ++i) {
    const std::uint8_t* p = first + i * bytesPerPixel;
    if (Darkness::weighted(p[0], p[1], p[2]) == darkness.bound()) {
      dark[i] = darkness.darkOfTie(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  paintRun<bytesPerPixel>(first, count, dark);
  return packBits(dark);
}

// A row at a time. 32-bit pixels are judged and painted in vectors as far as they go; a word of
// pixels where a tie stopped them (or a row's last few) is finished the plain way, and the
// vectors go on from the next word.
template <std::size_t bytesPerPixel>
void thresholdTrueColour(std::uint8_t* rows, const ImagePixels& pixels, const Darkness& darkness,
                         PixelVectors vectors, DarkPixels& dark) {
  constexpr std::size_t wordBits = DarkPixels::wordBits;
  const auto width = static_cast<std::size_t>(pixels.width);
  for (std::int32_t r = 0; r < pixels.height; ++r) {
    std::uint8_t* row = rows + static_cast<std::size_t>(r) * pixels.stride;
    std::uint64_t* words = dark.row(r);
    std::fill_n(words, dark.wordsPerRow(), 0);
    for (std::size_t k = 0; k < width;) {
      if constexpr (bytesPerPixel == 4) {
        k += paintInVectors(vectors, row + 4 * k, width - k,
                            static_cast<std::int16_t>(darkness.bound()), words + k / wordBits);
        if (k == width) break;
      }
      const std::size_t end = std::min((k / wordBits + 1) * wordBits, width);
      words[k / wordBits] |=
          judgeTrueColourRun<bytesPerPixel>(row + k * bytesPerPixel, end - k, darkness)
          << (k % wordBits);
      k = end;
    }
  }
}

std::uint8_t widen5(std::uint32_t v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); }

void thresholdHighColour(std::uint8_t* rows, const ImagePixels& pixels, const Darkness& darkness,
                         DarkPixels& dark) {
  thresholdRows(
      rows, pixels, dark, [&darkness](std::uint8_t* row, std::size_t k, std::size_t count) {
        RunDark runDark{};
        for (std::size_t i = 0; i < count; ++i) {
          std::uint8_t* pixel = row + 2 * (k + i);
          const std::uint32_t word = pixel[0] | std::uint32_t{pixel[1]} << 8;
          const bool isDark = darkness.dark(widen5(word & 0x1F), widen5((word >> 5) & 0x1F),
                                            widen5((word >> 10) & 0x1F));
          runDark[i] = isDark ? 1 : 0;
          pixel[0] = isDark ? 0x00 : 0xFF;
          pixel[1] = isDark ? 0x00 : 0x7F;
        }
        return packBits(runDark);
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
                      const Darkness& darkness, DarkPixels& dark) {
  // Judged on the table as captured, before entries 0 and 1 become black and white.
  std::array<std::uint8_t, 256> entryDark{};
  for (std::size_t i = 0; i < pixels.colours; ++i) {
    const std::uint8_t* entry = table + colourEntrySize * i;
    entryDark[i] = darkness.dark(entry[0], entry[1], entry[2]) ? 1 : 0;
  }
  setColourEntry(table, blackIndex, 0x00);
  setColourEntry(table, whiteIndex, 0xFF);

  const auto bits = static_cast<std::size_t>(pixels.bitsPerPixel);
  const std::uint32_t mask = (1u << bits) - 1;
  thresholdRows(rows, pixels, dark, [&](std::uint8_t* row, std::size_t k, std::size_t count) {
    RunDark runDark{};
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t bit = (k + i) * bits;
      const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
      std::uint8_t& byte = row[bit / 8];
      runDark[i] = entryDark[(byte >> shift) & mask];
      const std::uint32_t index = runDark[i] != 0 ? blackIndex : whiteIndex;
      byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (index << shift));
    }
    return packBits(runDark);
  });
}

}  // namespace

std::optional<ImagePixels> readImagePixels(std::span<const std::uint8_t> image) {
  const auto headers = static_cast<std::size_t>(bitmapHeadersSize);
  if (image.size() < headers || image[0] != 'B' || image[1] != 'M') return std::nullopt;
  const auto width = static_cast<std::int32_t>(le32(image, 18));
  const auto height = static_cast<std::int32_t>(le32(image, 22));
  const auto bits = static_cast<int>(le16(image, 28));
  if (width <= 0 || height <= 0 || !platform::supportedDepth(bits)) return std::nullopt;
  ImagePixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.bitsPerPixel = bits;
  pixels.colours = bits <= 8 ? std::size_t{1} << bits : 0;
  pixels.rowsAt = headers + colourEntrySize * pixels.colours;
  pixels.stride = platform::dibStride(width, bits);
  if (pixels.rowsAt > image.size() ||
      pixels.stride > (image.size() - pixels.rowsAt) / static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  return pixels;
}

void thresholdImage(std::span<std::uint8_t> image, const ImagePixels& pixels,
                    std::int32_t curveDepth, DarkPixels& dark, PixelVectors vectors) {
  dark.resize(pixels.width, pixels.height);
  std::uint8_t* rows = image.data() + pixels.rowsAt;
  const Darkness darkness(curveDepth);
  switch (pixels.bitsPerPixel) {
    case 32:
      thresholdTrueColour<4>(rows, pixels, darkness, vectors, dark);
      break;
    case 24:
      thresholdTrueColour<3>(rows, pixels, darkness, vectors, dark);
      break;
    case 16:
      thresholdHighColour(rows, pixels, darkness, dark);
      break;
    default:
      thresholdPalette(image.data() + bitmapHeadersSize, rows, pixels, darkness, dark);
      break;
  }
}

}  // namespace pq207
