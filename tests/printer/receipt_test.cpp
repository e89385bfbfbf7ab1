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

const PrinterConfig receiptModel{.width = PaperWidth::Dots384, .model = printer::Model::Receipt};

bool dotsIn(const printer::Paper& paper, std::size_t top, std::size_t bottom, int left, int right) {
  for (std::size_t row = top; row < bottom && row < paper.rows(); ++row) {
    for (int x = left; x < right; ++x) {
      if (paper.dot(row, x)) return true;
    }
  }
  return false;
}

// The prices stand at dot 288 (ESC $) whatever the item's name: below the title nothing is
// printed between the names' end and there, but the rule.
TEST(PrinterReceiptModel, PricesStandWhereEscDollarPutsThem) {
  VirtualPrinter printer(receiptModel);
  feed(printer, receiptBytes("positions_full_cut.bin"));
  const printer::Paper& paper = printer.paper();
  ASSERT_GT(paper.rows(), 150U);
  int priceLines = 0;
  // Six lines of 30 rows after the title: four with prices, the rule, the note; then the cut.
  for (std::size_t top = 30; top < 210; top += 30) {
    bool rule = false;
    for (std::size_t row = top; row < top + 30; ++row) rule = rule || fullRow(paper, row);
    if (rule) continue;
    for (std::size_t row = top; row < top + 30; ++row) {
      for (int x = 200; x < 288; ++x)
        ASSERT_FALSE(paper.dot(row, x)) << "row " << row << " x " << x;
    }
    priceLines += dotsIn(paper, top, top + 30, 288, 348);
  }
  EXPECT_EQ(priceLines, 4);
  EXPECT_TRUE(printer.reports().empty()) << printer.reports().front();
}

// The page's 120 rows come first: the title at dot 60, the price turned along the left edge
// in the area's lower rows; then the line after the page.
TEST(PrinterReceiptModel, PageModeLabelLandsWhereItWasDrawn) {
  VirtualPrinter printer(receiptModel);
  feed(printer, receiptBytes("page_mode_partial_cut.bin"));
  const printer::Paper& paper = printer.paper();
  ASSERT_GT(paper.rows(), 120U);
  EXPECT_TRUE(dotsIn(paper, 0, 24, 60, 180));  // PAGE MODE
  EXPECT_FALSE(dotsIn(paper, 0, 24, 0, 60));
  EXPECT_TRUE(dotsIn(paper, 48, 72, 60, 180));  // second line
  EXPECT_TRUE(dotsIn(paper, 72, 120, 0, 24));   // 9.99, bottom to top
  EXPECT_FALSE(dotsIn(paper, 0, 60, 0, 24));
  EXPECT_FALSE(dotsIn(paper, 72, 120, 24, 384));
  EXPECT_TRUE(dotsIn(paper, 120, 150, 0, 60));  // after the page
}

}  // namespace
}  // namespace printer_test
