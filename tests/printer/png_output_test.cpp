// The PNG of the paper: 2 x 2 pixels a dot, the waiting line, the blank strip, long rolls, file
// faults.

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

std::optional<GreyImage> render(VirtualPrinter& printer, const std::string& name) {
  const std::string path = tempPath(name);
  std::string error;
  if (!printer.writePng(path, error)) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  return decodePng(path);
}

std::size_t blackPixels(const GreyImage& image) {
  std::size_t count = 0;
  for (const std::uint8_t pixel : image.pixels) count += pixel == 0;
  return count;
}

TEST(PrinterPng, EachDotIsTwoByTwoBlackPixels) {
  VirtualPrinter printer(PrinterConfig{.width = PaperWidth::Dots384});
  feed(printer, curveLine(384, {3, 383}) + Bytes{0x1B, 0x4A, 0x01} + curveLine(384, {0}));
  const auto image = render(printer, "dots.png");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 768);
  ASSERT_EQ(image->height, 6);
  const std::pair<int, int> dotPixels[] = {{6, 0},   {7, 0},   {6, 1}, {7, 1},
                                           {766, 0}, {767, 1}, {0, 4}, {1, 5}};
  for (const auto& [x, y] : dotPixels) {
    EXPECT_EQ(image->at(x, y), 0) << x << ", " << y;
  }
  EXPECT_EQ(blackPixels(*image), 12U);
  EXPECT_EQ(image->at(8, 0), 255);
}

TEST(PrinterPng, EmptyPaperIsABlankStrip) {
  for (const PaperWidth width : {PaperWidth::Dots240, PaperWidth::Dots384}) {
    VirtualPrinter printer(PrinterConfig{.width = width});
    const auto image = render(printer, "empty.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, static_cast<int>(width) * 2);
    EXPECT_EQ(image->height, static_cast<int>(printer::blankStripRows) * 2);
    EXPECT_EQ(blackPixels(*image), 0U);
  }
}

// The image shows a line that never ended, without ending it: feeding on continues that line.
TEST(PrinterPng, WaitingLineIsShownButStaysWaiting) {
  VirtualPrinter printer(PrinterConfig{.fontPaths = {blockFontPath()}});
  feed(printer, ascii("A\nA") + Bytes{0xCE});
  const auto image = render(printer, "waiting.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 64);
  EXPECT_EQ(image->at(0, 32), 0);   // the second A
  EXPECT_EQ(image->at(18, 34), 0);  // top-left corner of the lone lead byte's box
  EXPECT_EQ(printer.paper().rows(), 16U);
  feed(printer, Bytes{0xA2, 0x0A});
  EXPECT_TRUE(paperIs(printer.paper(), 32, {{0, 0, 16, 8}, {16, 0, 16, 24}}));
}

Bytes blankFeeds(int count) {
  Bytes feeds;
  for (int i = 0; i < count; ++i) feeds.insert(feeds.end(), {0x1B, 0x4A, 0xFF});
  return feeds;
}

// The height in a PNG file's header, read without decoding the image.
std::uint32_t pngHeight(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  return head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
}

// A roll far taller than any screen, and than 16 bits count, is still one image.
TEST(PrinterPng, LongRollIsOneImage) {
  VirtualPrinter printer;
  feed(printer, blankFeeds(200));
  const std::string path = tempPath("long.png");
  std::string error;
  ASSERT_TRUE(printer.writePng(path, error)) << error;
  EXPECT_EQ(pngHeight(path), 200U * 255 * 2);
}

// The rows are encoded as they come: in a 32-bit process a roll whose pixels are more than
// memory holds (2 GB at a byte a pixel) is still written.
TEST(PrinterPng, RollBeyondMemoryIsWritten) {
  if constexpr (sizeof(void*) > 4) {
    GTEST_SKIP() << "a 64-bit process would hold this roll's pixels too";
  } else {
    VirtualPrinter printer(PrinterConfig{.width = PaperWidth::Dots384, .maxRows = 1U << 21});
    feed(printer, blankFeeds(5400));
    const std::string path = tempPath("beyond_memory.png");
    std::string error;
    ASSERT_TRUE(printer.writePng(path, error)) << error;
    EXPECT_EQ(pngHeight(path), 5400U * 255 * 2);
  }
}

TEST(PrinterPng, FileFaultsGiveAReason) {
  VirtualPrinter printer;
  feed(printer, ascii("A\n"));
  std::string error;
  const std::string missingFolder = tempPath("no_such_folder/paper.png");
  EXPECT_FALSE(printer.writePng(missingFolder, error));
  EXPECT_NE(error.find(missingFolder), std::string::npos) << error;
  if (access("/dev/full", W_OK) == 0) {
    error.clear();
    EXPECT_FALSE(printer.writePng("/dev/full", error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace printer_test
