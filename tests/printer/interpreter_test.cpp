// The interpreter on exact dots, with a font of solid blocks so every character's cell is plain.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

PrinterConfig blockFont(PaperWidth width = PaperWidth::Dots240) {
  return PrinterConfig{.width = width, .fontPath = blockFontPath()};
}

// The outline of a box for a character without a glyph, `scale` times magnified.
std::vector<Block> boxBlocks(int x, int cellWidth, int scale = 1) {
  const int s = scale;
  return {{1 * s, x + 1 * s, s, (cellWidth - 2) * s},
          {14 * s, x + 1 * s, s, (cellWidth - 2) * s},
          {2 * s, x + 1 * s, 12 * s, s},
          {2 * s, x + (cellWidth - 2) * s, 12 * s, s}};
}

struct TextCase {
  const char* name;
  Bytes bytes;
  std::size_t rows;
  std::vector<Block> blocks;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const Bytes cjkBlock{0xCE, 0xA2};  // U+5FAE, a solid 16 x 16 glyph in the block font

class PrinterText : public testing::TestWithParam<TextCase> {};

TEST_P(PrinterText, PrintsExactDots) {
  const TextCase& c = GetParam();
  VirtualPrinter printer(blockFont());
  feed(printer, c.bytes);
  EXPECT_TRUE(paperIs(printer.paper(), c.rows, c.blocks));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterText,
    testing::Values(
        TextCase{"line_feed_prints_the_line", ascii("A\n"), 16, {{0, 0, 16, 8}}},
        TextCase{"line_feed_on_an_empty_line_feeds_a_text_line", ascii("\n"), 16, {}},
        TextCase{"cr_prints_a_line_with_text", ascii("A\r"), 16, {{0, 0, 16, 8}}},
        TextCase{"cr_on_an_empty_line_does_nothing", ascii("\r\r"), 0, {}},
        TextCase{"cr_lf_after_text_leaves_a_blank_line", ascii("A\r\n"), 32, {{0, 0, 16, 8}}},
        TextCase{"pair_fills_a_wide_cell", cjkBlock + ascii("A\n"), 16, {{0, 0, 16, 24}}},
        TextCase{"narrow_glyph_of_a_pair_is_centred", Bytes{0xA1, 0xA4, 0x0A}, 16, {{0, 4, 16, 8}}},
        TextCase{"tab_moves_to_the_next_stop_of_8_cells",
                 ascii("A\tA\n"),
                 16,
                 {{0, 0, 16, 8}, {0, 64, 16, 8}}},
        TextCase{"tab_at_a_stop_moves_a_whole_stop", ascii("\t\tA\n"), 16, {{0, 128, 16, 8}}},
        TextCase{
            "tab_past_the_last_stop_fills_the_line", ascii("\t\t\t\tA\n"), 32, {{16, 0, 16, 8}}},
        TextCase{"long_line_wraps",
                 ascii(std::string(31, 'A') + "\n"),
                 32,
                 {{0, 0, 16, 240}, {16, 0, 16, 8}}},
        TextCase{"pair_that_does_not_fit_wraps_whole",
                 ascii(std::string(29, 'A')) + cjkBlock,
                 16,
                 {{0, 0, 16, 232}}},
        TextCase{
            "gs_size_doubles_both", Bytes{0x1D, 0x21, 0x11} + ascii("A\n"), 32, {{0, 0, 32, 16}}},
        TextCase{"gs_size_high_nibble_is_width",
                 Bytes{0x1D, 0x21, 0x20} + ascii("A\n"),
                 16,
                 {{0, 0, 16, 24}}},
        TextCase{"gs_size_low_nibble_is_height",
                 Bytes{0x1D, 0x21, 0x02} + ascii("A\n"),
                 48,
                 {{0, 0, 48, 8}}},
        TextCase{
            "gs_size_clamps_to_8", Bytes{0x1D, 0x21, 0xFF} + ascii("A\n"), 128, {{0, 0, 128, 64}}},
        TextCase{"esc_mode_double_width_and_height",
                 Bytes{0x1B, 0x21, 0x30} + ascii("A\n"),
                 32,
                 {{0, 0, 32, 16}}},
        TextCase{"esc_mode_double_height_only",
                 Bytes{0x1B, 0x21, 0x10} + ascii("A\n"),
                 32,
                 {{0, 0, 32, 8}}},
        TextCase{"esc_mode_zero_cancels_gs_size",
                 Bytes{0x1D, 0x21, 0x33, 0x1B, 0x21, 0x00} + ascii("A\n"),
                 16,
                 {{0, 0, 16, 8}}},
        TextCase{"mixed_sizes_stand_on_the_bottom_row",
                 ascii("A") + Bytes{0x1D, 0x21, 0x01} + ascii("A\n"),
                 32,
                 {{16, 0, 16, 8}, {0, 8, 32, 8}}},
        TextCase{"scaled_wide_line_wraps",
                 Bytes{0x1D, 0x21, 0x70} + ascii("AAAA\n"),
                 32,
                 {{0, 0, 16, 192}, {16, 0, 16, 64}}},
        TextCase{"reset_restores_size_and_drops_the_waiting_line",
                 Bytes{0x1D, 0x21, 0x11} + ascii("A") + Bytes{0x1B, 0x40} + ascii("A\n"),
                 16,
                 {{0, 0, 16, 8}}},
        TextCase{
            "reset_keeps_printed_paper", ascii("A\n") + Bytes{0x1B, 0x40}, 16, {{0, 0, 16, 8}}},
        TextCase{"missing_glyph_prints_a_box", ascii("B\n"), 16, boxBlocks(0, 8)},
        TextCase{"pair_without_glyph_prints_a_wide_box", Bytes{0xCE, 0xA3, 0x0A}, 16,
                 boxBlocks(0, 16)},
        TextCase{"glyph_wider_than_a_single_byte_cell_prints_a_box", ascii("W\n"), 16,
                 boxBlocks(0, 8)},
        TextCase{"box_is_magnified", Bytes{0x1D, 0x21, 0x11} + ascii("B\n"), 32,
                 boxBlocks(0, 8, 2)},
        TextCase{"lead_byte_without_trail_is_a_box_and_the_next_byte_counts", Bytes{0x81, 0x0A}, 16,
                 boxBlocks(0, 8)},
        TextCase{"control_bytes_print_nothing",
                 Bytes{0x00, 0x0E, 0x14, 0x16, 0x0C, 0x7F} + ascii("A\n"),
                 16,
                 {{0, 0, 16, 8}}},
        TextCase{"feed_prints_the_waiting_line_first",
                 ascii("A") + Bytes{0x1B, 0x4A, 0x05},
                 21,
                 {{0, 0, 16, 8}}},
        TextCase{"curve_line_prints_the_waiting_line_first",
                 ascii("A") + curveLine(240, {3}),
                 17,
                 {{0, 0, 16, 8}, {16, 3, 1, 1}}},
        TextCase{"cr_after_a_curve_line_adds_nothing",
                 curveLine(240, {3}) + ascii("\r"),
                 1,
                 {{0, 3, 1, 1}}},
        TextCase{"curve_line_of_no_dots_is_one_blank_row", Bytes{0x1B, 0x27, 0x00}, 1, {}}),
    [](const testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(PrinterFeed, EscJFeedsExactlyNRows) {
  for (const int n : {0, 1, 7, 255}) {
    VirtualPrinter printer(blockFont());
    feed(printer, Bytes{0x1B, 0x4A, static_cast<std::uint8_t>(n)});
    EXPECT_TRUE(paperIs(printer.paper(), static_cast<std::size_t>(n), {})) << "ESC J " << n;
  }
}

TEST(PrinterCurveLine, NarrowPaperPositionsLandOnTheirDots) {
  VirtualPrinter printer(blockFont(PaperWidth::Dots240));
  const Bytes line = curveLine(240, {0, 1, 100, 239, 240, 255});
  feed(printer, line + line);
  EXPECT_TRUE(paperIs(printer.paper(), 2, {{0, 0, 2, 2}, {0, 100, 2, 1}, {0, 239, 2, 1}}));
  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"ignored curve-line positions beyond the 240-dot paper"});
}

TEST(PrinterCurveLine, WidePaperTakesTwoBytePositions) {
  VirtualPrinter printer(blockFont(PaperWidth::Dots384));
  feed(printer, curveLine(384, {0, 255, 256, 300, 383, 384, 1000}) + curveLine(384, {}) +
                    curveLine(384, {2}));
  EXPECT_TRUE(
      paperIs(printer.paper(), 3,
              {{0, 0, 1, 1}, {0, 255, 1, 2}, {0, 300, 1, 1}, {0, 383, 1, 1}, {2, 2, 1, 1}}));
  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"ignored curve-line positions beyond the 384-dot paper"});
}

