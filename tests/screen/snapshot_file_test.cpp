// The snapshot file: the captured image turned black and white, at the screen's own depth,
// and what happens when it cannot be saved.

#include "save_screen_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
using SnapshotFileTest = SaveScreenTest<Ch>;
TYPED_TEST_SUITE(SnapshotFileTest, Flavours, FlavourNames);

TYPED_TEST(SnapshotFileTest, ExactBytesOfATinyImage) {
  // Top row: black, white, red (76); bottom row: green (150), blue (28), grey 5 (5). The
  // default curveDepth 10 darkens black and the grey only.
  const platform::Rgb top[] = {black, white, red};
  const platform::Rgb bottom[] = {green, blue, {5, 5, 5}};
  this->showScreen(3, 2, 24,
                   [&](std::int32_t x, std::int32_t y) { return y == 0 ? top[x] : bottom[x]; });
  EXPECT_EQ(this->saveScreen(u"tiny.bmp"), 0.0);
  const Bytes expected = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,    // file header
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bits
      0, 0, 0, 0, 24, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,  // compression, image size, 3780
      0, 0, 0, 0, 0, 0, 0, 0,                                       // colours used, important
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0, 0, 0,  // bottom row, 3 fill
                                                                      // bytes
      0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,  // top row
  };
  EXPECT_EQ(this->readFile(u"tiny.bmp"), expected);
  // rowsPerDot 2/240 is rounded up as a 32-bit real, so row 1 lands just below position 120.
  EXPECT_EQ(this->writes(), (std::vector<Bytes>{curveLine({119}), feedOneDot, feedOneDot}));
}

TYPED_TEST(SnapshotFileTest, ExactBytesAtOneBitPerPixel) {
  // 10 x 1: the row takes two bytes and two fill bytes; pixels from the highest bit down.
  this->showScreen(10, 1, 1, [](std::int32_t x, std::int32_t) {
    return x == 0 || x == 3 || x == 9 ? black : white;
  });
  EXPECT_EQ(this->saveScreen(u"mono.bmp"), 0.0);
  const std::optional<Bytes> file = this->readFile(u"mono.bmp");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 54u + 8 + 4);
  EXPECT_EQ(Bytes(file->begin() + 54, file->end()),
            (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,  // entry 0 black, entry 1 white
                   0b0110'1111, 0b1000'0000, 0, 0}));
}

// What a pixel of the saved file shows, read in the depth's own encoding: dark, light, or
// neither (a colour that is not the black or white the file must hold).
enum class Shade { Dark, Light, Neither };

struct SavedPixels {
  std::vector<Shade> shades;  // bottom row first, left to right
  bool fillIsZero = true;     // every bit of a row past its last pixel
  bool tableIsBlackAndWhite = true;
};

SavedPixels readSavedPixels(const Bytes& file, int bpp, std::int32_t width, std::int32_t height) {
  SavedPixels saved;
  const std::size_t colours = bpp <= 8 ? std::size_t{1} << bpp : 0;
  const std::size_t rowsAt = 54 + 4 * colours;
  const std::size_t rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp);
  const std::size_t stride = (rowBits + 31) / 32 * 4;
  if (file.size() != rowsAt + stride * static_cast<std::size_t>(height)) return {};
  if (colours > 0) {
    saved.tableIsBlackAndWhite =
        Bytes(file.begin() + 54, file.begin() + 62) == Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  }
  for (std::int32_t r = 0; r < height; ++r) {
    const std::uint8_t* row = file.data() + rowsAt + static_cast<std::size_t>(r) * stride;
    for (std::int32_t k = 0; k < width; ++k) {
      const std::size_t bit = static_cast<std::size_t>(k) * static_cast<std::size_t>(bpp);
      const std::uint8_t* p = row + bit / 8;
      Shade shade = Shade::Neither;
      if (bpp >= 24) {
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) shade = Shade::Dark;
        if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF) shade = Shade::Light;
        if (bpp == 32 && p[3] != 0) shade = Shade::Neither;  // the capture leaves it 0
      } else if (bpp == 16) {
        const std::uint32_t word = p[0] | std::uint32_t{p[1]} << 8;
        if (word == 0x0000) shade = Shade::Dark;
        if (word == 0x7FFF) shade = Shade::Light;
      } else {
        const std::uint32_t index = (*p >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index == 0) shade = Shade::Dark;
        if (index == 1) shade = Shade::Light;
      }
      saved.shades.push_back(shade);
    }
    for (std::size_t bit = rowBits; bit < stride * 8; ++bit) {
      if ((row[bit / 8] >> (7 - bit % 8)) & 1) saved.fillIsZero = false;
    }
  }
  return saved;
}

