// The receipt printer model against the micro printer, with the block font: its solid 8 x 16
// 'A' scales to the receipt printer's 12 x 24 font A and 9 x 17 font B.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::Model;
using printer::PaperWidth;

const Bytes lf = ascii("\n");
const Bytes cjkBlock{0xCE, 0xA2};  // U+5FAE, solid 16 x 16
Bytes bitImage(std::uint8_t mode, const Bytes& columns) {
  const std::size_t bytesPerColumn = mode >= 32 ? 3 : 1;
  return Bytes{0x1B, 0x2A, mode, static_cast<std::uint8_t>(columns.size() / bytesPerColumn), 0x00} +
         columns;
}

DotCase receipt(DotCase c) {
  c.model = Model::Receipt;
  if (c.width == PaperWidth::Dots240) c.width = PaperWidth::Dots384;
  return c;
}

// Lines advance by at least 30 dot rows on the receipt printer.
INSTANTIATE_TEST_SUITE_P(
    Receipt, PrinterDots,
    testing::Values(
        receipt({"font_a_is_12_by_24", ascii("A\n"), 30, {{0, 0, 24, 12}}}),
        receipt({"font_b_is_9_by_17", Bytes{0x1B, 0x4D, 0x01} + ascii("A\n"), 30, {{0, 0, 17, 9}}}),
        receipt({"wraps_at_32_columns_at_384_dots",
                 ascii(std::string(33, 'A')) + lf,
                 60,
                 {{0, 0, 24, 384}, {30, 0, 24, 12}}}),
        receipt({"wraps_at_48_columns_at_576_dots",
                 ascii(std::string(49, 'A')) + lf,
                 60,
                 {{0, 0, 24, 576}, {30, 0, 24, 12}},
                 {},
                 PaperWidth::Dots576}),
        receipt({"starts_in_single_byte_mode_and_pairs_after_fs_and",
                 Bytes{0x1C, 0x26} + cjkBlock + lf,
                 30,
                 {{0, 0, 24, 24}}}),
        receipt({"double_height_is_48_rows",
                 Bytes{0x1D, 0x21, 0x01} + ascii("A\n"),
                 48,
                 {{0, 0, 48, 12}}}),
        receipt({"esc_2_restores_its_30_rows",
                 Bytes{0x1B, 0x33, 0x00, 0x1B, 0x32} + ascii("A\n"),
                 30,
                 {{0, 0, 24, 12}}}),
        receipt({"tab_stops_every_8_cells_of_12_dots", ascii("\tA\n"), 30, {{0, 96, 24, 12}}}),
        // 203-dpi 8-dot images: each bit three rows high, single density two dots wide.
        receipt({"eight_dot_single_density_bits_are_3_rows_by_2_dots",
                 Bytes{0x1B, 0x33, 0x00} + bitImage(0, {0x81}) + lf,
                 24,
                 {{0, 0, 3, 2}, {21, 0, 3, 2}}}),
        receipt({"eight_dot_double_density_bits_are_3_rows_by_1_dot",
                 Bytes{0x1B, 0x33, 0x00} + bitImage(1, {0x80, 0x80}) + lf,
                 24,
                 {{0, 0, 3, 2}}}),
        receipt({"twenty_four_dot_images_keep_a_row_per_bit",
                 Bytes{0x1B, 0x33, 0x00} + bitImage(33, {0x80, 0x00, 0x01}) + lf,
                 24,
                 {{0, 0, 1, 1}, {23, 0, 1, 1}}}),
        DotCase{"micro_starts_in_two_byte_mode", cjkBlock + lf, 16, {{0, 0, 16, 16}}}),
    pq207test::caseName);

// In single-byte mode the two bytes of a pair are two characters of code table 0, which the
// block font lacks: two boxes, as wide as two font A cells.
TEST(ReceiptModel, PairBytesAreTwoCharactersAfterReset) {
  printer::VirtualPrinter printer(blockFont(PaperWidth::Dots384, Model::Receipt));
  feed(printer, Bytes{0x1C, 0x26, 0x1B, 0x40} + cjkBlock + ascii("A\n"));
  const printer::Paper& paper = printer.paper();
  EXPECT_TRUE(paper.dot(1, 1) && paper.dot(1, 13));  // the two boxes' top edges
  EXPECT_FALSE(paper.dot(12, 6));                    // hollow
  EXPECT_TRUE(paper.dot(12, 24) && paper.dot(12, 35) && !paper.dot(12, 36));  // 'A' after them
}

}  // namespace
}  // namespace printer_test