// One chunk, single bytes and odd chunk sizes cut characters, pairs and sequences anywhere.
TEST(PrinterStream, SplitChunksGiveTheSamePaper) {
  for (const PaperWidth width : {PaperWidth::Dots240, PaperWidth::Dots384}) {
    const int dots = static_cast<int>(width);
    const Bytes stream =
        Bytes{0x1B, 0x40, 0x1D, 0x21, 0x11} + ascii("Title\n") + Bytes{0x1D, 0x21, 0x00} +
        Bytes{0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA, 0x0D} + ascii("a\tb\n") +
        Bytes{0x1B, 0x33, 0x0A, 0x1B, 0x2A, 0x00, 0x03, 0x00, 0x0A, 0x41, 0x0D} +
        Bytes{0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x01, 0x00, 0x0A, 0x0A} +
        curveLine(dots, {5, 6, 200, 239}) + curveLine(dots, {}) + curveLine(dots, {1, 238}) +
        Bytes{0x1B, 0x4A, 0x03, 0x1B, 0x21, 0x30} + ascii(std::string(40, 'x')) +
        Bytes{0xCE, 0xA2, 0x0A, 0x81};
    VirtualPrinter whole(PrinterConfig{.width = width});
    feed(whole, stream);
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
      VirtualPrinter split(PrinterConfig{.width = width});
      for (std::size_t at = 0; at < stream.size(); at += chunk) {
        split.feed(stream.data() + at, std::min(chunk, stream.size() - at));
      }
      EXPECT_TRUE(split.paper() == whole.paper()) << dots << " dots, chunks of " << chunk;
      EXPECT_EQ(split.reports(), whole.reports()) << dots << " dots, chunks of " << chunk;
    }
    EXPECT_GT(whole.paper().rows(), 100U);
  }
}

