// Framebuffer screens: colours converted into each depth, PNG files of every colour type, and
// the rules of a rectangle copy.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_row_writer.h"
#include "platform/screen.h"

namespace {

using platform::Framebuffer;
using platform::Rgb;
using platform::ScreenCopyResult;

// Raw pixel values of a copy: 0x00RRGGBB at 24 and 32 bits, the 5-5-5 word at 16, else the
// palette index; y counts from the top.
std::uint32_t rowsPixel(const std::vector<std::uint8_t>& rows, int width, int height, int bpp,
                        int x, int y) {
  const int stride = (width * bpp + 31) / 32 * 4;
  const std::uint8_t* row = rows.data() + (height - 1 - y) * stride;
  if (bpp >= 8) {
    std::uint32_t value = 0;
    for (int i = 0; i < bpp / 8 && i < 3; ++i)
      value |= std::uint32_t{row[x * bpp / 8 + i]} << (8 * i);
    return value;
  }
  const int bit = x * bpp;
  return (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
}

std::vector<std::uint8_t> copyWholeScreen() {
  const platform::ScreenFormat format = platform::screenFormat();
  std::vector<std::uint8_t> rows(platform::dibStride(format.width, format.bitsPerPixel) *
                                 static_cast<std::size_t>(format.height));
  EXPECT_EQ(
      platform::copyScreenRect({0, 0, format.width, format.height}, format.bitsPerPixel, rows),
      ScreenCopyResult::Copied);
  return rows;
}

// A colour and the value it takes at each depth (the nearest palette entry at 8 bits and fewer).
struct Expected {
  Rgb colour;
  std::uint32_t at16, at8, at4, at2, at1;
};

const Expected colourImage[8] = {
    // top row
    {{0x00, 0x00, 0x00}, 0x0000, 0, 0, 0, 0},
    {{0xFF, 0xFF, 0xFF}, 0x7FFF, 15, 15, 3, 1},
    {{0xFF, 0x00, 0x00}, 0x7C00, 9, 9, 1, 0},
    {{0x00, 0xFF, 0x00}, 0x03E0, 10, 10, 1, 0},
    // bottom row
    {{0x00, 0x00, 0xFF}, 0x001F, 12, 12, 1, 0},
    {{0x80, 0x80, 0x80}, 0x4210, 8, 8, 1, 1},    // a hair nearer white than black
    {{0x12, 0x34, 0x56}, 0x08CA, 24, 4, 0, 0},   // cube (0, 51, 102); dark blue
    {{0xFF, 0xFF, 0x00}, 0x7FE0, 11, 11, 2, 1},  // light grey at 2 bits
};
constexpr int imageWidth = 4;
constexpr int imageHeight = 2;

std::uint32_t expectedAt(const Expected& e, int bpp) {
  switch (bpp) {
    case 32:
    case 24:
      return std::uint32_t{e.colour.red} << 16 | e.colour.green << 8 | e.colour.blue;
    case 16:
      return e.at16;
    case 8:
      return e.at8;
    case 4:
      return e.at4;
    case 2:
      return e.at2;
    default:
      return e.at1;
  }
}

void expectScreenShows(const Expected (&image)[8], int bpp) {
  const std::vector<std::uint8_t> rows = copyWholeScreen();
  for (int y = 0; y < imageHeight; ++y) {
    for (int x = 0; x < imageWidth; ++x) {
      EXPECT_EQ(rowsPixel(rows, imageWidth, imageHeight, bpp, x, y),
                expectedAt(image[y * imageWidth + x], bpp))
          << bpp << " bpp, x " << x << ", y " << y;
    }
  }
}

constexpr int depths[] = {32, 24, 16, 8, 4, 2, 1};

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::useNoScreen();
    std::filesystem::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  static void show(std::int32_t width, std::int32_t height, int bpp,
                   const platform::ColourAt& colourAt) {
    std::string error;
    auto framebuffer = Framebuffer::fromColours(width, height, bpp, colourAt, error);
    ASSERT_TRUE(framebuffer) << error;
    platform::useFramebuffer(std::move(*framebuffer));
  }

 private:
  std::filesystem::path dir_ = [] {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("pq207_screen_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

TEST_F(ScreenTest, ColoursAreConvertedIntoEachDepth) {
  for (const int bpp : depths) {
    show(imageWidth, imageHeight, bpp,
         [](std::int32_t x, std::int32_t y) { return colourImage[y * imageWidth + x].colour; });
    expectScreenShows(colourImage, bpp);
  }
}

TEST_F(ScreenTest, FormatGivesSizeDepthAndTheFixedPalette) {
  const std::size_t paletteSizes[] = {0, 0, 0, 256, 16, 4, 2};
  for (std::size_t i = 0; i < std::size(depths); ++i) {
    show(7, 3, depths[i], [](std::int32_t, std::int32_t) { return Rgb{}; });
    const platform::ScreenFormat format = platform::screenFormat();
    EXPECT_EQ(format.width, 7);
    EXPECT_EQ(format.height, 3);
    EXPECT_EQ(format.bitsPerPixel, depths[i]);
    ASSERT_EQ(format.palette.size(), paletteSizes[i]) << depths[i] << " bpp";
  }
  show(1, 1, 8, [](std::int32_t, std::int32_t) { return Rgb{}; });
  const std::vector<platform::PaletteEntry> palette = platform::screenFormat().palette;
  EXPECT_EQ(palette[0], (platform::PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(palette[15], (platform::PaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(palette[16 + 36 * 1 + 6 * 2 + 3], (platform::PaletteEntry{51, 102, 153, 0}));
  EXPECT_EQ(palette[255], (platform::PaletteEntry{238, 238, 238, 0}));
}

// Writes the test image, `channels` bytes a pixel.
void writePng(const std::string& path, int channels, const std::vector<std::uint8_t>& pixels) {
  std::string error;
  ASSERT_TRUE(platform::writePng(path, {imageWidth, imageHeight, channels, pixels}, error))
      << error;
}

// The colour type byte of a PNG's header, so each case is known to hold the type it names.
enum ColourType : char { grey = 0, rgb = 2, palette = 3, greyAlpha = 4, rgbAlpha = 6 };

char colourTypeOf(const std::string& file) {
  std::ifstream bytes(file, std::ios::binary);
  std::vector<char> header(26);
  bytes.read(header.data(), 26);
  return header[25];
}

struct PngCase {
  const char* what;
  std::string file;
  ColourType colourType;
};

TEST_F(ScreenTest, PngOfEveryColourTypeLoadsAtEveryDepth) {
  std::vector<std::uint8_t> rgbPixels, rgbaPixels;
  for (const Expected& e : colourImage) {
    const Rgb c = e.colour;
    rgbPixels.insert(rgbPixels.end(), {c.red, c.green, c.blue});
    rgbaPixels.insert(rgbaPixels.end(), {c.red, c.green, c.blue, 0xFF});
  }
  writePng(path("rgb.png"), 3, rgbPixels);
  writePng(path("rgba.png"), 4, rgbaPixels);
  const PngCase cases[] = {
      {"rgb", path("rgb.png"), rgb},
      {"rgba", path("rgba.png"), rgbAlpha},
      // The codec writes no palettes: a 4-bit palette file of the same eight colours.
      {"palette", PQ207_PALETTE_PNG, palette},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(colourTypeOf(c.file), c.colourType);
    for (const int bpp : depths) {
      std::string error;
      auto framebuffer = Framebuffer::fromPng(c.file, bpp, error);
      ASSERT_TRUE(framebuffer) << error;
      EXPECT_EQ(framebuffer->width(), imageWidth);
      EXPECT_EQ(framebuffer->height(), imageHeight);
      platform::useFramebuffer(std::move(*framebuffer));
      expectScreenShows(colourImage, bpp);
    }
  }
}

TEST_F(ScreenTest, GreyPngsLoadAtEveryDepth) {
  const Expected greyImage[8] = {
      {{0x00, 0x00, 0x00}, 0x0000, 0, 0, 0, 0},   {{0xFF, 0xFF, 0xFF}, 0x7FFF, 15, 15, 3, 1},
      {{0x80, 0x80, 0x80}, 0x4210, 8, 8, 1, 1},   {{0xC0, 0xC0, 0xC0}, 0x6318, 7, 7, 2, 1},
      {{0x33, 0x33, 0x33}, 0x18C6, 59, 0, 0, 0},  {{0x30, 0x30, 0x30}, 0x18C6, 236, 0, 0, 0},
      {{0x66, 0x66, 0x66}, 0x318C, 102, 8, 1, 0}, {{0xEE, 0xEE, 0xEE}, 0x77BD, 255, 15, 3, 1},
  };
  std::vector<std::uint8_t> greyPixels, greyAlphaPixels;
  for (const Expected& e : greyImage) {
    greyPixels.push_back(e.colour.red);
    greyAlphaPixels.insert(greyAlphaPixels.end(), {e.colour.red, 0xFF});
  }
  writePng(path("grey.png"), 1, greyPixels);
  writePng(path("grey_alpha.png"), 2, greyAlphaPixels);
  const PngCase cases[] = {
      {"grey", path("grey.png"), grey},
      {"grey and alpha", path("grey_alpha.png"), greyAlpha},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(colourTypeOf(c.file), c.colourType);
    for (const int bpp : depths) {
      std::string error;
      auto framebuffer = Framebuffer::fromPng(c.file, bpp, error);
      ASSERT_TRUE(framebuffer) << error;
      platform::useFramebuffer(std::move(*framebuffer));
      expectScreenShows(greyImage, bpp);
    }
  }
}

// Mixed with black in linear light: half of white is 188, not 128.
TEST_F(ScreenTest, TransparencyIsCompositedOnBlackInLinearLight) {
  struct Pixel {
    Rgb colour;
    std::uint8_t alpha;
    std::uint32_t shown;
  };
  const Pixel pixels[imageWidth * imageHeight] = {
      {{0xFF, 0xFF, 0xFF}, 0x00, 0x000000}, {{0xFF, 0xFF, 0xFF}, 0xFF, 0xFFFFFF},
      {{0xFF, 0xFF, 0xFF}, 128, 0xBCBCBC},  {{200, 100, 50}, 128, 0x934822},
      {{0xFF, 0xFF, 0xFF}, 64, 0x898989},   {{200, 100, 50}, 0xFF, 0xC86432},
      {{128, 128, 128}, 192, 0x707070},     {{0xFF, 0xFF, 0xFF}, 1, 0x0D0D0D},
  };
  std::vector<std::uint8_t> rgba;
  for (const Pixel& p : pixels) {
    rgba.insert(rgba.end(), {p.colour.red, p.colour.green, p.colour.blue, p.alpha});
  }
  const std::string file = path("alpha.png");
  writePng(file, 4, rgba);
  std::string error;
  auto framebuffer = Framebuffer::fromPng(file, 24, error);
  ASSERT_TRUE(framebuffer) << error;
  platform::useFramebuffer(std::move(*framebuffer));
  const std::vector<std::uint8_t> rows = copyWholeScreen();
  for (int i = 0; i < imageWidth * imageHeight; ++i) {
    EXPECT_EQ(rowsPixel(rows, imageWidth, imageHeight, 24, i % imageWidth, i / imageWidth),
              pixels[i].shown)
        << "pixel " << i;
  }
}

// A PNG screen is sized from its header at once and decoded by the first copy: what the file
// holds then is what shows, and a file no longer whole fails that copy.
TEST_F(ScreenTest, APngScreenIsDecodedWhenFirstCopied) {
  const std::string file = path("screen.png");
  writePng(file, 3, std::vector<std::uint8_t>(imageWidth * imageHeight * 3, 0x00));
  std::string error;
  ASSERT_TRUE(platform::usePngScreen(file, 24, error)) << error;
  const platform::ScreenFormat format = platform::screenFormat();
  EXPECT_EQ(format.width, imageWidth);
  EXPECT_EQ(format.height, imageHeight);
  EXPECT_EQ(format.bitsPerPixel, 24);
  // White by the time of the copy.
  writePng(file, 3, std::vector<std::uint8_t>(imageWidth * imageHeight * 3, 0xFF));
  const std::vector<std::uint8_t> rows = copyWholeScreen();
  EXPECT_EQ(rowsPixel(rows, imageWidth, imageHeight, 24, 0, 0), 0xFFFFFFu);
  // Decoded once: later copies need the file no more.
  std::filesystem::remove(file);
  EXPECT_EQ(copyWholeScreen(), rows);

  writePng(file, 3, std::vector<std::uint8_t>(imageWidth * imageHeight * 3, 0x00));
  ASSERT_TRUE(platform::usePngScreen(file, 8, error)) << error;
  EXPECT_EQ(platform::screenFormat().palette.size(), 256u);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 20);
  std::vector<std::uint8_t> target(platform::dibStride(imageWidth, 8) * imageHeight);
  EXPECT_EQ(platform::copyScreenRect({0, 0, imageWidth, imageHeight}, 8, target),
            ScreenCopyResult::Failed);
  // Refused at once: a file that is no PNG, or a depth the screen does not have.
  EXPECT_FALSE(platform::usePngScreen(path("missing.png"), 24, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
  EXPECT_FALSE(platform::usePngScreen(file, 3, error));
}

TEST_F(ScreenTest, BadPngFilesGiveAnError) {
  const std::vector<std::uint8_t> rgb(imageWidth * imageHeight * 3, 0x80);
  const std::string whole = path("whole.png");
  writePng(whole, 3, rgb);
  const auto size = std::filesystem::file_size(whole);

  const std::string truncated = path("truncated.png");
  std::filesystem::copy_file(whole, truncated);
  std::filesystem::resize_file(truncated, size - 20);
  const std::string text = path("text.png");
  std::ofstream(text) << "not an image at all";
  const std::string empty = path("empty.png");
  std::ofstream{empty};

  struct BadCase {
    std::string file;
    int bpp;
  };
  const BadCase cases[] = {
      {path("missing.png"), 24},
      {truncated, 24},
      {text, 24},
      {empty, 24},
      {path(""), 24},
      {whole, 3},  // a depth the framebuffer does not have
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(Framebuffer::fromPng(c.file, c.bpp, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_TRUE(Framebuffer::fromPng(whole, 24, error)) << error;
}

// The header claims a side too long; the pixel data cannot fill it, so only a size check made
// before decoding gives the size as the reason.
TEST_F(ScreenTest, PngTooLargeIsRefusedBeforeItsPixelsAreDecoded) {
  const std::vector<std::uint8_t> rgb(imageWidth * imageHeight * 3, 0x80);
  const std::string whole = path("whole.png");
  writePng(whole, 3, rgb);
  const auto side = static_cast<std::uint32_t>(platform::maxFramebufferSide) + 1;
  const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{side, imageHeight}, {imageWidth, side}};
  for (const auto& [width, height] : sizes) {
    std::ifstream in(whole, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const std::string large = path("large.png");
    std::ofstream(large, std::ios::binary) << bytes;
    std::string error;
    EXPECT_FALSE(Framebuffer::fromPng(large, 24, error));
    EXPECT_NE(error.find(std::to_string(width) + " x " + std::to_string(height) +
                         " pixels; at most 8192 a side"),
              std::string::npos)
        << error;
  }
}

TEST_F(ScreenTest, FramebufferRefusesSizesAndDepthsItDoesNotHave) {
  struct BadCase {
    std::int32_t width, height;
    int bpp;
  };
  const BadCase cases[] = {
      {0, 1, 24}, {1, 0, 24}, {-3, 4, 24}, {platform::maxFramebufferSide + 1, 1, 24},
      {1, 1, 3},  {1, 1, 0},  {1, 1, 15},  {1, 1, 64}};
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(Framebuffer::fromColours(
        c.width, c.height, c.bpp, [](std::int32_t, std::int32_t) { return Rgb{}; }, error))
        << c.width << " x " << c.height << " at " << c.bpp;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(Framebuffer::fromColours(1, 1, 24, platform::ColourAt{}, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ScreenTest, CopyResultsForEachWayItCanGoWrong) {
  std::vector<std::uint8_t> rows(8);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 1}, 24, rows), ScreenCopyResult::NoScreen);
  EXPECT_EQ(platform::screenFormat().width, 0);
  EXPECT_EQ(platform::screenFormat().bitsPerPixel, 0);

  show(4, 4, 24, [](std::int32_t, std::int32_t) { return Rgb{1, 2, 3}; });
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 1}, 24, rows), ScreenCopyResult::Copied);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 0, 1}, 24, rows), ScreenCopyResult::EmptyRect);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, -1}, 24, rows), ScreenCopyResult::EmptyRect);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 1}, 32, rows), ScreenCopyResult::DepthChanged);
  std::vector<std::uint8_t> small(7), large(9);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 1}, 24, small), ScreenCopyResult::WrongSize);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 1}, 24, large), ScreenCopyResult::WrongSize);
  EXPECT_EQ(platform::copyScreenRect({0, 0, 2, 2}, 24, rows), ScreenCopyResult::WrongSize);
}

TEST_F(ScreenTest, CopyOverwritesWhateverTheBufferHeld) {
  show(4, 2, 1, [](std::int32_t x, std::int32_t) { return x % 2 ? Rgb{255, 255, 255} : Rgb{}; });
  // From one pixel left of the screen: black, then the screen's black, white, black, white.
  std::vector<std::uint8_t> rows(8, 0xFF);
  ASSERT_EQ(platform::copyScreenRect({-1, 0, 5, 2}, 1, rows), ScreenCopyResult::Copied);
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{0x28, 0, 0, 0, 0x28, 0, 0, 0}));
}

TEST_F(ScreenTest, AnotherScreenReplacesTheFirst) {
  show(4, 2, 24, [](std::int32_t, std::int32_t) { return Rgb{}; });
  show(6, 3, 16, [](std::int32_t, std::int32_t) { return Rgb{}; });
  const platform::ScreenFormat format = platform::screenFormat();
  EXPECT_EQ(format.width, 6);
  EXPECT_EQ(format.bitsPerPixel, 16);
}

}  // namespace
