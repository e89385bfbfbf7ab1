// The bitmap file image of a screen rectangle, on framebuffer screens of every depth.

#include "screen/capture.h"

#include <gtest/gtest.h>

#include <string>

namespace pq207 {
namespace {

using platform::Rgb;

std::uint32_t le16(const ByteBuffer& b, int at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t le32(const ByteBuffer& b, int at) { return le16(b, at) | le16(b, at + 2) << 16; }

// The raw value of a pixel of the image, counted from the top-left of the rectangle: the
// 0x00RRGGBB word at 24 and 32 bits, the 5-5-5 word at 16, else the palette index.
std::uint32_t imagePixel(const ByteBuffer& image, int x, int y) {
  const int bpp = static_cast<int>(le16(image, 28));
  const int height = static_cast<int>(le32(image, 22));
  const int stride = static_cast<int>(le32(image, 34)) / height;
  const int row = static_cast<int>(le32(image, 10)) + (height - 1 - y) * stride;
  if (bpp >= 8) {
    const int at = row + x * bpp / 8;
    std::uint32_t value = 0;
    for (int i = 0; i < bpp / 8 && i < 3; ++i) value |= std::uint32_t{image[at + i]} << (8 * i);
    return value;
  }
  const int bit = x * bpp;
  return (image[row + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
}

class CaptureTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::useNoScreen(); }

  static void showScreen(std::int32_t width, std::int32_t height, int bpp,
                         const platform::ColourAt& colourAt) {
    std::string error;
    auto framebuffer = platform::Framebuffer::fromColours(width, height, bpp, colourAt, error);
    ASSERT_TRUE(framebuffer) << error;
    platform::useFramebuffer(std::move(*framebuffer));
  }
  static void showWhiteScreen(std::int32_t width, std::int32_t height, int bpp) {
    showScreen(width, height, bpp, [](std::int32_t, std::int32_t) { return Rgb{255, 255, 255}; });
  }
};

struct LayoutCase {
  int bpp;
  std::int32_t width;
  std::int32_t height;
  std::uint32_t stride;
  std::uint32_t colours;
  std::uint32_t size;
};

TEST_F(CaptureTest, HeaderFieldsAndColourTableAtEveryDepth) {
  const LayoutCase cases[] = {
      {24, 3, 2, 12, 0, 78},  // 9 pixel bytes and 3 fill bytes a row
      {24, 4, 2, 12, 0, 78},  // no fill bytes
      {32, 5, 1, 20, 0, 74},
      {16, 3, 2, 8, 0, 70},
      {8, 3, 2, 4, 256, 54 + 1024 + 8},
      {4, 3, 2, 4, 16, 54 + 64 + 8},
      {1, 3, 2, 4, 2, 54 + 8 + 8},
      {1, 33, 1, 8, 2, 54 + 8 + 8},  // 33 bits take two words
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bpp << " bpp, " << c.width << " x " << c.height);
    showWhiteScreen(40, 10, c.bpp);
    ByteBuffer image;
    captureScreenImage(1, 2, c.width, c.height, image);
    ASSERT_EQ(image.GetSize(), static_cast<int>(c.size));
    EXPECT_EQ(image[0], 'B');
    EXPECT_EQ(image[1], 'M');
    EXPECT_EQ(le32(image, 2), c.size);
    EXPECT_EQ(le16(image, 6), 0u);
    EXPECT_EQ(le16(image, 8), 0u);
    EXPECT_EQ(le32(image, 10), 54 + 4 * c.colours);
    EXPECT_EQ(le32(image, 14), 40u);
    EXPECT_EQ(le32(image, 18), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(le32(image, 22), static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(le16(image, 26), 1u);
    EXPECT_EQ(le16(image, 28), static_cast<std::uint32_t>(c.bpp));
    EXPECT_EQ(le32(image, 30), 0u);
    EXPECT_EQ(le32(image, 34), c.stride * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(le32(image, 38), 3780u);
    EXPECT_EQ(le32(image, 42), 3780u);
    EXPECT_EQ(le32(image, 46), c.colours);
    EXPECT_EQ(le32(image, 50), 0u);

    const std::vector<platform::PaletteEntry> palette = platform::screenFormat().palette;
    ASSERT_EQ(palette.size(), c.colours);
    for (std::uint32_t i = 0; i < c.colours; ++i) {
      const int at = 54 + 4 * static_cast<int>(i);
      EXPECT_EQ(image[at], palette[i].blue) << "entry " << i;
      EXPECT_EQ(image[at + 1], palette[i].green) << "entry " << i;
      EXPECT_EQ(image[at + 2], palette[i].red) << "entry " << i;
      EXPECT_EQ(image[at + 3], 0) << "entry " << i;
    }
  }
}

TEST_F(CaptureTest, ColourTableEntriesAreBlueGreenRedZero) {
  showWhiteScreen(4, 4, 4);
  ByteBuffer image;
  captureScreenImage(0, 0, 1, 1, image);
  ASSERT_EQ(image.GetSize(), 54 + 64 + 4);
  const auto entry = [&](int i) {
    return std::vector<int>{image[54 + 4 * i], image[55 + 4 * i], image[56 + 4 * i],
                            image[57 + 4 * i]};
  };
  EXPECT_EQ(entry(0), (std::vector<int>{0x00, 0x00, 0x00, 0}));   // black
  EXPECT_EQ(entry(1), (std::vector<int>{0x00, 0x00, 0x80, 0}));   // dark red
  EXPECT_EQ(entry(12), (std::vector<int>{0xFF, 0x00, 0x00, 0}));  // blue
  EXPECT_EQ(entry(15), (std::vector<int>{0xFF, 0xFF, 0xFF, 0}));  // white
}

class CaptureRowsTest : public CaptureTest, public ::testing::WithParamInterface<int> {};

// Every pixel differs, so a row or column taken from the wrong place shows.
TEST_P(CaptureRowsTest, BottomRowFirstWithBlueGreenRedAtTheStartOfEveryPixel) {
  const int bpp = GetParam();
  const auto colourAt = [](std::int32_t x, std::int32_t y) {
    return Rgb{static_cast<std::uint8_t>(0x10 + x), static_cast<std::uint8_t>(0x80 + y), 0x33};
  };
  showScreen(8, 6, bpp, colourAt);
  const int left = 2, top = 1, width = 3, height = 4;
  ByteBuffer image;
  captureScreenImage(left, top, width, height, image);
  const int stride = 12;  // three pixels: 9 bytes filled to 12 at 24 bits, 12 at 32
  ASSERT_EQ(image.GetSize(), 54 + stride * height);

  // Bytes 54 to 56: the bottom-left pixel; the top-left one starts (height - 1) rows further.
  EXPECT_EQ(image[54], 0x33);
  EXPECT_EQ(image[55], 0x80 + top + height - 1);
  EXPECT_EQ(image[56], 0x10 + left);
  const int topLeft = 54 + (height - 1) * stride;
  EXPECT_EQ(image[topLeft], 0x33);
  EXPECT_EQ(image[topLeft + 1], 0x80 + top);
  EXPECT_EQ(image[topLeft + 2], 0x10 + left);

  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb c = colourAt(left + x, top + y);
      const std::uint32_t expected = std::uint32_t{c.red} << 16 | c.green << 8 | c.blue;
      EXPECT_EQ(imagePixel(image, x, y), expected) << "x " << x << ", y " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TrueColour, CaptureRowsTest, ::testing::Values(24, 32),
                         ::testing::PrintToStringParamName());

TEST_F(CaptureTest, RowFillBytesAreZero) {
  showWhiteScreen(8, 2, 24);
  ByteBuffer image;
  captureScreenImage(0, 0, 3, 2, image);
  ASSERT_EQ(image.GetSize(), 78);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(image[54 + 12 * row + i], 0xFF);
    for (int i = 9; i < 12; ++i) EXPECT_EQ(image[54 + 12 * row + i], 0) << "row " << row;
  }
}

struct DepthValues {
  int bpp;
  std::uint32_t white;
};

TEST_F(CaptureTest, PartsOffTheScreenAreBlack) {
  const DepthValues depths[] = {{32, 0xFFFFFF}, {24, 0xFFFFFF}, {16, 0x7FFF}, {8, 15},
                                {4, 15},        {2, 3},         {1, 1}};
  for (const DepthValues& d : depths) {
    SCOPED_TRACE(::testing::Message() << d.bpp << " bpp");
    showWhiteScreen(4, 3, d.bpp);
    ByteBuffer image;
    // One pixel beyond every edge of the 4 x 3 screen.
    captureScreenImage(-1, -1, 6, 5, image);
    ASSERT_GT(image.GetSize(), 54);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool onScreen = x >= 1 && x <= 4 && y >= 1 && y <= 3;
        EXPECT_EQ(imagePixel(image, x, y), onScreen ? d.white : 0u) << "x " << x << ", y " << y;
      }
    }
  }
}

TEST_F(CaptureTest, RectangleWhollyOffTheScreenIsBlack) {
  showWhiteScreen(4, 3, 24);
  ByteBuffer image;
  captureScreenImage(100, -50, 2, 2, image);
  ASSERT_EQ(image.GetSize(), 54 + 8 * 2);
  for (int i = 54; i < image.GetSize(); ++i) EXPECT_EQ(image[i], 0) << "byte " << i;
}

struct EmptyCase {
  const char* what;
  std::int32_t left, top, width, height;
};

TEST_F(CaptureTest, NoImageForAnEmptyOrOversizedRectangle) {
  const EmptyCase cases[] = {
      {"width 0", 0, 0, 0, 2},
      {"height 0", 0, 0, 3, 0},
      {"negative width", 0, 0, -1, 2},
      {"negative height", 0, 0, 3, -5},
      {"both at the most negative", 0, 0, INT32_MIN, INT32_MIN},
      {"larger than a byte buffer holds", 0, 0, 40000, 40000},
      {"widest rows", INT32_MIN, 0, INT32_MAX, 2},
  };
  showWhiteScreen(4, 3, 32);
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ByteBuffer image;
    image.Add(0x42);  // a leftover byte must not survive
    captureScreenImage(c.left, c.top, c.width, c.height, image);
    EXPECT_EQ(image.GetSize(), 0);
  }
}

TEST_F(CaptureTest, NoImageWithoutAScreen) {
  platform::useNoScreen();
  ByteBuffer image;
  captureScreenImage(0, 0, 3, 2, image);
  EXPECT_EQ(image.GetSize(), 0);
}

TEST_F(CaptureTest, ScreenSizeFollowsTheScreen) {
  showWhiteScreen(7, 5, 16);
  const ScreenSize shown = getScreenSize();
  EXPECT_EQ(shown.width, 7);
  EXPECT_EQ(shown.height, 5);
  platform::useNoScreen();
  const ScreenSize none = getScreenSize();
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(none.height, 0);
}

TEST_F(CaptureTest, PaletteDepthsPackTheLeftmostPixelIntoTheHighestBits) {
  const Rgb red{255, 0, 0}, white{255, 255, 255}, blue{0, 0, 255}, black{};
  struct PackCase {
    int bpp;
    Rgb colours[3];
    std::vector<int> row;  // the image's only pixel row
  };
  const PackCase cases[] = {
      {8, {red, white, blue}, {9, 15, 12, 0}},
      {4, {red, white, blue}, {0x9F, 0xC0, 0, 0}},
      {1, {white, black, white}, {0xA0, 0, 0, 0}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bpp << " bpp");
    // The rectangle starts one pixel in, so the copy has to move pixels within their bytes.
    showScreen(4, 2, c.bpp,
               [&](std::int32_t x, std::int32_t) { return x == 0 ? black : c.colours[x - 1]; });
    ByteBuffer image;
    bitmapToFileImage({1, 1, 3, 1}, image);
    const int pixelsAt = 54 + 4 * (1 << c.bpp);
    ASSERT_EQ(image.GetSize(), pixelsAt + 4);
    const std::vector<int> row(image.GetData() + pixelsAt, image.GetData() + pixelsAt + 4);
    EXPECT_EQ(row, c.row);
  }
}

}  // namespace
}  // namespace pq207
