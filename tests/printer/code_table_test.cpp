// Two-byte mode and the single-byte code tables, with the block font: U+2500 is a rule on row
// 7, U+20AC a solid block, and most other characters have no glyph and print as boxes.

#ifndef _WIN32
#include <iconv.h>
#endif

#include <gtest/gtest.h>

#include "printer/code_tables.h"
#include "printer/international_sets.h"
#include "printer_fixture.h"

namespace printer_test {
namespace {

// FS . makes the printer take each byte as a character of its own, looked up in the selected code
// table.
const Bytes leaveTwoByteMode{0x1C, 0x2E};
const Bytes enterTwoByteMode{0x1C, 0x26};
// Tells the two modes apart: as one pair it has no glyph and prints a 16-dot box, as two single
// bytes of code page 437 it joins two U+2500 into one rule 16 dots long.
const Bytes rules{0xC4, 0xC4};
const Bytes lineEnd = ascii("\n");
// ESC t takes the printer's own table number, not the code page: 19 selects 858 and 255 selects
// 936.
Bytes codeTable(std::uint8_t n) { return {0x1B, 0x74, n}; }

INSTANTIATE_TEST_SUITE_P(
    CodeTables, PrinterDots,
    testing::Values(
        DotCase{"two_byte_mode_at_power_on_makes_a_pair", rules + lineEnd, 16, boxBlocks(0, 16)},
        DotCase{"single_byte_mode_prints_code_page_437",
                leaveTwoByteMode + rules + lineEnd,
                16,
                {{7, 0, 1, 16}}},
        DotCase{"two_byte_mode_again", leaveTwoByteMode + enterTwoByteMode + rules + lineEnd, 16,
                boxBlocks(0, 16)},
        DotCase{"code_page_858_has_the_euro_where_437_has_a_box_character",
                leaveTwoByteMode + Bytes{0xD5} + codeTable(19) + Bytes{0xD5} + codeTable(0) +
                    Bytes{0xD5} + lineEnd,
                16,
                [] {
                  // The same byte 0xD5 three times: a box under table 0, the euro's solid block at
                  // x 8 under table 19, and a box again at x 16 after returning to table 0.
                  std::vector<Block> blocks = boxBlocks(0, 8);
                  blocks.push_back({0, 8, 16, 8});
                  for (const Block& box : boxBlocks(16, 8)) blocks.push_back(box);
                  return blocks;
                }()},
        DotCase{"code_page_936_single_bytes_give_the_euro_and_boxes",
                leaveTwoByteMode + codeTable(255) + Bytes{0x80, 0xC4} + lineEnd, 16,
                [] {
                  // 0x80 is the euro in code page 936; 0xC4 only begins a pair there, so alone it
                  // has no character and prints a box at x 8.
                  std::vector<Block> blocks{{0, 0, 16, 8}};
                  for (const Block& box : boxBlocks(8, 8)) blocks.push_back(box);
                  return blocks;
                }()},
        DotCase{"the_table_is_for_single_byte_mode_only", codeTable(19) + rules + lineEnd, 16,
                boxBlocks(0, 16)},
        DotCase{"two_byte_mode_reads_0x80_alone_as_the_euro",
                Bytes{0x80} + lineEnd,
                16,
                {{0, 0, 16, 8}}},
        DotCase{"unknown_table_keeps_the_one_in_force",
                leaveTwoByteMode + codeTable(19) + codeTable(42) + Bytes{0xD5} + lineEnd,
                16,
                {{0, 0, 16, 8}},
                {"ignored ESC t 42 (no such code table)"}},
        DotCase{"reset_returns_to_two_byte_mode_and_code_page_437",
                leaveTwoByteMode + codeTable(19) + Bytes{0x1B, 0x40} + rules + leaveTwoByteMode +
                    Bytes{0xD5} + lineEnd,
                16,
                [] {
                  // After the reset 0xC4 0xC4 is a pair again. Then 0xD5 prints a box at x 16; had
                  // table 19 survived, it would be the euro's solid block.
                  std::vector<Block> blocks = boxBlocks(0, 16);
                  for (const Block& box : boxBlocks(16, 8)) blocks.push_back(box);
                  return blocks;
                }()}),
    pq207test::caseName);

// The checked-in tables hold what iconv makes of each byte (no character: 0).
TEST(PrinterCodeTables, MatchTheSystemConversions) {
#ifdef _WIN32
  GTEST_SKIP() << "the tables were made from iconv, which this build does not have";
#else
  const std::pair<int, const char*> names[] = {
      {0, "CP437"},        {2, "CP850"},   {3, "CP860"},   {4, "CP863"},       {5, "CP865"},
      {11, "CP851"},       {13, "CP857"},  {14, "CP737"},  {15, "ISO-8859-7"}, {16, "CP1252"},
      {17, "CP866"},       {18, "CP852"},  {19, "CP858"},  {33, "CP775"},      {34, "CP855"},
      {35, "CP861"},       {36, "CP862"},  {37, "CP864"},  {38, "CP869"},      {39, "ISO-8859-2"},
      {40, "ISO-8859-15"}, {44, "CP1125"}, {45, "CP1250"}, {46, "CP1251"},     {47, "CP1253"},
      {48, "CP1254"},      {49, "CP1255"}, {50, "CP1256"}, {51, "CP1257"},     {52, "CP1258"},
      {255, "CP936"}};
  // And Katakana (1), whose graphics no conversion has.
  ASSERT_EQ(printer::codeTables().size(), std::size(names) + 1);
  for (const auto& [number, name] : names) {
    const printer::CodeTable* table = printer::findCodeTable(number);
    ASSERT_NE(table, nullptr) << number;
    iconv_t cd = iconv_open("UTF-16LE", name);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      char in[] = {static_cast<char>(byte)};
      char out[4] = {};
      char* src = in;
      char* dst = out;
      std::size_t inLeft = 1;
      std::size_t outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // Code page 1255 holds a letter back for a mark that may follow: the flush gives it.
      const bool converted =
          iconv(cd, &src, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1) &&
          iconv(cd, nullptr, nullptr, &dst, &outLeft) != static_cast<std::size_t>(-1) && dst != out;
      const auto expected = static_cast<char16_t>(
          converted ? static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8
                    : 0);
      EXPECT_EQ(table->character(static_cast<std::uint8_t>(byte)), expected) << name << " " << byte;
    }
    iconv_close(cd);
  }
#endif
}

// ESC R: each set replaces some of the twelve positions and keeps every other byte.
TEST(PrinterInternationalSets, ReplaceTheTwelvePositions) {
  struct Case {
    int set;
    char byte;
    char16_t character;
  };
  for (const Case& c :
       {Case{0, '#', u'#'}, Case{1, '@', u'à'}, Case{2, '~', u'ß'}, Case{3, '#', u'£'},
        Case{3, '$', u'$'}, Case{5, '`', u'é'}, Case{7, '#', u'₧'}, Case{8, '\\', u'¥'},
        Case{12, '`', u'ü'}, Case{13, '\\', u'₩'}, Case{2, 'A', u'A'}, Case{2, '!', u'!'}}) {
    EXPECT_EQ(printer::internationalCharacter(c.set, static_cast<std::uint8_t>(c.byte)),
              c.character)
        << c.set << " " << c.byte;
  }
}

// Germany and Slovenia/Croatia are the national variants of ASCII iconv knows by their
// standards' names: each of the twelve positions as iconv converts it.
TEST(PrinterInternationalSets, MatchTheNationalVariants) {
#ifdef _WIN32
  GTEST_SKIP() << "this build has no iconv";
#else
  const std::string positions = "#$@[\\]^`{|}~";
  for (const auto& [set, name] : {std::pair{2, "DIN_66003"}, std::pair{14, "JUS_I.B1.002"}}) {
    iconv_t cd = iconv_open("UTF-16LE", name);
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << name;
    for (const char byte : positions) {
      char in[] = {byte};
      char out[2] = {};
      char* src = in;
      char* dst = out;
      std::size_t inLeft = 1;
      std::size_t outLeft = sizeof out;
      ASSERT_NE(iconv(cd, &src, &inLeft, &dst, &outLeft), static_cast<std::size_t>(-1)) << byte;
      const auto expected = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                  static_cast<unsigned char>(out[1]) << 8);
      EXPECT_EQ(printer::internationalCharacter(set, static_cast<std::uint8_t>(byte)), expected)
          << name << " " << byte;
    }
    iconv_close(cd);
  }
#endif
}