struct IgnoredCase {
  Bytes sequence;
  std::string report;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.report; }

// Each sequence is consumed exactly: sent twice and followed by "A\n", the paper holds that
// line only (a sequence taken too short prints its data, one taken too long eats the A).
class PrinterIgnoredSequence : public testing::TestWithParam<IgnoredCase> {};

TEST_P(PrinterIgnoredSequence, IsConsumedWholeAndReportedOnce) {
  const IgnoredCase& c = GetParam();
  VirtualPrinter printer(blockFont());
  feed(printer, c.sequence + c.sequence + ascii("A\n"));
  EXPECT_TRUE(paperIs(printer.paper(), 16, {{0, 0, 16, 8}}));
  EXPECT_EQ(printer.reports(), std::vector<std::string>{c.report});
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterIgnoredSequence,
    testing::Values(
        IgnoredCase{{0x1B, 0x33, 0x0A}, "ignored ESC 3 (line spacing)"},
        IgnoredCase{{0x1B, 0x32}, "ignored ESC 2 (default line spacing)"},
        IgnoredCase{{0x1B, 0x20, 0x41}, "ignored ESC SP (character spacing)"},
        IgnoredCase{{0x1B, 0x61, 0x01}, "ignored ESC a (justification)"},
        IgnoredCase{{0x1B, 0x64, 0x0A}, "ignored ESC d (print and feed lines)"},
        IgnoredCase{{0x1B, 0x6B, 0x00}, "ignored ESC k (font selection)"},
        IgnoredCase{{0x1B, 0x63, 0x35, 0x0A}, "ignored ESC c (sensor and panel settings)"},
        IgnoredCase{{0x1B, 0x2A, 0x00, 0x03, 0x00, 0x0A, 0x41, 0x0A}, "ignored ESC * (bit image)"},
        IgnoredCase{{0x1B, 0x2A, 0x21, 0x02, 0x00, 0x0A, 0x41, 0x0A, 0x41, 0x0A, 0x41},
                    "ignored ESC * (bit image)"},
        IgnoredCase{{0x1B, 0x4B, 0x02, 0x00, 0x0A, 0x41},
                    "ignored ESC K (single-density bit image)"},
        IgnoredCase{{0x1B, 0x26, 0x01, 0x41, 0x42, 0x02, 0x0A, 0x41, 0x01, 0x0A},
                    "ignored ESC & (define user-defined characters)"},
        IgnoredCase{{0x1B, 0x44, 0x08, 0x10, 0x00}, "ignored ESC D (horizontal tab positions)"},
        IgnoredCase{{0x1D, 0x56, 0x42, 0x0A}, "ignored GS V (cut)"},
        IgnoredCase{{0x1D, 0x56, 0x01}, "ignored GS V (cut)"},
        IgnoredCase{{0x1D, 0x4C, 0x0A, 0x00}, "ignored GS L (left margin)"},
        IgnoredCase{{0x1D, 0x57, 0x80, 0x01}, "ignored GS W (print area width)"},
        IgnoredCase{{0x1D, 0x68, 0x0A}, "ignored GS h (bar code height)"},
        IgnoredCase{{0x1D, 0x77, 0x02}, "ignored GS w (bar code width)"},
        IgnoredCase{{0x1D, 0x48, 0x02}, "ignored GS H (bar code text position)"},
        IgnoredCase{{0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x02, 0x00, 0x0A, 0x41, 0x0A, 0x41},
                    "ignored GS v (raster bit image)"},
        IgnoredCase{{0x1D, 0x6B, 0x04, 0x41, 0x0A, 0x42, 0x00}, "ignored GS k (bar code)"},
        IgnoredCase{{0x1D, 0x6B, 0x49, 0x03, 0x41, 0x0A, 0x00}, "ignored GS k (bar code)"},
        IgnoredCase{{0x1D, 0x28, 0x6B, 0x03, 0x00, 0x0A, 0x41, 0x0A},
                    "ignored GS ( (extended function)"},
        IgnoredCase{{0x1D, 0x38, 0x4C, 0x02, 0x00, 0x00, 0x00, 0x0A, 0x41},
                    "ignored GS 8 (extended graphics)"},
        IgnoredCase{{0x1D, 0x2A, 0x01, 0x01, 0x0A, 0x41, 0x0A, 0x41, 0x0A, 0x41, 0x0A, 0x41},
                    "ignored GS * (define downloaded bit image)"},
        IgnoredCase{{0x1C, 0x26}, "ignored FS & (Chinese character mode)"},
        IgnoredCase{{0x1C, 0x2E}, "ignored FS . (leave Chinese character mode)"},
        IgnoredCase{Bytes{0x1C, 0x32, 0xFE, 0xA1} + Bytes(72, 0x0A),
                    "ignored FS 2 (define a user-defined Chinese character)"},
        IgnoredCase{Bytes{0x1C, 0x71, 0x02, 0x01, 0x00, 0x01, 0x00} + Bytes(8, 0x0A) +
                        Bytes{0x00, 0x00, 0x05, 0x00},
                    "ignored FS q (define stored bit images)"},
        IgnoredCase{{0x1B, 0x05}, "ignored ESC 0x05 (unknown command)"},
        IgnoredCase{{0x1D, 0x5A}, "ignored GS Z (unknown command)"},
        IgnoredCase{{0x1C, 0x1B}, "ignored FS 0x1B (unknown command)"}));

