#pragma once
// Helpers for the virtual printer's tests: feeding byte lists, decoding PNGs, a tiny font.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer/virtual_printer.h"
#include "support/case_names.h"

namespace printer_test {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b);
// The bytes of an ASCII text.
Bytes ascii(const std::string& text);

void feed(printer::VirtualPrinter& printer, const Bytes& bytes);
// The bytes in chunks of `chunk` bytes (the last one shorter).
void feedInChunks(printer::VirtualPrinter& printer, const Bytes& bytes, std::size_t chunk);

// A curve line as a driver sends it: count and positions in one byte each at 240 dots, in two
// (low byte first) at 384 dots, then CR. No positions gives the feed ESC J 1 instead.
Bytes curveLine(int dots, const std::vector<int>& positions);

// An 8-bit grey image, 0 black, 255 white.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool operator==(const GreyImage&) const = default;
};

std::optional<GreyImage> decodePng(const std::string& path);

// A file name in the test's temporary folder.
std::string tempPath(const std::string& name);

// A font with a solid 8 x 16 'A', a solid 16 x 16 U+5FAE (code page 936 CE A2), a solid
// 8 x 16 U+00B7 (A1 A4), a 16-dot-wide 'W', an 'I' of one column (x 2, all rows), an 'L' (x 0
// on all rows, and the whole bottom row), a rule U+2500 (row 7, code page 437 C4) and a solid
// U+20AC; nothing else. Written once per process.
const std::string& blockFontPath();

// A rectangle of dots on the paper.
struct Block {
  int row;
  int x;
  int height;
  int width;
};

// The paper holds exactly `rows` rows with dots exactly inside `blocks`.
testing::AssertionResult paperIs(const printer::Paper& paper, std::size_t rows,
                                 const std::vector<Block>& blocks);

// A printer of the block font.
printer::PrinterConfig blockFont(printer::PaperWidth width = printer::PaperWidth::Dots240,
                                 printer::Model model = printer::Model::Micro);

// The outline of a box for a character without a glyph, `scale` times magnified.
std::vector<Block> boxBlocks(int x, int cellWidth, int scale = 1);

// A stream and the exact paper and reports it gives with the block font.
struct DotCase {
  const char* name;
  Bytes bytes;
  std::size_t rows;
  std::vector<Block> blocks;
  std::vector<std::string> reports = {};
  printer::PaperWidth width = printer::PaperWidth::Dots240;
  printer::Model model = printer::Model::Micro;
};

void PrintTo(const DotCase& c, std::ostream* os);

// Each file instantiates it with its own table of cases.
class PrinterDots : public testing::TestWithParam<DotCase> {};

}  // namespace printer_test