TEST(PrinterInternationalSets, UnknownSetIsReportedAndTheSetStays) {
  printer::VirtualPrinter printer(blockFont());
  feed(printer, Bytes{0x1B, 0x52, 0x63} + ascii("A\n"));
  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"ignored ESC R 99 (no such international character set)"});
}

// Table 1: the box-drawing and block graphics at 0x80-0x9F some receipts draw rules with, and
// the half-width katakana.
TEST(PrinterCodeTables, KatakanaHasItsGraphicsAndKana) {
  const printer::CodeTable* katakana = printer::findCodeTable(1);
  ASSERT_NE(katakana, nullptr);
  EXPECT_EQ(katakana->character(0x80), u'\u2581');  // lower one eighth block
  EXPECT_EQ(katakana->character(0x88), u'\u258F');  // left one eighth block
  EXPECT_EQ(katakana->character(0x95), u'\u2500');  // light horizontal
  EXPECT_EQ(katakana->character(0x96), u'\u2502');  // light vertical
  EXPECT_EQ(katakana->character(0x9F), u'\u256F');  // arc up and left
  EXPECT_EQ(katakana->character(0xA1), u'\uFF61');  // half-width ideographic full stop
  EXPECT_EQ(katakana->character(0xB1), u'\uFF71');  // half-width katakana a
  EXPECT_EQ(katakana->character(0xE0), u'\u2550');  // double horizontal
  EXPECT_EQ(katakana->character('A'), u'A');
}

}  // namespace
}  // namespace printer_test
