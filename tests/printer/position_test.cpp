// Print positions, tab stops and page mode on exact dots, with the block font's solid 'A'.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

const Bytes a = ascii("A");
const Bytes lf = ascii("\n");
const Bytes formFeed{0x0C};
Bytes word(std::uint8_t prefix, char code, int n) {
  return {prefix, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(n & 0xFF),
          static_cast<std::uint8_t>((n >> 8) & 0xFF)};
}
Bytes absolute(int x) { return word(0x1B, '$', x); }
Bytes relative(int dx) { return word(0x1B, '\\', dx); }
Bytes vertical(int y) { return word(0x1D, '$', y); }
Bytes tabStops(const Bytes& stops) { return Bytes{0x1B, 0x44} + stops + Bytes{0x00}; }
const Bytes pageMode{0x1B, 0x4C};
const Bytes standardMode{0x1B, 0x53};
Bytes direction(std::uint8_t n) { return {0x1B, 0x54, n}; }
// ESC W: an area of 64 x 32 dots at (x, y).
Bytes area(int x, int y, int width = 64, int height = 32) {
  const auto lo = [](int n) { return static_cast<std::uint8_t>(n & 0xFF); };
  const auto hi = [](int n) { return static_cast<std::uint8_t>(n >> 8); };
  return {0x1B, 0x57, lo(x), hi(x), lo(y), hi(y), lo(width), hi(width), lo(height), hi(height)};
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PrinterDots,
    testing::Values(
        DotCase{"absolute_position", absolute(100) + a + lf, 16, {{0, 100, 16, 8}}},
        DotCase{"absolute_position_after_text_keeps_the_text",
                a + absolute(50) + a + lf,
                16,
                {{0, 0, 16, 8}, {0, 50, 16, 8}}},
        DotCase{"absolute_position_counts_from_the_left_margin",
                word(0x1D, 'L', 10) + absolute(20) + a + lf,
                16,
                {{0, 30, 16, 8}}},
        DotCase{"absolute_position_beyond_the_print_area_is_ignored",
                absolute(240) + a + lf,
                16,
                {{0, 0, 16, 8}},
                {"ignored ESC $ 240 (beyond the print area)"}},
        DotCase{
            "relative_position", a + relative(16) + a + lf, 16, {{0, 0, 16, 8}, {0, 24, 16, 8}}},
        DotCase{"relative_position_backwards_overprints",
                a + a + relative(-12) + a + lf,
                16,
                {{0, 0, 16, 16}}},
        DotCase{"a_table_made_with_positions_keeps_its_columns",
                ascii("AA") + absolute(120) + a + lf + a + absolute(120) + ascii("AA") + lf,
                32,
                {{0, 0, 16, 16}, {0, 120, 16, 8}, {16, 0, 16, 8}, {16, 120, 16, 16}}},
        DotCase{"tab_stops_in_cells",
                tabStops({2, 5}) + ascii("\tA\tA\n"),
                16,
                {{0, 16, 16, 8}, {0, 40, 16, 8}}},
        DotCase{"tab_past_the_last_stop_does_nothing",
                tabStops({1}) + ascii("\t\tA\n"),
                16,
                {{0, 8, 16, 8}}},
        DotCase{
            "no_tab_stops_after_an_empty_list", tabStops({}) + ascii("\tA\n"), 16, {{0, 0, 16, 8}}},
        DotCase{"tab_stops_count_cells_of_the_font_in_force",
                Bytes{0x1B, 0x20, 0x02} + tabStops({3}) + Bytes{0x1B, 0x20, 0x00} + ascii("\tA\n"),
                16,
                {{0, 30, 16, 8}}},
        DotCase{"a_stop_not_beyond_the_one_before_is_dropped",
                tabStops({4, 2, 6}) + ascii("\tA\tA\n"),
                16,
                {{0, 32, 16, 8}, {0, 48, 16, 8}}},
        DotCase{"reset_restores_the_stops_every_8_cells",
                tabStops({1}) + Bytes{0x1B, 0x40} + ascii("\tA\n"),
                16,
                {{0, 64, 16, 8}}}),
    pq207test::caseName);

