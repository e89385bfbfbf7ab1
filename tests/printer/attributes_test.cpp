// Character attributes on exact dots, with the block font: 'I' is one column at x 2, 'L' the
// left column and the bottom row, A1 A4 a solid 8-dot glyph centred in a pair's 16-dot cell.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

const Bytes bar = ascii("I");
const Bytes ell = ascii("L");
const Bytes narrowPair{0xA1, 0xA4};
const Bytes lineEnd = ascii("\n");
Bytes esc(char code, std::uint8_t n) { return {0x1B, static_cast<std::uint8_t>(code), n}; }
Bytes gs(char code, std::uint8_t n) { return {0x1D, static_cast<std::uint8_t>(code), n}; }
Bytes fs(char code, std::uint8_t n) { return {0x1C, static_cast<std::uint8_t>(code), n}; }

INSTANTIATE_TEST_SUITE_P(
    Attributes, PrinterDots,
    testing::Values(
        DotCase{"plain_bar", bar + lineEnd, 16, {{0, 2, 16, 1}}},
        DotCase{
            "emphasis_adds_the_dot_to_the_right", esc('E', 1) + bar + lineEnd, 16, {{0, 2, 16, 2}}},
        DotCase{"emphasis_holds_per_character_from_when_it_is_set",
                bar + esc('E', 1) + bar + esc('E', 0) + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {0, 10, 16, 2}, {0, 18, 16, 1}}},
        // Italic moves each row right by up to a quarter of the cell, the top row furthest.
        DotCase{"bare_italic_slants_and_leaves_the_next_byte_to_print",
                Bytes{0x1B, 0x34} + bar + lineEnd,
                16,
                {{0, 4, 1, 1}, {1, 3, 7, 1}, {8, 2, 8, 1}}},
        DotCase{"italic_with_its_parameter",
                esc('4', '1') + bar + lineEnd,
                16,
                {{0, 4, 1, 1}, {1, 3, 7, 1}, {8, 2, 8, 1}}},
        DotCase{"italic_0_is_upright", esc('4', 0) + bar + lineEnd, 16, {{0, 2, 16, 1}}},
        DotCase{"esc_5_ends_italic",
                esc('4', 1) + Bytes{0x1B, 0x35} + bar + lineEnd,
                16,
                {{0, 2, 16, 1}}},
        DotCase{"double_strike_is_drawn_bold", esc('G', 1) + bar + lineEnd, 16, {{0, 2, 16, 2}}},
        DotCase{"emphasis_is_magnified_with_the_glyph",
                esc('E', 1) + gs('!', 0x10) + bar + lineEnd,
                16,
                {{0, 4, 16, 4}}},
        DotCase{"emphasis_reaches_pairs", esc('E', 1) + narrowPair + lineEnd, 16, {{0, 4, 16, 9}}},
        DotCase{"underline_one_dot_spans_the_cell",
                esc('-', 1) + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {15, 0, 1, 8}}},
        DotCase{"underline_two_dots",
                esc('-', '2') + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {14, 0, 2, 8}}},
        DotCase{"underline_off",
                esc('-', 1) + bar + esc('-', '0') + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {15, 0, 1, 8}, {0, 10, 16, 1}}},
        DotCase{"underline_stays_on_the_bottom_row_of_a_tall_line",
                esc('-', 1) + gs('!', 0x01) + bar + gs('!', 0x00) + bar + lineEnd,
                32,
                {{0, 2, 32, 1}, {16, 10, 16, 1}, {31, 0, 1, 16}}},
        DotCase{"underline_covers_character_spacing_but_not_tabs",
                esc(' ', 2) + esc('-', 1) + bar + ascii("\t") + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {0, 66, 16, 1}, {15, 0, 1, 10}, {15, 64, 1, 10}}},
        DotCase{"single_byte_underline_leaves_pairs_alone",
                esc('-', 1) + narrowPair + lineEnd,
                16,
                {{0, 4, 16, 8}}},
        DotCase{"two_byte_underline_reaches_pairs_only",
                fs('-', 2) + narrowPair + bar + lineEnd,
                16,
                {{0, 4, 16, 8}, {14, 0, 2, 16}, {0, 18, 16, 1}}},
        DotCase{"print_mode_underline_bit",
                esc('!', 0x80) + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {15, 0, 1, 8}}},
        DotCase{"print_mode_emphasis_bit", esc('!', 0x08) + bar + lineEnd, 16, {{0, 2, 16, 2}}},
        DotCase{"print_mode_sets_every_bit_at_once",
                esc('E', 1) + esc('-', 2) + esc('!', 0xB1) + bar + lineEnd,
                32,
                {{0, 2, 32, 2}, {31, 0, 1, 12}}},
        DotCase{"reverse_inverts_the_cell",
                gs('B', 1) + bar + lineEnd,
                16,
                {{0, 0, 16, 2}, {0, 3, 16, 5}}},
        DotCase{"reverse_of_an_underlined_character_leaves_the_line_white",
                gs('B', 1) + esc('-', 1) + bar + lineEnd,
                16,
                {{0, 0, 15, 2}, {0, 3, 15, 5}}},
        DotCase{"narrow_font_takes_six_dots_and_folds_the_glyph_in",
                esc('M', 1) + bar + ell + esc('M', '0') + bar + lineEnd,
                16,
                {{0, 1, 16, 1}, {0, 6, 16, 1}, {15, 6, 1, 6}, {0, 14, 16, 1}}},
        DotCase{"print_mode_narrow_font_bit",
                esc('!', 0x01) + bar + bar + lineEnd,
                16,
                {{0, 1, 16, 1}, {0, 7, 16, 1}}},
        DotCase{"narrow_font_leaves_pairs_wide",
                esc('M', 1) + narrowPair + bar + lineEnd,
                16,
                {{0, 4, 16, 8}, {0, 17, 16, 1}}},
        DotCase{"rotation_turns_the_glyph_clockwise_in_a_wide_cell",
                esc('V', 1) + bar + bar + lineEnd,
                16,
                {{6, 0, 1, 32}}},
        DotCase{"rotated_l_becomes_a_top_bar_and_a_left_column",
                esc('V', '1') + ell + lineEnd,
                16,
                {{4, 0, 1, 16}, {4, 0, 8, 1}}},
        DotCase{"rotated_characters_are_not_underlined",
                esc('-', 1) + esc('V', 1) + bar + lineEnd,
                16,
                {{6, 0, 1, 16}}},
        DotCase{"upside_down_turns_the_line_half_round",
                esc('{', 1) + ell + lineEnd,
                16,
                {{0, 239, 16, 1}, {0, 232, 1, 8}}},
        DotCase{"upside_down_set_in_a_line_waits_for_the_next",
                ell + esc('{', 1) + ell + lineEnd + ell + lineEnd,
                32,
                {{0, 0, 16, 1},
                 {15, 0, 1, 8},
                 {0, 8, 16, 1},
                 {15, 8, 1, 8},
                 {16, 239, 16, 1},
                 {16, 232, 1, 8}}},
        DotCase{"character_spacing_is_magnified_with_the_width",
                esc(' ', 3) + bar + bar + gs('!', 0x10) + bar + lineEnd,
                16,
                {{0, 2, 16, 1}, {0, 13, 16, 1}, {0, 26, 16, 2}}},
        DotCase{"two_byte_spacing_puts_dots_before_and_after_pairs",
                Bytes{0x1C, 0x53, 0x02, 0x03} + narrowPair + narrowPair + bar + lineEnd,
                16,
                {{0, 6, 16, 8}, {0, 27, 16, 8}, {0, 44, 16, 1}}},
        DotCase{
            "spacing_counts_for_the_wrap", esc(' ', 2) + ascii(std::string(25, 'I')) + lineEnd, 32,
            [] {
              std::vector<Block> bars;
              for (int i = 0; i < 25; ++i)
                bars.push_back({i < 24 ? 0 : 16, 10 * (i % 24) + 2, 16, 1});
              return bars;
            }()},
        DotCase{"reset_clears_every_attribute",
                esc('E', 1) + esc('-', 1) + gs('B', 1) + esc('M', 1) + esc('V', 1) + esc('{', 1) +
                    esc(' ', 4) + Bytes{0x1B, 0x40} + bar + lineEnd,
                16,
                {{0, 2, 16, 1}}}),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