// At every depth each pixel is read where it lies, judged on its colour, and written back as
// black or white in that depth's encoding; the lines printed follow the same judgement.
TYPED_TEST(SnapshotFileTest, BlackAndWhiteAtEveryDepth) {
  constexpr std::int32_t width = 5, height = 15;  // 15 rows: 16 dots per row
  const std::vector<platform::Rgb> colourful{black, white, red, green, blue};  // at 100: D L D L D
  const std::vector<platform::Rgb> blackWhite{black, white};
  const std::vector<platform::Rgb> greys{black, {0x80, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, white};
  struct Case {
    int bpp;
    const std::vector<platform::Rgb>& colours;
  };
  const Case cases[] = {{32, colourful}, {24, colourful}, {16, colourful}, {8, colourful},
                        {4, colourful},  {2, greys},      {1, blackWhite}};
  this->setParam(curveDepthParam, u"100");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits per pixel");
    const auto colourAt = [&c](std::int32_t x, std::int32_t y) {
      return c.colours[static_cast<std::size_t>(x * 3 + y * 2) % c.colours.size()];
    };
    this->showScreen(width, height, c.bpp, colourAt);
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);

    std::vector<Shade> expected;
    std::vector<Bytes> lines;
    for (std::int32_t r = 0; r < height; ++r) {
      for (std::int32_t k = 0; k < width; ++k) {
        const platform::Rgb colour = colourAt(k, height - 1 - r);
        expected.push_back(colour == black || colour == red || colour == blue ? Shade::Dark
                                                                              : Shade::Light);
      }
    }
    for (std::int32_t k = 0; k < width; ++k) {
      std::vector<int> positions;
      for (std::int32_t r = 1; r < height; ++r) {
        if (expected[static_cast<std::size_t>(r * width + k)] == Shade::Dark)
          positions.push_back(16 * r);
      }
      lines.push_back(positions.empty() ? feedOneDot : curveLine(positions));
    }
    EXPECT_EQ(this->writes(), lines);

    const std::optional<Bytes> file = this->readFile(u"snap.bmp");
    ASSERT_TRUE(file);
    const SavedPixels saved = readSavedPixels(*file, c.bpp, width, height);
    EXPECT_EQ(saved.shades, expected);
    EXPECT_TRUE(saved.fillIsZero);
    EXPECT_TRUE(saved.tableIsBlackAndWhite);
  }
}

TYPED_TEST(SnapshotFileTest, ReplacesAnExistingFile) {
  {
    std::ofstream old(this->fsPath(u"snap.bmp"), std::ios::binary);
    old << std::string(5000, 'x');
  }
  this->showScreen(2, 2, 32, [](std::int32_t, std::int32_t) { return black; });
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
  const std::optional<Bytes> file = this->readFile(u"snap.bmp");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 54u + 16);
  EXPECT_EQ(Bytes(file->begin() + 54, file->end()), Bytes(16, 0));
}

// Every column is printed before the file is tried; a file that cannot be made or written is a
// failure for the host.
TYPED_TEST(SnapshotFileTest, FileFaults) {
  this->showScreen(4, 8, 24, [](std::int32_t x, std::int32_t) { return x % 2 ? black : white; });
  EXPECT_EQ(this->saveScreen(u"no such folder/snap.bmp"), 1.0);
  EXPECT_EQ(this->writes().size(), 4u);
  EXPECT_FALSE(this->fileExists(u"no such folder"));

  EXPECT_EQ(this->run(u"SAVESCREEN(/dev/full)"), 1.0);
  EXPECT_EQ(this->writes().size(), 4u);

  EXPECT_EQ(this->run(u"SAVESCREEN(" + this->pathOf(u"") + u")"), 1.0);  // a folder
  EXPECT_EQ(this->writes().size(), 4u);
}

}  // namespace
}  // namespace pq207test
