// The interpreter on exact dots, with a font of solid blocks so every character's cell is plain.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

const Bytes cjkBlock{0xCE, 0xA2};  // U+5FAE, a solid 16 x 16 glyph in the block font

TEST_P(PrinterDots, PrintsExactDots) {
  const DotCase& c = GetParam();
  VirtualPrinter printer(blockFont(c.width, c.model));
  feed(printer, c.bytes);
  EXPECT_TRUE(paperIs(printer.paper(), c.rows, c.blocks));
  EXPECT_EQ(printer.reports(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Text, PrinterDots,
    testing::Values(
        DotCase{"line_feed_prints_the_line", ascii("A\n"), 16, {{0, 0, 16, 8}}},
        DotCase{"line_feed_on_an_empty_line_feeds_a_text_line", ascii("\n"), 16, {}},
        DotCase{"cr_prints_a_line_with_text", ascii("A\r"), 16, {{0, 0, 16, 8}}},
        DotCase{"cr_on_an_empty_line_does_nothing", ascii("\r\r"), 0, {}},
        DotCase{"cr_lf_after_text_leaves_a_blank_line", ascii("A\r\n"), 32, {{0, 0, 16, 8}}},
        DotCase{"pair_fills_a_wide_cell", cjkBlock + ascii("A\n"), 16, {{0, 0, 16, 24}}},
        DotCase{"narrow_glyph_of_a_pair_is_centred", Bytes{0xA1, 0xA4, 0x0A}, 16, {{0, 4, 16, 8}}},
        DotCase{"tab_moves_to_the_next_stop_of_8_cells",
                ascii("A\tA\n"),
                16,
                {{0, 0, 16, 8}, {0, 64, 16, 8}}},
        DotCase{"tab_at_a_stop_moves_a_whole_stop", ascii("\t\tA\n"), 16, {{0, 128, 16, 8}}},
        DotCase{
            "tab_past_the_last_stop_fills_the_line", ascii("\t\t\t\tA\n"), 32, {{16, 0, 16, 8}}},
        DotCase{"long_line_wraps",
                ascii(std::string(31, 'A') + "\n"),
                32,
                {{0, 0, 16, 240}, {16, 0, 16, 8}}},
        DotCase{"pair_that_does_not_fit_wraps_whole",
                ascii(std::string(29, 'A')) + cjkBlock,
                16,
                {{0, 0, 16, 232}}},
        DotCase{
            "gs_size_doubles_both", Bytes{0x1D, 0x21, 0x11} + ascii("A\n"), 32, {{0, 0, 32, 16}}},
        DotCase{"gs_size_high_nibble_is_width",
                Bytes{0x1D, 0x21, 0x20} + ascii("A\n"),
                16,
                {{0, 0, 16, 24}}},
        DotCase{"gs_size_low_nibble_is_height",
                Bytes{0x1D, 0x21, 0x02} + ascii("A\n"),
                48,
                {{0, 0, 48, 8}}},
        DotCase{
            "gs_size_clamps_to_8", Bytes{0x1D, 0x21, 0xFF} + ascii("A\n"), 128, {{0, 0, 128, 64}}},
        DotCase{"esc_mode_double_width_and_height",
                Bytes{0x1B, 0x21, 0x30} + ascii("A\n"),
                32,
                {{0, 0, 32, 16}}},
        DotCase{"esc_mode_double_height_only",
                Bytes{0x1B, 0x21, 0x10} + ascii("A\n"),
                32,
                {{0, 0, 32, 8}}},
        DotCase{"esc_mode_zero_cancels_gs_size",
                Bytes{0x1D, 0x21, 0x33, 0x1B, 0x21, 0x00} + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"mixed_sizes_stand_on_the_bottom_row",
                ascii("A") + Bytes{0x1D, 0x21, 0x01} + ascii("A\n"),
                32,
                {{16, 0, 16, 8}, {0, 8, 32, 8}}},
        DotCase{"scaled_wide_line_wraps",
                Bytes{0x1D, 0x21, 0x70} + ascii("AAAA\n"),
                32,
                {{0, 0, 16, 192}, {16, 0, 16, 64}}},
        DotCase{"reset_restores_size_and_drops_the_waiting_line",
                Bytes{0x1D, 0x21, 0x11} + ascii("A") + Bytes{0x1B, 0x40} + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"reset_keeps_printed_paper", ascii("A\n") + Bytes{0x1B, 0x40}, 16, {{0, 0, 16, 8}}},
        DotCase{"missing_glyph_prints_a_box", ascii("B\n"), 16, boxBlocks(0, 8)},
        DotCase{"pair_without_glyph_prints_a_wide_box", Bytes{0xCE, 0xA3, 0x0A}, 16,
                boxBlocks(0, 16)},
        DotCase{"glyph_wider_than_a_single_byte_cell_prints_a_box", ascii("W\n"), 16,
                boxBlocks(0, 8)},
        DotCase{"box_is_magnified", Bytes{0x1D, 0x21, 0x11} + ascii("B\n"), 32, boxBlocks(0, 8, 2)},
        DotCase{"lead_byte_without_trail_is_a_box_and_the_next_byte_counts", Bytes{0x81, 0x0A}, 16,
                boxBlocks(0, 8)},
        DotCase{
            "control_bytes_print_nothing",
            Bytes{0x00, 0x0E, 0x14, 0x16, 0x7F} + ascii("A\n"),
            16,
            {{0, 0, 16, 8}},
            {"ignored control byte 0x00", "ignored control byte 0x0E", "ignored control byte 0x14",
             "ignored control byte 0x16", "ignored control byte 0x7F"}},
        DotCase{"dle_before_no_real_time_command_is_a_control_byte",
                Bytes{0x10} + ascii("A\n"),
                16,
                {{0, 0, 16, 8}},
                {"ignored control byte 0x10"}},
        DotCase{"feed_prints_the_waiting_line_first",
                ascii("A") + Bytes{0x1B, 0x4A, 0x05},
                21,
                {{0, 0, 16, 8}}},
        DotCase{"curve_line_prints_the_waiting_line_first",
                ascii("A") + curveLine(240, {3}),
                17,
                {{0, 0, 16, 8}, {16, 3, 1, 1}}},
        DotCase{"cr_after_a_curve_line_adds_nothing",
                curveLine(240, {3}) + ascii("\r"),
                1,
                {{0, 3, 1, 1}}},
        DotCase{"curve_line_of_no_dots_is_one_blank_row", Bytes{0x1B, 0x27, 0x00}, 1, {}}),
    pq207test::caseName);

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

struct ReportedCase {
  Bytes sequence;
  std::string report;
};

void PrintTo(const ReportedCase& c, std::ostream* os) { *os << c.report; }

// The report up to its explanation, then the sequence's first bytes: two forms of one command
// share a report.
std::string reportedCaseName(const testing::TestParamInfo<ReportedCase>& info) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  const std::string& report = info.param.report;
  std::string name = pq207test::testName(report.substr(0, report.find(':'))) + '_';
  for (std::size_t i = 0; i < info.param.sequence.size() && i < 3; ++i) {
    name += hexDigits[info.param.sequence[i] >> 4];
    name += hexDigits[info.param.sequence[i] & 0xF];
  }
  return name;
}

// Each sequence is consumed exactly: sent twice and followed by "A\n", the paper holds that
// line only (a sequence taken too short prints its data, one taken too long eats the A).
class PrinterReportedSequence : public testing::TestWithParam<ReportedCase> {};

TEST_P(PrinterReportedSequence, IsConsumedWholeAndReportedOnce) {
  const ReportedCase& c = GetParam();
  VirtualPrinter printer(blockFont());
  feed(printer, c.sequence + c.sequence + ascii("A\n"));
  EXPECT_TRUE(paperIs(printer.paper(), 16, {{0, 0, 16, 8}}));
  EXPECT_EQ(printer.reports(), std::vector<std::string>{c.report});
}

const char* const notAnswered =
    "status requests are not answered: nobody reads the printer's answers";

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterReportedSequence,
    testing::Values(
        ReportedCase{{0x1B, 0x6B, 0x00}, "ignored ESC k (font selection)"},
        ReportedCase{{0x1B, 0x63, 0x35, 0x0A}, "ignored ESC c (sensor and panel settings)"},
        ReportedCase{{0x1B, 0x28, 0x41, 0x04, 0x00, 0x30, 0x41, 0x0A, 0x0A},
                     "ignored ESC ( (extended function)"},
        ReportedCase{{0x1C, 0x28, 0x41, 0x02, 0x00, 0x30, 0x30},
                     "ignored FS ( (extended function)"},
        ReportedCase{{0x1B, 0x42, 0x03, 0x0A}, "ESC B (beeper) has no buzzer to sound"},
        ReportedCase{{0x1B, 0x55, 0x02}, "ignored ESC U (unidirectional printing)"},
        ReportedCase{
            {0x1D, 0x6B, 0x04, 0x41, 0x0A, 0x42, 0x00},
            "ignored GS k 4 (Error 324: Invalid character in data (alphanumerics, space and "
            "\"-.$/+%\" only))"},
        ReportedCase{{0x1D, 0x6B, 0x49, 0x03, 0x41, 0x0A, 0x00},
                     "ignored GS k 73 (CODE128 data must begin with a code set ({A, {B or {C))"},
        ReportedCase{{0x1D, 0x28, 0x6B, 0x03, 0x00, 0x0A, 0x41, 0x0A},
                     "ignored GS ( k 10 65 (2-D code: not carried out)"},
        ReportedCase{{0x1D, 0x28, 0x41, 0x02, 0x00, 0x0A, 0x41},
                     "ignored GS ( A (extended function)"},
        ReportedCase{{0x1D, 0x38, 0x4C, 0x02, 0x00, 0x00, 0x00, 0x30, 0x0A},
                     "ignored GS ( L 10 (graphics function)"},
        ReportedCase{{0x1D, 0x50, 0xCB, 0xCB}, "ignored GS P (motion units)"},
        ReportedCase{{0x1C, 0x21, 0x0C}, "ignored FS ! (Chinese print mode)"},
        ReportedCase{{0x1B, 0x2D, 0x05}, "ignored ESC - 5 (no such underline)"},
        ReportedCase{{0x1C, 0x2D, 0x33}, "ignored FS - 51 (no such underline)"},
        ReportedCase{{0x1B, 0x56, 0x03}, "ignored ESC V 3 (no such rotation)"},
        ReportedCase{{0x1B, 0x4D, 0x02}, "ignored ESC M 2 (no such font)"},
        ReportedCase{{0x1B, 0x61, 0x03}, "ignored ESC a 3 (no such justification)"},
        ReportedCase{{0x1B, 0x74, 0x63}, "ignored ESC t 99 (no such code table)"},
        ReportedCase{{0x1B, 0x2A, 0x05, 0x01, 0x00, 0x0A, 0x41, 0x0A},
                     "ignored ESC * 5 (no such bit image mode)"},
        ReportedCase{{0x1D, 0x76, 0x31, 0x00, 0x01, 0x00, 0x01, 0x00, 0x0A},
                     "ignored GS v 49 (no such raster function)"},
        ReportedCase{{0x1D, 0x76, 0x30, 0x04, 0x01, 0x00, 0x01, 0x00, 0x0A},
                     "ignored GS v 4 (no such raster scale)"},
        ReportedCase{{0x1D, 0x56, 0x07}, "ignored GS V 7 (no such cut)"},
        ReportedCase{{0x1B, 0x65, 0x02}, "ESC e (reverse feed) does not move the paper back"},
        ReportedCase{{0x1B, 0x70, 0x00, 0x32, 0xFA}, "ESC p (drawer pulse) has no drawer to open"},
        ReportedCase{{0x10, 0x14, 0x01, 0x00, 0x05},
                     "DLE DC4 1 (drawer pulse) has no drawer to open"},
        ReportedCase{{0x10, 0x14, 0x08, 0x01, 0x03, 0x14, 0x01, 0x06, 0x02, 0x08},
                     "ignored DLE DC4 8 (real-time command)"},
        ReportedCase{{0x10, 0x05, 0x02}, "ignored DLE ENQ (real-time request)"},
        ReportedCase{{0x10, 0x04, 0x01}, notAnswered},
        ReportedCase{{0x1D, 0x72, 0x01}, notAnswered},
        ReportedCase{{0x1D, 0x49, 0x43}, notAnswered},
        ReportedCase{{0x1B, 0x75, 0x00}, notAnswered}, ReportedCase{{0x1B, 0x76}, notAnswered},
        ReportedCase{{0x1D, 0x61, 0xFF}, notAnswered},
        ReportedCase{{0x1B, 0x05}, "ignored ESC 0x05 (unknown command)"},
        ReportedCase{{0x1D, 0x5A}, "ignored GS Z (unknown command)"},
        ReportedCase{{0x1C, 0x1B}, "ignored FS 0x1B (unknown command)"}),
    reportedCaseName);

