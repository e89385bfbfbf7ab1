// Raster images and bit images on exact dots.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;

const Bytes lineEnd = ascii("\n");

// GS v 0 m with `rowBytes` bytes a row: 0xF0 then 0x81 is rows {x 0-3} and {x 0, 7}.
Bytes raster(std::uint8_t mode, std::uint16_t rowBytes, const Bytes& rows) {
  const auto height = static_cast<std::uint16_t>(rows.size() / rowBytes);
  return Bytes{0x1D,
               0x76,
               0x30,
               mode,
               static_cast<std::uint8_t>(rowBytes & 0xFF),
               static_cast<std::uint8_t>(rowBytes >> 8),
               static_cast<std::uint8_t>(height & 0xFF),
               static_cast<std::uint8_t>(height >> 8)} +
         rows;
}
const Bytes twoRows{0xF0, 0x81};

// ESC * m n, or ESC K / ESC L n, then the columns.
Bytes bitImage(std::uint8_t mode, const Bytes& columns) {
  const auto n = static_cast<std::uint8_t>(columns.size() / (mode >= 32 ? 3 : 1));
  return Bytes{0x1B, 0x2A, mode, n, 0x00} + columns;
}
Bytes olderBitImage(char code, const Bytes& columns) {
  return Bytes{0x1B, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(columns.size()),
               0x00} +
         columns;
}

INSTANTIATE_TEST_SUITE_P(
    Images, PrinterDots,
    testing::Values(
        DotCase{
            "raster_normal", raster(0, 1, twoRows), 2, {{0, 0, 1, 4}, {1, 0, 1, 1}, {1, 7, 1, 1}}},
        DotCase{"raster_double_width",
                raster(1, 1, twoRows),
                2,
                {{0, 0, 1, 8}, {1, 0, 1, 2}, {1, 14, 1, 2}}},
        DotCase{"raster_double_height",
                raster(2, 1, twoRows),
                4,
                {{0, 0, 2, 4}, {2, 0, 2, 1}, {2, 7, 2, 1}}},
        DotCase{"raster_quadruple",
                raster('3', 1, twoRows),
                4,
                {{0, 0, 2, 8}, {2, 0, 2, 2}, {2, 14, 2, 2}}},
        DotCase{"raster_rows_of_several_bytes",
                raster(0, 2, Bytes{0x80, 0x01, 0x00, 0x80}),
                2,
                {{0, 0, 1, 1}, {0, 15, 1, 1}, {1, 8, 1, 1}}},
        DotCase{"raster_prints_the_waiting_line_first",
                ascii("A") + raster(0, 1, twoRows),
                18,
                {{0, 0, 16, 8}, {16, 0, 1, 4}, {17, 0, 1, 1}, {17, 7, 1, 1}}},
        DotCase{"raster_is_centred_by_the_justification",
                Bytes{0x1B, 0x61, 0x01} + raster(0, 2, Bytes{0xFF, 0xFF}),
                1,
                {{0, 112, 1, 16}}},
        DotCase{"raster_is_right_aligned_on_the_wide_paper",
                Bytes{0x1B, 0x61, 0x02} + raster(0, 1, Bytes{0xFF}),
                1,
                {{0, 376, 1, 8}},
                {},
                PaperWidth::Dots384},
        DotCase{"raster_starts_at_the_margin",
                Bytes{0x1D, 0x4C, 0x05, 0x00} + raster(0, 1, {0x80}),
                1,
                {{0, 5, 1, 1}}},
        DotCase{"raster_wider_than_the_print_area_is_cut_off",
                Bytes{0x1D, 0x57, 0x0C, 0x00} + raster(0, 2, Bytes{0xFF, 0xFF}) + ascii("A\n"),
                17,
                {{0, 0, 1, 12}, {1, 0, 16, 8}},
                {"a raster image wider than the print area was cut off"}},
        DotCase{"raster_of_no_rows_prints_nothing",
                raster(0, 3, {}) + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"bit_image_8_dot_single_density_columns_are_two_dots_wide",
                bitImage(0, {0x80, 0x01}) + lineEnd,
                8,
                {{0, 0, 1, 2}, {7, 2, 1, 2}}},
        DotCase{"bit_image_8_dot_double_density",
                bitImage(1, {0x80, 0x01}) + lineEnd,
                8,
                {{0, 0, 1, 1}, {7, 1, 1, 1}}},
        DotCase{"bit_image_24_dot_double_density",
                bitImage(33, {0x80, 0x00, 0x01, 0x00, 0x80, 0x00}) + lineEnd,
                24,
                {{0, 0, 1, 1}, {23, 0, 1, 1}, {8, 1, 1, 1}}},
        DotCase{"bit_image_24_dot_single_density",
                bitImage(32, {0xFF, 0xFF, 0xFF}) + lineEnd,
                24,
                {{0, 0, 24, 2}}},
        DotCase{"older_single_density_bit_image",
                olderBitImage('K', {0xFF}) + lineEnd,
                8,
                {{0, 0, 8, 2}}},
        DotCase{"bit_image_stands_on_the_line_with_text",
                ascii("A") + bitImage(1, {0xFF}) + ascii("A\n"),
                16,
                {{0, 0, 16, 8}, {8, 8, 8, 1}, {0, 9, 16, 8}}},
        DotCase{"bit_image_is_aligned_with_its_line",
                Bytes{0x1B, 0x61, 0x02} + bitImage(1, {0xFF, 0xFF}) + lineEnd,
                8,
                {{0, 238, 8, 2}}},
        DotCase{"stripes_at_24_dot_line_spacing_join",
                Bytes{0x1B, 0x33, 0x18} + bitImage(33, {0xFF, 0xFF, 0xFF}) + lineEnd +
                    bitImage(33, {0xFF, 0xFF, 0xFF}) + lineEnd,
                48,
                {{0, 0, 48, 1}}},
        DotCase{"bit_image_beyond_the_room_is_cut_off",
                Bytes{0x1D, 0x57, 0x0A, 0x00} + ascii("A") + bitImage(1, {0xFF, 0xFF, 0xFF, 0xFF}) +
                    ascii("\n"),
                16,
                {{0, 0, 16, 8}, {8, 8, 8, 2}},
                {"a bit image longer than the line's room was cut off"}}),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
