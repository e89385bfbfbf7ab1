// Alignment, print area, line spacing and feeds on exact dots, with the block font's solid 'A'.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;

const Bytes a = ascii("A");
const Bytes lineEnd = ascii("\n");
const std::string cutOff = "a character wider than the print area was cut off";
Bytes esc(char code, std::uint8_t n) { return {0x1B, static_cast<std::uint8_t>(code), n}; }
Bytes gs2(char code, int n) {
  return {0x1D, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(n & 0xFF),
          static_cast<std::uint8_t>(n >> 8)};
}

INSTANTIATE_TEST_SUITE_P(
    Layout, PrinterDots,
    testing::Values(
        DotCase{"centred", esc('a', 1) + a + lineEnd, 16, {{0, 116, 16, 8}}},
        DotCase{"right", esc('a', '2') + a + a + lineEnd, 16, {{0, 224, 16, 16}}},
        DotCase{"centred_on_the_wide_paper",
                esc('a', 1) + a + lineEnd,
                16,
                {{0, 188, 16, 8}},
                {},
                PaperWidth::Dots384},
        DotCase{"right_on_the_wide_paper",
                esc('a', 2) + a + lineEnd,
                16,
                {{0, 376, 16, 8}},
                {},
                PaperWidth::Dots384},
        DotCase{"alignment_counts_from_the_start_of_a_line",
                a + esc('a', 2) + lineEnd + a + lineEnd + esc('a', 0) + a + lineEnd,
                48,
                {{0, 0, 16, 8}, {16, 232, 16, 8}, {32, 0, 16, 8}}},
        DotCase{"alignment_counts_tabs_and_spacing",
                esc('a', 2) + esc(' ', 4) + a + ascii("\t") + lineEnd,
                16,
                {{0, 176, 16, 8}}},
        DotCase{"left_margin", gs2('L', 10) + a + lineEnd, 16, {{0, 10, 16, 8}}},
        DotCase{"print_area_width_right_aligned",
                gs2('W', 100) + esc('a', 2) + a + lineEnd,
                16,
                {{0, 92, 16, 8}}},
        DotCase{"margin_and_width_centred",
                gs2('L', 10) + gs2('W', 100) + esc('a', 1) + a + lineEnd,
                16,
                {{0, 56, 16, 8}}},
        DotCase{"print_area_ends_at_the_paper_edge",
                gs2('L', 200) + esc('a', 2) + a + lineEnd,
                16,
                {{0, 232, 16, 8}}},
        DotCase{"narrow_print_area_wraps",
                gs2('W', 20) + a + a + a + lineEnd,
                32,
                {{0, 0, 16, 16}, {16, 0, 16, 8}}},
        DotCase{"character_wider_than_the_print_area_is_cut_at_its_edge",
                gs2('W', 8) + Bytes{0x1D, 0x21, 0x10} + a + lineEnd,
                16,
                {{0, 0, 16, 8}},
                {cutOff}},
        DotCase{"each_wide_character_past_the_margin_is_cut_on_its_own_line",
                gs2('L', 232) + Bytes{0xCE, 0xA2, 0xCE, 0xA2} + lineEnd,
                32,
                {{0, 232, 32, 8}},
                {cutOff}},
        DotCase{"upside_down_turns_only_what_is_left_of_a_cut_character",
                gs2('W', 8) + esc('{', 1) + Bytes{0x1D, 0x21, 0x10} + ascii("L") + lineEnd,
                16,
                {{0, 6, 16, 2}, {0, 0, 1, 8}},
                {cutOff}},
        DotCase{
            "tab_stops_count_from_the_margin", gs2('L', 10) + ascii("\tA\n"), 16, {{0, 74, 16, 8}}},
        DotCase{"margin_set_in_a_line_waits_for_the_next",
                a + gs2('L', 20) + a + lineEnd + a + lineEnd,
                32,
                {{0, 0, 16, 16}, {16, 20, 16, 8}}},
        DotCase{"a_tab_keeps_the_margin_the_line_started_with",
                a + gs2('L', 20) + ascii("\tA\n"),
                16,
                {{0, 0, 16, 8}, {0, 64, 16, 8}}},
        DotCase{"line_spacing_adds_rows_after_a_line",
                esc('3', 24) + a + lineEnd + a + lineEnd,
                48,
                {{0, 0, 16, 8}, {24, 0, 16, 8}}},
        DotCase{"line_spacing_below_the_line_height_feeds_the_line",
                esc('3', 4) + a + lineEnd + a + lineEnd,
                32,
                {{0, 0, 32, 8}}},
        DotCase{"line_spacing_feeds_an_empty_line", esc('3', 5) + lineEnd + lineEnd, 10, {}},
        DotCase{"older_line_spacing_command", esc('1', 20) + a + lineEnd, 20, {{0, 0, 16, 8}}},
        DotCase{"default_line_spacing_again",
                esc('3', 30) + Bytes{0x1B, 0x32} + a + lineEnd + lineEnd,
                32,
                {{0, 0, 16, 8}}},
        DotCase{"feed_lines_prints_and_feeds", a + esc('d', 3), 48, {{0, 0, 16, 8}}},
        DotCase{"feed_one_line_is_a_line_feed", a + esc('d', 1) + a + lineEnd, 32, {{0, 0, 32, 8}}},
        DotCase{"feed_no_lines_only_prints", a + esc('d', 0) + esc('d', 0), 16, {{0, 0, 16, 8}}},
        DotCase{
            "feed_lines_by_the_line_spacing", esc('3', 20) + a + esc('d', 2), 40, {{0, 0, 16, 8}}},
        DotCase{"feed_lines_on_an_empty_line", esc('d', 2), 32, {}},
        DotCase{"reverse_feed_prints_and_stays",
                a + esc('e', 3) + a + lineEnd,
                32,
                {{0, 0, 32, 8}},
                {"ESC e (reverse feed) does not move the paper back"}},
        DotCase{"form_feed_prints_a_waiting_line",
                a + Bytes{0x0C, 0x0C} + a + lineEnd,
                32,
                {{0, 0, 32, 8}}},
        DotCase{"reset_restores_the_layout",
                gs2('L', 10) + gs2('W', 50) + esc('a', 2) + esc('3', 40) + Bytes{0x1B, 0x40} + a +
                    lineEnd,
                16,
                {{0, 0, 16, 8}}}),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