TEST(PrinterReports, EachDistinctThingOnceInFirstSeenOrder) {
  VirtualPrinter printer(blockFont());
  feed(printer, Bytes{0x1B, 0x6B, 0x10, 0x0E, 0x1B, 0x52, 0x00, 0x1B, 0x6B, 0x20, 0x0E,
                      0x00, 0x1B, 0x74, 0x07, 0x1B, 0x74, 0x07, 0x1B, 0x74, 0x08});
  EXPECT_EQ(printer.reports(), (std::vector<std::string>{
                                   "ignored ESC k (font selection)",
                                   "ignored control byte 0x0E",
                                   "ignored control byte 0x00",
                                   "ignored ESC t 7 (no such code table)",
                                   "ignored ESC t 8 (no such code table)",
                               }));
  EXPECT_EQ(printer.paper().rows(), 0U);
}

TEST(PrinterFont, UnreadableFontPrintsBoxesAndSaysSo) {
  VirtualPrinter printer(PrinterConfig{.fontPaths = {tempPath("no_such_folder/font.hex")}});
  feed(printer, ascii("A\n"));
  EXPECT_TRUE(paperIs(printer.paper(), 16, boxBlocks(0, 8)));
  ASSERT_EQ(printer.reports().size(), 1U);
  EXPECT_NE(printer.reports()[0].find("no_such_folder/font.hex"), std::string::npos);
}