TEST(PrinterReports, EachDistinctThingOnceInFirstSeenOrder) {
  VirtualPrinter printer(blockFont());
  feed(printer, Bytes{0x1B, 0x33, 0x10, 0x0E, 0x1B, 0x32, 0x1B, 0x33, 0x20, 0x0E, 0x00, 0x1B, 0x21,
                      0x08, 0x1B, 0x21, 0x80});
  EXPECT_EQ(printer.reports(), (std::vector<std::string>{
                                   "ignored ESC 3 (line spacing)",
                                   "ignored control byte 0x0E",
                                   "ignored ESC 2 (default line spacing)",
                                   "ignored control byte 0x00",
                                   "ignored ESC ! modes other than double height and width",
                               }));
  EXPECT_EQ(printer.paper().rows(), 0U);
}

TEST(PrinterFont, UnreadableFontPrintsBoxesAndSaysSo) {
  VirtualPrinter printer(PrinterConfig{.fontPath = tempPath("no_such_folder/font.hex")});
  feed(printer, ascii("A\n"));
  EXPECT_TRUE(paperIs(printer.paper(), 16, boxBlocks(0, 8)));
  ASSERT_EQ(printer.reports().size(), 1U);
  EXPECT_NE(printer.reports()[0].find("no_such_folder/font.hex"), std::string::npos);
}

TEST(PrinterPaper, RollEndDropsTheRestAndSaysSoOnce) {
  VirtualPrinter printer(PrinterConfig{.fontPath = blockFontPath(), .maxRows = 20});
  feed(printer, ascii("A\nA\n") + curveLine(240, {1}) + Bytes{0x1B, 0x4A, 0x09});
  EXPECT_TRUE(paperIs(printer.paper(), 20, {{0, 0, 16, 8}, {16, 0, 4, 8}}));
  EXPECT_EQ(
      printer.reports(),
      std::vector<std::string>{"the paper ran out after 20 dot rows; the rest was not printed"});
}

TEST(PrinterPaper, WidthIs240Or384) {
  EXPECT_EQ(printer::paperWidthForDots(384), PaperWidth::Dots384);
  EXPECT_EQ(printer::paperWidthForDots(240), PaperWidth::Dots240);
  EXPECT_EQ(printer::paperWidthForDots(0), PaperWidth::Dots240);
  const VirtualPrinter odd(PrinterConfig{.width = static_cast<PaperWidth>(300)});
  EXPECT_EQ(odd.paper().dots(), 240);
  EXPECT_EQ(odd.reports().size(), 1U);
}

}  // namespace
}  // namespace printer_test
