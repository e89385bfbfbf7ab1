// Cuts as dashed rows across the paper, on exact dots.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;

// A cut mark of 8 rows from `row` on: dashes 4 dots on and 4 off across `dots`, two rows
// thick, in rows 3 and 4; a partial cut leaves the middle 16 dots (a bridge) uncut.
std::vector<Block> cutMark(int row, int dots, bool partial) {
  std::vector<Block> dashes;
  for (int x = 0; x < dots; x += 8) {
    for (int dot = x; dot < x + 4; ++dot) {
      const bool bridge = partial && dot >= dots / 2 - 8 && dot < dots / 2 + 8;
      if (!bridge) dashes.push_back({row + 3, dot, 2, 1});
    }
  }
  return dashes;
}

std::vector<Block> joined(std::vector<Block> a, const std::vector<Block>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, PrinterDots,
    testing::Values(
        DotCase{"full_cut", Bytes{0x1D, 0x56, 0x00}, 8, cutMark(0, 240, false)},
        DotCase{"full_cut_as_a_digit", Bytes{0x1D, 0x56, 0x30}, 8, cutMark(0, 240, false)},
        DotCase{"partial_cut", Bytes{0x1D, 0x56, 0x01}, 8, cutMark(0, 240, true)},
        DotCase{"partial_cut_on_the_wide_paper",
                Bytes{0x1D, 0x56, 0x31},
                8,
                cutMark(0, 384, true),
                {},
                PaperWidth::Dots384},
        DotCase{"full_cut_after_a_feed", Bytes{0x1D, 0x56, 0x41, 0x05}, 13, cutMark(5, 240, false)},
        DotCase{"partial_cut_after_a_feed", Bytes{0x1D, 0x56, 0x42, 0x03}, 11,
                cutMark(3, 240, true)},
        DotCase{"cut_prints_the_waiting_line_first",
                ascii("A") + Bytes{0x1D, 0x56, 0x00} + ascii("A\n"), 40,
                joined({{0, 0, 16, 8}, {24, 0, 16, 8}}, cutMark(16, 240, false))},
        DotCase{"older_full_and_partial_cuts", Bytes{0x1B, 0x69, 0x1B, 0x6D}, 16,
                joined(cutMark(0, 240, false), cutMark(8, 240, true))}),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
