// Whole pages against golden images. PQ207_UPDATE_GOLDEN=1 rewrites the golden files instead;
// look at every rewritten image before keeping it.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

const Bytes reset{0x1B, 0x40};
const Bytes normalSize{0x1D, 0x21, 0x00};
const Bytes doubleSize{0x1D, 0x21, 0x11};
Bytes feedDots(std::uint8_t n) { return {0x1B, 0x4A, n}; }

// Code page 936 texts.
const Bytes microPrinter{0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA};  // 微型打印机
const Bytes printTest{0xB4, 0xF2, 0xD3, 0xA1, 0xB2, 0xE2, 0xCA, 0xD4};  // 打印测试
const Bytes receiptWord{0xCA, 0xD5, 0xBE, 0xDD};                        // 收据
const Bytes temperature{0xCE, 0xC2, 0xB6, 0xC8};                        // 温度
const Bytes degreesCelsius{0xA1, 0xE6};                                 // ℃
const Bytes milk{0xC5, 0xA3, 0xC4, 0xCC};                               // 牛奶
const Bytes bread{0xC3, 0xE6, 0xB0, 0xFC};                              // 面包
const Bytes total{0xBA, 0xCF, 0xBC, 0xC6};                              // 合计
const Bytes thanks{0xD0, 0xBB, 0xD0, 0xBB, 0xBB, 0xDD, 0xB9, 0xCB};     // 谢谢惠顾

// The curve lines of a screen print, one per screen column: a frame along the paper, a sine
// wave across it and a filled disc; every eighth column is empty and goes out as ESC J 1.
Bytes screenPrint(int dots, int columns) {
  Bytes stream;
  const double centre = dots / 2.0;
  const double radius = dots / 6.0;
  for (int column = 0; column < columns; ++column) {
    std::vector<int> positions;
    if (column % 8 != 7) {
      const int wave =
          static_cast<int>(centre + (dots / 3.0) * std::sin(column * std::numbers::pi / 24));
      const double dx = column - columns / 2.0;
      for (int p = 1; p < dots; ++p) {
        const bool frame = p <= 2 || p >= dots - 3;
        const bool disc = dx * dx + (p - centre) * (p - centre) < radius * radius;
        if (frame || disc || p == wave) positions.push_back(p);
      }
    }
    stream = stream + curveLine(dots, positions);
  }
  return stream;
}

struct GoldenCase {
  const char* name;
  PaperWidth width;
  std::function<Bytes()> stream;
};

Bytes asciiPage() {
  return ascii("Hello, micro printer!\n") + ascii("0123456789 ABCDEFGHIJKLM\r") +
         ascii("nopqrstuvwxyz ~!@#$%^&*()\n") + ascii("col\tTAB\tx\n") +
         ascii("This line is longer than thirty characters, so it wraps.\n") + ascii("end");
}

Bytes chinesePage() {
  return microPrinter + ascii("\n") + printTest + ascii(" OK\n") + temperature + ascii(": 25.3") +
         degreesCelsius + ascii("\n") + doubleSize + microPrinter + normalSize + ascii("\n") +
         microPrinter + microPrinter + microPrinter + microPrinter + microPrinter + ascii("\n");
}

Bytes receipt() {
  const int dots = 384;
  Bytes logo;
  for (int column = 0; column < 48; ++column) {
    std::vector<int> positions;
    for (int p = 150; p < 234; ++p) {
      const int d = std::abs(p - 192) + std::abs(column - 24);
      if (d < 24 && (d > 18 || (p + column) % 6 == 0)) positions.push_back(p);
    }
    logo = logo + curveLine(dots, positions);
  }
  return reset + doubleSize + ascii("  RECEIPT ") + receiptWord + ascii("\n") + normalSize +
         Bytes{0x1B, 0x61, 0x01} + microPrinter + ascii(" No. 0042\n") + feedDots(8) + milk +
         ascii("\t2 x 3.50\t7.00\n") + bread + ascii("\t1 x 4.20\t4.20\n") +
         ascii("--------------------------------\n") + total + ascii("\t\t\t11.20\n") +
         feedDots(16) + logo + feedDots(16) + Bytes{0x1B, 0x21, 0x30} + thanks +
         Bytes{0x1B, 0x21, 0x00} + ascii("\n") + Bytes{0x1D, 0x56, 0x42, 0x10};
}

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class PrinterGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(PrinterGolden, MatchesTheGoldenImage) {
  const GoldenCase& c = GetParam();
  VirtualPrinter printer(PrinterConfig{.width = c.width});
  feed(printer, c.stream());
  const std::string golden = std::string(PQ207_PRINTER_GOLDEN_DIR) + "/" + c.name + ".png";
  const char* update = std::getenv("PQ207_UPDATE_GOLDEN");
  const bool updating = update && std::string(update) == "1";
  const std::string target = updating ? golden : tempPath(std::string(c.name) + ".png");
  std::string error;
  ASSERT_TRUE(printer.writePng(target, error)) << error;
  if (updating) return;

  const auto actual = decodePng(target);
  const auto expected = decodePng(golden);
  ASSERT_TRUE(actual) << "cannot decode " << target;
  ASSERT_TRUE(expected) << "no golden image " << golden << " (PQ207_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual->pixels.size(); ++i) {
    differing += actual->pixels[i] != expected->pixels[i];
  }
  EXPECT_EQ(differing, 0U) << "pixels differ from " << golden << "; the new image is " << target;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrinterGolden,
    testing::Values(
        GoldenCase{"ascii_text_240", PaperWidth::Dots240, asciiPage},
        GoldenCase{"chinese_text_384", PaperWidth::Dots384, chinesePage},
        GoldenCase{"screen_print_240", PaperWidth::Dots240, [] { return screenPrint(240, 96); }},
        GoldenCase{"screen_print_384", PaperWidth::Dots384, [] { return screenPrint(384, 96); }},
        GoldenCase{"mixed_receipt_384", PaperWidth::Dots384, receipt}),
    [](const testing::TestParamInfo<GoldenCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace printer_test