INSTANTIATE_TEST_SUITE_P(
    PageMode, PrinterDots,
    testing::Values(
        DotCase{
            "page_prints_at_form_feed", pageMode + area(0, 0) + a + formFeed, 32, {{0, 0, 16, 8}}},
        DotCase{"nothing_prints_before_the_page", pageMode + area(0, 0) + a + lf, 0, {}},
        DotCase{"area_offset_on_the_page",
                pageMode + area(100, 8) + a + formFeed,
                40,
                {{8, 100, 16, 8}}},
        DotCase{"lines_go_down_the_page",
                pageMode + area(0, 0) + a + lf + a + a + formFeed,
                32,
                {{0, 0, 16, 8}, {16, 0, 16, 16}}},
        DotCase{"vertical_position",
                pageMode + area(0, 0) + vertical(10) + a + formFeed,
                32,
                {{10, 0, 16, 8}}},
        DotCase{"relative_vertical_position",
                pageMode + area(0, 0, 64, 64) + vertical(10) + word(0x1D, '\\', 20) + a + formFeed,
                64,
                {{30, 0, 16, 8}}},
        DotCase{"absolute_position_in_the_page",
                pageMode + area(0, 0) + absolute(20) + a + formFeed,
                32,
                {{0, 20, 16, 8}}},
        DotCase{"a_table_on_the_page_set_by_positions",
                pageMode + area(0, 0, 128, 32) + vertical(16) + absolute(100) + a + vertical(0) +
                    absolute(10) + a + formFeed,
                32,
                {{16, 100, 16, 8}, {0, 10, 16, 8}}},
        DotCase{"direction_bottom_to_top",
                pageMode + area(0, 0) + direction(1) + a + formFeed,
                32,
                {{24, 0, 8, 16}}},
        DotCase{"direction_right_to_left_upside_down",
                pageMode + area(0, 0) + direction('2') + a + formFeed,
                32,
                {{16, 56, 16, 8}}},
        DotCase{"direction_top_to_bottom",
                pageMode + area(0, 0) + direction(3) + a + formFeed,
                32,
                {{0, 48, 8, 16}}},
        DotCase{"lines_wrap_at_the_area_width",
                pageMode + area(0, 0, 16, 32) + ascii("AAA") + formFeed,
                32,
                {{0, 0, 16, 16}, {16, 0, 16, 8}}},
        DotCase{"esc_ff_prints_and_keeps_the_page",
                pageMode + area(0, 0) + a + Bytes{0x1B, 0x0C, 0x1B, 0x0C} + standardMode,
                64,
                {{0, 0, 16, 8}, {32, 0, 16, 8}}},
        DotCase{
            "can_clears_the_page", pageMode + area(0, 0) + a + lf + Bytes{0x18} + formFeed, 32, {}},
        DotCase{"standard_mode_drops_the_page",
                pageMode + area(0, 0) + a + standardMode + a + lf,
                16,
                {{0, 0, 16, 8}}},
        DotCase{"a_waiting_line_prints_before_page_mode",
                a + pageMode + area(0, 0) + formFeed,
                48,
                {{0, 0, 16, 8}}},
        DotCase{"reset_leaves_page_mode",
                pageMode + a + Bytes{0x1B, 0x40} + a + lf,
                16,
                {{0, 0, 16, 8}}},
        DotCase{"default_area_is_the_paper_by_the_model_s_page_length",
                pageMode + a + formFeed,
                800,
                {{0, 0, 16, 8}}},
        DotCase{"raster_image_on_the_page",
                pageMode + area(0, 0) + vertical(4) +
                    Bytes{0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF} + formFeed,
                32,
                {{4, 0, 2, 8}}},
        DotCase{"cut_in_page_mode_does_nothing",
                pageMode + area(0, 0) + Bytes{0x1D, 0x56, 0x00} + formFeed,
                32,
                {},
                {"GS V (cut) does nothing in page mode"}},
        DotCase{"page_commands_in_standard_mode_are_ignored",
                vertical(10) + Bytes{0x1B, 0x0C} + a + lf,
                16,
                {{0, 0, 16, 8}},
                {"ignored GS $ (absolute vertical position) in standard mode",
                 "ignored ESC 0x0C (print the page) in standard mode"}}),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
