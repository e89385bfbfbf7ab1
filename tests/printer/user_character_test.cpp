// User-defined characters on exact dots: ESC & patterns for fonts A and B, switched on by
// ESC % and cancelled by ESC ?, and FS 2 patterns for two-byte characters. The block font's
// 'A' is solid, so a defined 'A' shows whose pattern printed.

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

const Bytes lf = ascii("\n");
const Bytes on{0x1B, 0x25, 0x01};
const Bytes off{0x1B, 0x25, 0x00};
// 'A' as two columns of the micro printer's 16 rows: a full bar, then its top dot.
const Bytes defineBar{0x1B, 0x26, 0x02, 0x41, 0x41, 0x02, 0xFF, 0xFF, 0x80, 0x00};
// 'A' as one column of its bottom dot.
const Bytes defineDot{0x1B, 0x26, 0x02, 0x41, 0x41, 0x01, 0x00, 0x01};
const std::vector<Block> bar = {{0, 0, 16, 1}, {0, 1, 1, 1}};
// FE A1: a 24 x 24 pattern of its first column.
Bytes defineTwoByte() {
  return Bytes{0x1C, 0x32, 0xFE, 0xA1} + Bytes{0xFF, 0xFF, 0xFF} + Bytes(69, 0x00);
}

INSTANTIATE_TEST_SUITE_P(
    UserCharacters, PrinterDots,
    testing::Values(
        DotCase{"defined_character_prints_once_switched_on", defineBar + on + ascii("A\n"), 16,
                bar},
        DotCase{"the_font_s_character_until_switched_on",
                defineBar + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"switched_off_again", defineBar + on + off + ascii("A\n"), 16, {{0, 0, 16, 8}}},
        DotCase{"cancelled",
                defineBar + on + Bytes{0x1B, 0x3F, 0x41} + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"font_b_has_its_own",
                defineBar + on + Bytes{0x1B, 0x4D, 0x01} + ascii("A\n"),
                16,
                {{0, 0, 16, 6}}},
        DotCase{"a_waiting_character_keeps_its_pattern_when_redefined",
                defineBar + on + ascii("A") + defineDot + ascii("A\n"),
                16,
                {{0, 0, 16, 1}, {0, 1, 1, 1}, {15, 8, 1, 1}}},
        DotCase{"several_characters_in_one_definition",
                Bytes{0x1B, 0x26, 0x02, 0x41, 0x42, 0x01, 0xFF, 0xFF, 0x01, 0x00, 0x01} + on +
                    ascii("AB\n"),
                16,
                {{0, 0, 16, 1}, {15, 8, 1, 1}}},
        DotCase{"reset_drops_them",
                defineBar + Bytes{0x1B, 0x40} + on + ascii("A\n"),
                16,
                {{0, 0, 16, 8}}},
        DotCase{"two_byte_pattern_fitted_to_the_16_dot_cell",
                defineTwoByte() + Bytes{0xFE, 0xA1} + lf,
                16,
                {{0, 0, 16, 1}}},
        [] {
          DotCase c{"two_byte_pattern_as_it_is_in_the_24_dot_cell",
                    defineTwoByte() + Bytes{0x1C, 0x26, 0xFE, 0xA1} + lf,
                    30,
                    {{0, 0, 24, 1}}};
          c.model = printer::Model::Receipt;
          c.width = printer::PaperWidth::Dots384;
          return c;
        }()),
    pq207test::caseName);

}  // namespace
}  // namespace printer_test
