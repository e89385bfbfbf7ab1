// Receipts made by a receipt encoder (tests/printer/receipts/make_receipts.mjs): the image it
// encodes is a checkerboard of 4-dot squares, 64 dots wide and centred on the 384-dot paper, so
// the paper can be checked against it dot for dot; its rules are full rows of dots, and it
// ends with a cut.

#include <gtest/gtest.h>

#include "golden_pages.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

struct Receipt {
  const char* file;
  int imageRows;
  bool partialCut;
};

void PrintTo(const Receipt& r, std::ostream* os) { *os << r.file; }

class PrinterReceipt : public testing::TestWithParam<Receipt> {};

bool anyDot(const printer::Paper& paper, std::size_t row) {
  for (int x = 0; x < paper.dots(); ++x) {
    if (paper.dot(row, x)) return true;
  }
  return false;
}

bool fullRow(const printer::Paper& paper, std::size_t row) {
  for (int x = 0; x < paper.dots(); ++x) {
    if (!paper.dot(row, x)) return false;
  }
  return true;
}

TEST_P(PrinterReceipt, ImageDotForDotRulesAsLinesAndACut) {
  const Receipt& r = GetParam();
  VirtualPrinter printer(PrinterConfig{.width = PaperWidth::Dots384});
  feed(printer, receiptBytes(r.file));
  const printer::Paper& paper = printer.paper();
  ASSERT_GT(paper.rows(), 200U);

  constexpr int imageLeft = (384 - 64) / 2;
  for (int y = 0; y < r.imageRows; ++y) {
    for (int x = 0; x < paper.dots(); ++x) {
      const bool inImage = x >= imageLeft && x < imageLeft + 64;
      const bool black = inImage && ((x - imageLeft) / 4 + y / 4) % 2 == 0;
      ASSERT_EQ(paper.dot(static_cast<std::size_t>(y), x), black) << "x " << x << ", y " << y;
    }
  }

  // The single rule is one full row, the double rule two; the code page 936 reading of the
  // same bytes would print Chinese characters, never a full row.
  std::size_t fullRows = 0;
  for (std::size_t row = 0; row < paper.rows(); ++row) fullRows += fullRow(paper, row);
  EXPECT_EQ(fullRows, 3U);

  // The last row with dots is the cut mark's: a feed may follow it.
  std::size_t dashes = paper.rows() - 1;
  while (dashes > 0 && !anyDot(paper, dashes)) --dashes;
  for (int x = 0; x < paper.dots(); ++x) {
    const bool bridge = r.partialCut && x >= 184 && x < 200;
    EXPECT_EQ(paper.dot(dashes, x), x % 8 < 4 && !bridge) << "cut mark at x " << x;
  }

  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"ESC p (drawer pulse) has no drawer to open"});
}

INSTANTIATE_TEST_SUITE_P(Receipts, PrinterReceipt,
                         testing::Values(Receipt{"raster_full_cut.bin", 32, false},
                                         Receipt{"columns_partial_cut.bin", 48, true}),
                         pq207test::printedName);

}  // namespace
}  // namespace printer_test
