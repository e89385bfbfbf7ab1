// The X11 screen backend against real X servers: a window of known colours on the root window,
// captured at the server's depth. The servers come from scripts/with-xvfb.sh.

#include <gtest/gtest.h>
#include <poll.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "x11_test_window.h"

namespace {

using namespace x11test;
using platform::Rgb;
using platform::ScreenCopyResult;

std::uint32_t rowsPixel(const std::vector<std::uint8_t>& rows, int width, int height, int bpp,
                        int x, int y) {
  const int stride = (width * bpp + 31) / 32 * 4;
  const std::uint8_t* pixel = rows.data() + (height - 1 - y) * stride + x * bpp / 8;
  std::uint32_t value = 0;
  for (int i = 0; i < bpp / 8 && i < 3; ++i) value |= std::uint32_t{pixel[i]} << (8 * i);
  return value;
}

class X11ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::useNoScreen(); }

  // The display named by `variable`; skips the test when it is not set.
  static std::string displayFrom(const char* variable) {
    const char* name = std::getenv(variable);
    return name && *name ? name : "";
  }

  // Shows the test window on `name`, captures from one pixel left of and above the screen to
  // the window's far corner, and checks every pixel.
  static void captureWindow(const std::string& name, int serverDepth, int bpp) {
    TestWindow window(name);
    ASSERT_NE(window.display(), nullptr) << "cannot open " << name;
    ASSERT_EQ(window.depth(), serverDepth) << name << " is not the server it should be";
    ASSERT_TRUE(window.show()) << "the window on " << name << " was never exposed";

    std::string error;
    ASSERT_TRUE(platform::useX11Screen(name, error)) << error;
    const platform::ScreenFormat format = platform::screenFormat();
    EXPECT_EQ(format.width, 640);
    EXPECT_EQ(format.height, 480);
    ASSERT_EQ(format.bitsPerPixel, bpp);
    EXPECT_TRUE(format.palette.empty());

    const int width = windowWidth + 1;
    const int height = windowHeight + 1;
    std::vector<std::uint8_t> rows(platform::dibStride(width, bpp) * height, 0xAA);
    ASSERT_EQ(platform::copyScreenRect({-1, -1, width, height}, bpp, rows),
              ScreenCopyResult::Copied);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool offScreen = x == 0 || y == 0;
        const Block& block = blockAt(x - 1 + offScreen, y - 1 + offScreen);
        const std::uint32_t expected = offScreen ? 0 : bpp == 32 ? block.at32 : block.at16;
        EXPECT_EQ(rowsPixel(rows, width, height, bpp, x, y), expected)
            << "x " << x - 1 << ", y " << y - 1;
      }
    }
    if (bpp == 32) {
      // The byte after blue, green and red carries no colour.
      EXPECT_EQ(rows[3], 0);
    }
  }
};

TEST_F(X11ScreenTest, Depth24ServerGives32BitPixels) {
  const std::string name = displayFrom("PQ207_TEST_DISPLAY");
  if (name.empty())
    GTEST_SKIP() << "PQ207_TEST_DISPLAY is not set: no depth-24 X server to test against "
                    "(scripts/with-xvfb.sh starts one)";
  captureWindow(name, 24, 32);
}

TEST_F(X11ScreenTest, Depth16ServerGives555Pixels) {
  const std::string name = displayFrom("PQ207_TEST_DISPLAY16");
  if (name.empty())
    GTEST_SKIP() << "PQ207_TEST_DISPLAY16 is not set: no depth-16 X server to test against "
                    "(scripts/with-xvfb.sh starts one)";
  captureWindow(name, 16, 16);
}

TEST_F(X11ScreenTest, Depth8ServerGivesColormapIndices) {
  const std::string name = displayFrom("PQ207_TEST_DISPLAY8");
  if (name.empty())
    GTEST_SKIP() << "PQ207_TEST_DISPLAY8 is not set: no depth-8 X server to test against "
                    "(scripts/with-xvfb.sh starts one)";
  TestWindow window(name);
  ASSERT_NE(window.display(), nullptr) << "cannot open " << name;
  ASSERT_EQ(window.depth(), 8);
  ASSERT_TRUE(window.show());

  std::string error;
  ASSERT_TRUE(platform::useX11Screen(name, error)) << error;
  const platform::ScreenFormat format = platform::screenFormat();
  ASSERT_EQ(format.bitsPerPixel, 8);
  ASSERT_EQ(format.palette.size(), 256u);

  std::vector<std::uint8_t> rows(platform::dibStride(windowWidth, 8) * windowHeight);
  ASSERT_EQ(platform::copyScreenRect({0, 0, windowWidth, windowHeight}, 8, rows),
            ScreenCopyResult::Copied);
  for (int y = 0; y < windowHeight; ++y) {
    for (int x = 0; x < windowWidth; ++x) {
      const std::uint32_t index = rowsPixel(rows, windowWidth, windowHeight, 8, x, y);
      EXPECT_EQ(index, window.pixelFor(blockAt(x, y).colour)) << "x " << x << ", y " << y;
      const platform::PaletteEntry& entry = format.palette[index];
      EXPECT_EQ((Rgb{entry.red, entry.green, entry.blue}), blockAt(x, y).colour)
          << "x " << x << ", y " << y;
    }
  }
}

TEST_F(X11ScreenTest, DisplayThatCannotBeOpenedLeavesTheScreenAsItWas) {
  std::string error;
  auto framebuffer = platform::Framebuffer::fromColours(
      3, 2, 24, [](std::int32_t, std::int32_t) { return Rgb{}; }, error);
  ASSERT_TRUE(framebuffer) << error;
  platform::useFramebuffer(std::move(*framebuffer));

  EXPECT_FALSE(platform::useX11Screen(":20799", error));
  EXPECT_NE(error.find(":20799"), std::string::npos) << error;
  const platform::ScreenFormat format = platform::screenFormat();
  EXPECT_EQ(format.width, 3);
  EXPECT_EQ(format.bitsPerPixel, 24);
}

}  // namespace
