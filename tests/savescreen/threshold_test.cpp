// The pixel step against the luminance formula itself, and on images the screen never gives:
// a 32-bit pixel's fourth byte in use, and images whose headers do not hold their rows.

#include "screen/threshold.h"

#include <gtest/gtest.h>

#include "screen/capture.h"

namespace pq207 {
namespace {

class ThresholdTest : public ::testing::Test {
 protected:
  ~ThresholdTest() override { platform::useNoScreen(); }

  // A capture of a whole `width` x `height` screen whose pixel (x, y) has `colourAt(x, y)`.
  static std::vector<std::uint8_t> capture(std::int32_t width, std::int32_t height, int bpp,
                                           const platform::ColourAt& colourAt) {
    std::string error;
    auto framebuffer = platform::Framebuffer::fromColours(width, height, bpp, colourAt, error);
    EXPECT_TRUE(framebuffer) << error;
    if (!framebuffer) return {};
    platform::useFramebuffer(std::move(*framebuffer));
    ByteBuffer image;
    captureScreenImage(0, 0, width, height, image);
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

}  // namespace
}  // namespace pq207
