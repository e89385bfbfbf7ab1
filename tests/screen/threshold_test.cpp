// The pixel step against the luminance formula itself, by each way it can judge 32-bit rows, and
// on images the screen never gives: a 32-bit pixel's fourth byte in use, and images whose headers
// do not hold their rows.

#include "screen/threshold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "screen/capture.h"

namespace pq207 {
namespace {

class ThresholdTest : public ::testing::Test {
 protected:
  ~ThresholdTest() override { platform::useNoScreen(); }

  // A capture of the `width` x `height` rectangle at (left, top) of a screen that ends there,
  // whose pixel (x, y) has `colourAt(x, y)`.
  static std::vector<std::uint8_t> capture(std::int32_t width, std::int32_t height, int bpp,
                                           const platform::ColourAt& colourAt,
                                           std::int32_t left = 0, std::int32_t top = 0) {
    std::string error;
    auto framebuffer =
        platform::Framebuffer::fromColours(left + width, top + height, bpp, colourAt, error);
    EXPECT_TRUE(framebuffer) << error;
    if (!framebuffer) return {};
    platform::useFramebuffer(std::move(*framebuffer));
    ByteBuffer image;
    captureScreenImage(left, top, width, height, image);
    return {image.GetData(), image.GetData() + image.GetSize()};
  }
};

// Every pixel is dark exactly when trunc((B x 0.11 + G x 0.59) + R x 0.30) < curveDepth. The
// top row holds the 256 greys, whose weighted sums all fall on a whole luminance (some of them
// just short of it, like greys 23, 41, 46, 55 and 159: a lone tie in either half of sixteen
// pixels judged together); the rest are scattered colours.
TEST_F(ThresholdTest, MatchesTheLuminanceFormula) {
  const auto colourAt = [](std::int32_t x, std::int32_t y) {
    if (y == 0) {
      const auto v = static_cast<std::uint8_t>(x);
      return platform::Rgb{v, v, v};
    }
    const std::uint32_t h = (static_cast<std::uint32_t>(x) * 2654435761u) ^
                            (static_cast<std::uint32_t>(y) * 40503u + 12345u) * 2246822519u;
    return platform::Rgb{static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16),
                         static_cast<std::uint8_t>(h >> 24)};
  };
  for (const int bpp : {32, 24}) {
    for (const std::int32_t curveDepth :
         {-1, 0, 1, 10, 23, 41, 46, 55, 100, 159, 200, 255, 256, 9999}) {
      SCOPED_TRACE(testing::Message() << bpp << " bits, curveDepth " << curveDepth);
      std::vector<std::uint8_t> image = capture(256, 40, bpp, colourAt);
      const std::vector<std::uint8_t> original = image;
      const std::optional<ImagePixels> pixels = readImagePixels(image);
      ASSERT_TRUE(pixels);
      DarkPixels darkPixels;
      thresholdImage(image, *pixels, curveDepth, darkPixels);
      int wrong = 0;
      for (std::int32_t r = 0; r < pixels->height; ++r) {
        for (std::int32_t k = 0; k < pixels->width; ++k) {
          const std::size_t at = pixels->rowsAt + static_cast<std::size_t>(r) * pixels->stride +
                                 static_cast<std::size_t>(k * bpp / 8);
          const double luminance =
              (original[at] * 0.11 + original[at + 1] * 0.59) + original[at + 2] * 0.30;
          const bool isDark = static_cast<std::int32_t>(luminance) < curveDepth;
          const std::uint8_t shade = isDark ? 0x00 : 0xFF;
          wrong += darkPixels.dark(k, r) != isDark;
          wrong += image[at] != shade || image[at + 1] != shade || image[at + 2] != shade;
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(ThresholdTest, FourthByteOfA32BitPixelKeepsItsValue) {
  // 3 x 2, dark where x == y (top-left and the middle of the bottom row).
  std::vector<std::uint8_t> image = capture(3, 2, 32, [](std::int32_t x, std::int32_t y) {
    return x == y ? platform::Rgb{0, 0, 0} : platform::Rgb{200, 200, 200};
  });
  for (std::size_t i = 0; i < 6; ++i) image[54 + 4 * i + 3] = static_cast<std::uint8_t>(0xA0 + i);
  const std::optional<ImagePixels> pixels = readImagePixels(image);
  ASSERT_TRUE(pixels);
  DarkPixels darkPixels;
  thresholdImage(image, *pixels, 10, darkPixels);

  // Bottom row first: (0,1) light, (1,1) dark, (2,1) light; then (0,0) dark, (1,0) and (2,0) light.
  const bool dark[6] = {false, true, false, true, false, false};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::uint8_t shade = dark[i] ? 0x00 : 0xFF;
    const std::uint8_t* p = image.data() + 54 + 4 * i;
    EXPECT_EQ(
        std::vector<std::uint8_t>(p, p + 4),
        (std::vector<std::uint8_t>{shade, shade, shade, static_cast<std::uint8_t>(0xA0 + i)}));
  }
  ASSERT_EQ(darkPixels.width(), 3);
  ASSERT_EQ(darkPixels.height(), 2);
  for (std::int32_t k = 0; k < 3; ++k) {
    for (std::int32_t r = 0; r < 2; ++r) {
      EXPECT_EQ(darkPixels.dark(k, r), dark[r * 3 + k]) << "column " << k << " row " << r;
    }
  }
}

TEST_F(ThresholdTest, HeadersMustHoldTheRows) {
  const auto white = [](std::int32_t, std::int32_t) { return platform::Rgb{255, 255, 255}; };
  const std::vector<std::uint8_t> good = capture(5, 3, 8, white);
  ASSERT_EQ(good.size(), 54u + 1024 + 8 * 3);
  const std::optional<ImagePixels> pixels = readImagePixels(good);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->rowsAt, 54u + 1024);
  EXPECT_EQ(pixels->stride, 8u);
  EXPECT_EQ(pixels->colours, 256u);

  struct Case {
    const char* what;
    std::size_t at;  // a byte to change, or SIZE_MAX to cut the last byte instead
    std::uint8_t value;
  };
  const Case cases[] = {
      {"cut by one byte", SIZE_MAX, 0}, {"not BM", 0, 'X'},
      {"3 bits per pixel", 28, 3},      {"no width", 18, 0},
      {"negative height", 25, 0x80},    {"one row too many", 22, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = good;
    if (c.at == SIZE_MAX) {
      bad.pop_back();
    } else {
      bad[c.at] = c.value;
    }
    EXPECT_FALSE(readImagePixels(bad));
  }
  EXPECT_FALSE(readImagePixels({}));
  EXPECT_FALSE(readImagePixels(std::span(good).first(53)));
}

// Each way of judging 32-bit rows, run over one table of images: widths off every block of 16,
// 32 and 64 pixels, sides of one pixel, every screen depth, curveDepth at and past its ends,
// rectangles at odd places in the screen and images at odd addresses, and pixels whose luminance
// is exactly curveDepth (the ties the vectors leave to the plain loop). Each way must give the
// plain loop's bytes and dark bits, and what the formula gives pixel by pixel.
struct PixelCase {
  std::string what;
  int bpp;
  std::int32_t width;
  std::int32_t height;
  std::int32_t curveDepth;
  platform::ColourAt colourAt;  // on the screen, whose top-left the capture may leave out
  // Worked out by hand, when given: the capture's rows from the top, '#' for a dot.
  std::vector<std::string> dots = {};
  std::int32_t left = 0;  // of the capture
  std::int32_t top = 0;
  std::size_t shift = 0;  // bytes before the image in memory, kept as they are
};

class PixelPathTest : public ThresholdTest, public testing::WithParamInterface<PixelVectors> {
 protected:
  // The image thresholded by `vectors`, `shift` bytes of 0xA5 before it.
  static std::vector<std::uint8_t> thresholded(const std::vector<std::uint8_t>& image,
                                               const ImagePixels& pixels, const PixelCase& c,
                                               PixelVectors vectors, DarkPixels& dark) {
    std::vector<std::uint8_t> memory(c.shift, 0xA5);
    memory.insert(memory.end(), image.begin(), image.end());
    thresholdImage(std::span(memory).subspan(c.shift), pixels, c.curveDepth, dark, vectors);
    return memory;
  }
};

platform::Rgb grey(int level) {
  const auto v = static_cast<std::uint8_t>(level);
  return {v, v, v};
}

platform::Rgb scattered(std::int32_t x, std::int32_t y) {
  const std::uint32_t h = (static_cast<std::uint32_t>(x) * 2654435761u) ^
                          (static_cast<std::uint32_t>(y) * 40503u + 12345u) * 2246822519u;
  return {static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16),
          static_cast<std::uint8_t>(h >> 24)};
}

// Scattered colours, and grey `level` (luminance exactly `level`) where `at(x, y)`.
template <class At>
platform::ColourAt tiesWhere(int level, At at) {
  return [level, at](std::int32_t x, std::int32_t y) {
    return at(x, y) ? grey(level) : scattered(x, y);
  };
}

// Row padding, a partly used byte's spare bits and the fourth byte of 32-bit pixels, set to
// values the pixel step must leave as they are.
void fillSpareBits(std::vector<std::uint8_t>& image, const ImagePixels& pixels) {
  const auto width = static_cast<std::size_t>(pixels.width);
  const auto bits = static_cast<std::size_t>(pixels.bitsPerPixel);
  for (std::size_t r = 0; r < static_cast<std::size_t>(pixels.height); ++r) {
    std::uint8_t* row = image.data() + pixels.rowsAt + r * pixels.stride;
    for (std::size_t bit = width * bits; bit < 8 * pixels.stride; ++bit) {
      if ((bit + r) % 3 != 0) row[bit / 8] |= static_cast<std::uint8_t>(0x80 >> bit % 8);
    }
    for (std::size_t k = 0; bits == 32 && k < width; ++k) {
      row[4 * k + 3] = static_cast<std::uint8_t>(37 * k + r);
    }
  }
}

// The pixel step the simple way, pixel by pixel: the colour a pixel shows at its depth, the
// formula in double precision, the pixel rewritten black or white. Dark pixels by row from the
// bottom, then column.
struct WorkedOut {
  std::vector<std::uint8_t> image;
  std::vector<std::vector<bool>> dark;
};
WorkedOut workedOut(const std::vector<std::uint8_t>& original, const ImagePixels& pixels,
                    std::int32_t curveDepth) {
  const auto isDark = [curveDepth](const std::uint8_t* bgr) {
    return static_cast<std::int32_t>((bgr[0] * 0.11 + bgr[1] * 0.59) + bgr[2] * 0.30) < curveDepth;
  };
  const auto widened = [](unsigned word, unsigned shift) {
    const unsigned v = (word >> shift) & 0x1F;
    return static_cast<std::uint8_t>((v << 3) | (v >> 2));
  };
  WorkedOut out{original, {}};
  const std::size_t bpp = static_cast<std::size_t>(pixels.bitsPerPixel);
  for (std::size_t r = 0; r < static_cast<std::size_t>(pixels.height); ++r) {
    const std::uint8_t* in = original.data() + pixels.rowsAt + r * pixels.stride;
    std::uint8_t* row = out.image.data() + pixels.rowsAt + r * pixels.stride;
    std::vector<bool>& dark = out.dark.emplace_back();
    for (std::size_t k = 0; k < static_cast<std::size_t>(pixels.width); ++k) {
      if (bpp >= 24) {
        dark.push_back(isDark(in + k * bpp / 8));
        std::fill_n(row + k * bpp / 8, 3, dark.back() ? 0x00 : 0xFF);
      } else if (bpp == 16) {
        const unsigned word = in[2 * k] | unsigned{in[2 * k + 1]} << 8;
        const std::uint8_t bgr[3] = {widened(word, 0), widened(word, 5), widened(word, 10)};
        dark.push_back(isDark(bgr));
        row[2 * k] = dark.back() ? 0x00 : 0xFF;
        row[2 * k + 1] = dark.back() ? 0x00 : 0x7F;
      } else {
        const std::size_t bit = k * bpp;
        const unsigned shift = static_cast<unsigned>(8 - bpp - bit % 8);
        const unsigned mask = (1u << bpp) - 1;
        const unsigned index = (in[bit / 8] >> shift) & mask;
        dark.push_back(isDark(original.data() + 54 + 4 * index));
        const unsigned now = dark.back() ? 0 : 1;  // the table's black and white entries
        row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~(mask << shift)) | now << shift);
      }
    }
  }
  if (bpp <= 8) {
    const std::uint8_t blackAndWhite[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
    std::copy(std::begin(blackAndWhite), std::end(blackAndWhite), out.image.begin() + 54);
  }
  return out;
}

// "" when equal, else how many bytes differ and the first of them.
std::string difference(std::span<const std::uint8_t> got, std::span<const std::uint8_t> want) {
  if (got.size() != want.size()) {
    return std::to_string(got.size()) + " bytes, not " + std::to_string(want.size());
  }
  std::size_t count = 0;
  std::size_t first = 0;
  for (std::size_t i = got.size(); i-- > 0;) {
    if (got[i] != want[i]) {
      ++count;
      first = i;
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " bytes differ, the first at " + std::to_string(first) + ": " +
         std::to_string(got[first]) + ", not " + std::to_string(want[first]);
}

std::vector<PixelCase> pixelCases() {
  constexpr platform::Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
  const auto rowOf = [](std::vector<platform::Rgb> colours) {
    return
        [colours](std::int32_t x, std::int32_t) { return colours.at(static_cast<std::size_t>(x)); };
  };
  const auto greys = [](std::int32_t x, std::int32_t) { return grey(x); };
  // Greys 22, 23 and 24 in the top row, then black and white.
  const auto greysOverBlackAndWhite = [](std::int32_t x, std::int32_t y) {
    return y == 0 ? grey(22 + x) : grey(255 * (x % 2));
  };
  const platform::ColourAt diagonalTies =
      tiesWhere(101, [](auto x, auto y) { return x == y || x == 129 - y; });
  constexpr auto int32Min = std::numeric_limits<std::int32_t>::min();
  constexpr auto int32Max = std::numeric_limits<std::int32_t>::max();
  std::vector<PixelCase> cases = {
      // Worked by hand: red 76.5, green 150.45, blue 28.05; grey 23 22.999999999999996.
      {"red, green, blue at red's luminance", 32, 3, 1, 76, rowOf({red, green, blue}), {"..#"}},
      {"greys 22, 23, 24 at 23, 32 bits", 32, 3, 2, 23, greysOverBlackAndWhite, {"##.", "#.#"}},
      {"greys 22, 23, 24 at 23, 24 bits", 24, 3, 1, 23, greysOverBlackAndWhite, {"##."}},
      // 5 bits a channel: grey 23 is kept as 2 and read as 16, grey 24 as 3 and 24.
      {"greys 23, 24 at 17, 16 bits", 16, 2, 1, 17, rowOf({grey(23), grey(24)}), {"#."}},
      {"greys 23, 24 at 16, 16 bits", 16, 2, 1, 16, rowOf({grey(23), grey(24)}), {".."}},
      // Red and dark red of the 16 colours: 76.5 and 38.4.
      {"red, dark red at 39, 4 bits", 4, 2, 1, 39, rowOf({red, {128, 0, 0}}), {".#"}},
      {"black, white at 1, 1 bit", 1, 2, 1, 1, rowOf({{0, 0, 0}, {255, 255, 255}}), {"#."}},

      // Every grey, each a tie at its own curveDepth, with curveDepth at and past its ends.
      {"greys at 0", 32, 256, 2, 0, greys},
      {"greys at 1", 32, 256, 2, 1, greys},
      {"greys at 23", 32, 256, 2, 23, greys},
      {"greys at 159", 32, 256, 2, 159, greys},
      {"greys at 255", 32, 256, 2, 255, greys},
      {"greys at 256", 32, 256, 2, 256, greys},
      {"greys at 257", 32, 256, 2, 257, greys},
      {"greys at -1", 32, 256, 2, -1, greys},
      {"greys at the least int32", 32, 256, 2, int32Min, greys},
      {"greys at the greatest int32", 32, 256, 2, int32Max, greys},
      {"greys at 128, 24 bits", 24, 256, 2, 128, greys, {}, 1, 1, 3},
      {"greys at 128, 16 bits", 16, 256, 2, 128, greys, {}, 1, 1, 3},
      {"greys at 128, 8 bits", 8, 256, 2, 128, greys, {}, 1, 1, 3},
      // All ties: no block of the vectors goes through.
      {"white at 255", 32, 70, 3, 255, [](std::int32_t, std::int32_t) { return grey(255); }},
      {"black at 0", 32, 70, 3, 0, [](std::int32_t, std::int32_t) { return grey(0); }},
      // Sums of 9 999, 10 000 and 10 001 at 100.
      {"either side of the bound", 32, 99, 2, 100,
       [](std::int32_t x, std::int32_t) {
         return std::array{platform::Rgb{120, 101, 40}, grey(100),
                           platform::Rgb{80, 99, 160}}[static_cast<std::size_t>(x % 3)];
       }},
      // One tie in a row: at the end of the first block of 32 (sixteen go in vectors), in
      // either half of the second (the plain loop finishes from 32 or from 48), in the last.
      {"a tie at 31", 32, 96, 2, 101, tiesWhere(101, [](auto x, auto) { return x == 31; })},
      {"a tie at 40", 32, 96, 2, 101, tiesWhere(101, [](auto x, auto) { return x == 40; })},
      {"a tie at 56", 32, 96, 2, 101, tiesWhere(101, [](auto x, auto) { return x == 56; })},
      {"a tie at 95", 32, 96, 2, 101, tiesWhere(101, [](auto x, auto) { return x == 95; })},
      // Ties at every place of a word, two to a row.
      {"ties on the diagonals", 32, 130, 70, 101, diagonalTies, {}, 1, 1, 1},
      {"ties on the diagonals, 24 bits", 24, 130, 70, 101, diagonalTies},
  };
  // Widths about every block, at odd places on the screen and in memory, at every depth.
  for (const int bpp : {32, 24, 16, 8, 4, 1}) {
    for (const std::int32_t width : {1, 3, 7, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 129}) {
      cases.push_back(
          {std::to_string(bpp) + " bits, " + std::to_string(width) + " wide",
           bpp,
           width,
           3,
           101,
           tiesWhere(101, [width](auto x, auto y) { return width > 60 && x == 50 + y; }),
           {},
           width % 5,
           1,
           static_cast<std::size_t>(width % 4)});
    }
    cases.push_back(
        {std::to_string(bpp) + " bits, 1 wide and 9 high", bpp, 1, 9, 100, scattered, {}, 3, 0, 1});
  }
  return cases;
}

TEST_P(PixelPathTest, GivesWhatThePlainLoopAndTheFormulaGive) {
  const PixelVectors vectors = GetParam();
  if (vectors > widestPixelVectors()) {
    GTEST_SKIP() << "this processor (or this build's target) has no "
                 << (vectors == PixelVectors::Avx2 ? "AVX2" : "SSE2");
  }
  for (const PixelCase& c : pixelCases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> image = capture(c.width, c.height, c.bpp, c.colourAt, c.left, c.top);
    const std::optional<ImagePixels> pixels = readImagePixels(image);
    ASSERT_TRUE(pixels);
    fillSpareBits(image, *pixels);
    const WorkedOut want = workedOut(image, *pixels, c.curveDepth);

    DarkPixels dark;
    const std::vector<std::uint8_t> got = thresholded(image, *pixels, c, vectors, dark);
    EXPECT_EQ(difference(std::span(got).first(c.shift), std::vector<std::uint8_t>(c.shift, 0xA5)),
              "");
    EXPECT_EQ(difference(std::span(got).subspan(c.shift), want.image), "");
    int wrong = 0;
    for (std::int32_t r = 0; r < c.height; ++r) {
      for (std::int32_t k = 0; k < c.width; ++k) {
        wrong += dark.dark(k, r) != want.dark[r][k];
        if (!c.dots.empty()) {
          wrong += dark.dark(k, r) != (c.dots.at(c.height - 1 - r).at(k) == '#');
        }
      }
      // The bits past the width stay clear.
      const std::size_t used = static_cast<std::size_t>(c.width) % DarkPixels::wordBits;
      if (used != 0) wrong += (dark.row(r)[dark.wordsPerRow() - 1] >> used) != 0;
    }
    EXPECT_EQ(wrong, 0);

    if (vectors == PixelVectors::Plain) continue;
    DarkPixels plainDark;
    const std::vector<std::uint8_t> plain =
        thresholded(image, *pixels, c, PixelVectors::Plain, plainDark);
    EXPECT_EQ(difference(got, plain), "");
    for (std::int32_t r = 0; r < c.height; ++r) {
      EXPECT_TRUE(std::equal(dark.row(r), dark.row(r) + dark.wordsPerRow(), plainDark.row(r)))
          << "row " << r;
    }
  }
}

std::string pathName(const testing::TestParamInfo<PixelVectors>& path) {
  switch (path.param) {
    case PixelVectors::Plain:
      return "Plain";
    case PixelVectors::Sse2:
      return "Sse2";
    case PixelVectors::Avx2:
      return "Avx2";
  }
  return "Unknown";
}
INSTANTIATE_TEST_SUITE_P(Paths, PixelPathTest,
                         testing::Values(PixelVectors::Plain, PixelVectors::Sse2,
                                         PixelVectors::Avx2),
                         pathName);

}  // namespace
}  // namespace pq207