// A list of fonts: the first that opens prints, a missing one before it is passed over, and when
// none opens the one report names every place looked in.
TEST(PrinterFont, TakesTheFirstFontThatOpensAndNamesEveryPlaceWhenNone) {
  const std::string missing = tempPath("no_such_folder/first.hex");
  VirtualPrinter found(PrinterConfig{.fontPaths = {missing, blockFontPath()}});
  feed(found, ascii("A\n"));
  EXPECT_TRUE(paperIs(found.paper(), 16, {{0, 0, 16, 8}}));
  EXPECT_TRUE(found.reports().empty());

  const std::string other = tempPath("no_such_folder/second.hex");
  VirtualPrinter none(PrinterConfig{.fontPaths = {missing, other}});
  feed(none, ascii("A\n"));
  EXPECT_TRUE(paperIs(none.paper(), 16, boxBlocks(0, 8)));
  ASSERT_EQ(none.reports().size(), 1U);
  EXPECT_NE(none.reports()[0].find(missing + ", " + other), std::string::npos) << none.reports()[0];
}

TEST(PrinterPaper, RollEndDropsTheRestAndSaysSoOnce) {
  VirtualPrinter printer(PrinterConfig{.fontPaths = {blockFontPath()}, .maxRows = 20});
  feed(printer, ascii("A\nA\n") + curveLine(240, {1}) + Bytes{0x1B, 0x4A, 0x09});
  EXPECT_TRUE(paperIs(printer.paper(), 20, {{0, 0, 16, 8}, {16, 0, 4, 8}}));
  EXPECT_EQ(
      printer.reports(),
      std::vector<std::string>{"the paper ran out after 20 dot rows; the rest was not printed"});
}

// The image cuts a line that never ended to the room left on the roll, and says so.
TEST(PrinterPaper, RollEndCutsTheWaitingLineInTheImageAndSaysSo) {
  VirtualPrinter printer(PrinterConfig{.fontPaths = {blockFontPath()}, .maxRows = 20});
  feed(printer, Bytes{0x1B, 0x4A, 10} + ascii("A"));
  EXPECT_TRUE(printer.reports().empty());
  const std::string path = tempPath("roll_end_waiting.png");
  std::string error;
  ASSERT_TRUE(printer.writePng(path, error)) << error;
  const auto image = decodePng(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->height, 40);
  EXPECT_EQ(image->at(0, 39), 0);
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
