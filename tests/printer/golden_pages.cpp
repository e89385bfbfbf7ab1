#include "golden_pages.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace printer_test {
namespace {

using printer::Model;
using printer::PaperWidth;

const Bytes reset{0x1B, 0x40};
const Bytes normalSize{0x1D, 0x21, 0x00};
const Bytes doubleSize{0x1D, 0x21, 0x11};
const Bytes lf = ascii("\n");
Bytes feedDots(std::uint8_t n) { return {0x1B, 0x4A, n}; }
Bytes esc(char code, std::uint8_t n) { return {0x1B, static_cast<std::uint8_t>(code), n}; }
Bytes gs(char code, std::uint8_t n) { return {0x1D, static_cast<std::uint8_t>(code), n}; }
Bytes fs(char code, std::uint8_t n) { return {0x1C, static_cast<std::uint8_t>(code), n}; }
Bytes gsWord(char code, int n) {
  return {0x1D, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(n & 0xFF),
          static_cast<std::uint8_t>(n >> 8)};
}
const Bytes leaveTwoByteMode{0x1C, 0x2E};
const Bytes enterTwoByteMode{0x1C, 0x26};

// Code page 936 texts.
const Bytes microPrinter{0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA};  // 微型打印机
const Bytes printTest{0xB4, 0xF2, 0xD3, 0xA1, 0xB2, 0xE2, 0xCA, 0xD4};  // 打印测试
const Bytes receiptWord{0xCA, 0xD5, 0xBE, 0xDD};                        // 收据
const Bytes temperature{0xCE, 0xC2, 0xB6, 0xC8};                        // 温度
const Bytes degreesCelsius{0xA1, 0xE6};                                 // ℃
const Bytes milk{0xC5, 0xA3, 0xC4, 0xCC};                               // 牛奶
const Bytes bread{0xC3, 0xE6, 0xB0, 0xFC};                              // 面包
const Bytes total{0xBA, 0xCF, 0xBC, 0xC6};                              // 合计
const Bytes thanks{0xD0, 0xBB, 0xD0, 0xBB, 0xBB, 0xDD, 0xB9, 0xCB};     // 谢谢惠顾
const Bytes printing{0xB4, 0xF2, 0xD3, 0xA1};                           // 打印

Bytes asciiPage() {
  return ascii("Hello, micro printer!\n") + ascii("0123456789 ABCDEFGHIJKLM\r") +
         ascii("nopqrstuvwxyz ~!@#$%^&*()\n") + ascii("col\tTAB\tx\n") +
         ascii("This line is longer than thirty characters, so it wraps.\n") + ascii("end");
}

Bytes chinesePage() {
  return microPrinter + lf + printTest + ascii(" OK\n") + temperature + ascii(": 25.3") +
         degreesCelsius + lf + doubleSize + microPrinter + normalSize + lf + microPrinter +
         microPrinter + microPrinter + microPrinter + microPrinter + lf;
}

Bytes mixedReceipt() {
  const int dots = 384;
  Bytes logo;
  for (int column = 0; column < 48; ++column) {
    std::vector<int> positions;
    for (int p = 150; p < 234; ++p) {
      const int d = std::abs(p - 192) + std::abs(column - 24);
      if (d < 24 && (d > 18 || (p + column) % 6 == 0)) positions.push_back(p);
    }
    logo = logo + curveLine(dots, positions);
  }
  return reset + doubleSize + ascii("  RECEIPT ") + receiptWord + lf + normalSize + esc('a', 1) +
         microPrinter + ascii(" No. 0042\n") + esc('a', 0) + feedDots(8) + milk +
         ascii("\t2 x 3.50\t7.00\n") + bread + ascii("\t1 x 4.20\t4.20\n") +
         ascii("--------------------------------\n") + total + ascii("\t\t\t11.20\n") +
         feedDots(16) + logo + feedDots(16) + esc('a', 1) + esc('!', 0x30) + thanks + esc('!', 0) +
         lf + Bytes{0x1D, 0x56, 0x42, 0x10};
}

Bytes attributesPage() {
  return ascii("Plain ") + esc('E', 1) + ascii("Bold") + esc('E', 0) + ascii(" ") + esc('G', 1) +
         ascii("Strike") + esc('G', 0) + lf + esc('-', 1) + ascii("Under 1") + esc('-', 0) +
         ascii(" ") + esc('-', 2) + ascii("Under 2") + esc('-', 0) + lf + fs('-', 1) + printing +
         esc('-', 1) + ascii("ab") + printing + fs('-', 0) + esc('-', 0) + lf + gs('B', 1) +
         ascii(" Reverse ") + gs('B', 0) + ascii(" ") + esc('M', 1) + ascii("Font B text") +
         esc('M', 0) + lf + esc('V', 1) + ascii("Turn") + printing + esc('V', 0) + ascii(" back") +
         lf + esc('{', 1) + ascii("Upside down") + lf + esc('{', 0) + esc('!', 0xB8) +
         ascii("Big") + esc('!', 0) + ascii(" ") + esc('E', 1) + gs('!', 0x11) + printing +
         gs('!', 0) + esc('E', 0) + lf + esc(' ', 4) + ascii("Spaced") + esc(' ', 0) +
         Bytes{0x1C, 0x53, 0x04, 0x04} + printing + Bytes{0x1C, 0x53, 0x00, 0x00} + lf;
}

Bytes layoutPage() {
  return esc('a', 1) + ascii("Centre") + lf + esc('a', 2) + ascii("Right") + lf + esc('a', 0) +
         ascii("Left") + lf + gsWord('L', 32) + gsWord('W', 128) + ascii("In the print area") + lf +
         esc('a', 1) + ascii("mid") + lf + esc('a', 0) + gsWord('L', 0) + gsWord('W', 0xFFFF) +
         esc('3', 28) + ascii("Line spacing 28") + lf + ascii("dots") + lf + Bytes{0x1B, 0x32} +
         ascii("Feed two lines") + esc('d', 2) + ascii("then eight dots") + feedDots(8) +
         ascii("end") + lf;
}

Bytes codeTablePage() {
  const Bytes rule(20, 0xC4);
  return ascii("In two-byte mode: ") + Bytes{0xC4, 0xC4, 0xC4, 0xC4} + lf + leaveTwoByteMode +
         ascii("Single bytes, code page 437:") + lf + Bytes{0xDA} + rule + Bytes{0xBF} + lf +
         Bytes{0xB3} + ascii("       a box        ") + Bytes{0xB3} + lf + Bytes{0xC0} + rule +
         Bytes{0xD9} + lf + esc('t', 19) + ascii("858 ") + Bytes{0xD5} + esc('t', 17) +
         ascii(" 866 ") + Bytes{0x80, 0x81, 0x82} + esc('t', 16) + ascii(" 1252 ") +
         Bytes{0xE9, 0xE8, 0xFC} + esc('t', 2) + ascii(" 850 ") + Bytes{0x9B, 0xD5} + lf +
         esc('t', 0) + enterTwoByteMode + microPrinter + lf;
}

// A diamond outline of `size` dots in packed rows.
Bytes diamondRows(int size) {
  const int rowBytes = (size + 7) / 8;
  Bytes rows(static_cast<std::size_t>(rowBytes * size), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int d = std::abs(x - size / 2) + std::abs(y - size / 2);
      if (d >= size / 2 - 3 && d < size / 2) {
        rows[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
            static_cast<std::uint8_t>(0x80U >> (x % 8));
      }
    }
  }
  return rows;
}

Bytes rasterImage(std::uint8_t mode, int size) {
  const auto rowBytes = static_cast<std::uint8_t>((size + 7) / 8);
  return Bytes{0x1D, 0x76, 0x30, mode, rowBytes, 0, static_cast<std::uint8_t>(size), 0} +
         diamondRows(size);
}

// The diamond in columns: ESC * m with 8-dot or 24-dot stripes, one line each.
Bytes columnImage(std::uint8_t mode, int size) {
  const int stripe = mode >= 32 ? 24 : 8;
  const Bytes rows = diamondRows(size);
  const int rowBytes = (size + 7) / 8;
  Bytes stream = esc('3', static_cast<std::uint8_t>(stripe));
  for (int top = 0; top < size; top += stripe) {
    stream = stream + Bytes{0x1B, 0x2A, mode, static_cast<std::uint8_t>(size), 0};
    for (int x = 0; x < size; ++x) {
      for (int part = 0; part < stripe / 8; ++part) {
        std::uint8_t column = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int y = top + part * 8 + bit;
          const bool dot = y < size && (rows[static_cast<std::size_t>(y * rowBytes + x / 8)] &
                                        (0x80U >> (x % 8)));
          if (dot) column = static_cast<std::uint8_t>(column | (0x80U >> bit));
        }
        stream.push_back(column);
      }
    }
    stream = stream + lf;
  }
  return stream + Bytes{0x1B, 0x32};
}

Bytes imagePage() {
  return ascii("Raster, 4 scales") + lf + esc('a', 1) + rasterImage(0, 24) + rasterImage(1, 24) +
         rasterImage(2, 24) + rasterImage(3, 24) + esc('a', 0) + ascii("Columns 24, 8 dots") + lf +
         columnImage(33, 24) + columnImage(1, 24) + ascii("Single density") + lf +
         columnImage(32, 24) + ascii("Older commands") + lf + Bytes{0x1B, 0x4B, 0x08, 0x00} +
         Bytes(8, 0xAA) + Bytes{0x1B, 0x2A, 0x01, 0x08, 0x00} + Bytes(8, 0x55) + ascii(" text") +
         lf;
}

Bytes cutPage() {
  return ascii("Full cut") + lf + gs('V', 0) + ascii("Partial cut after 24 dots") + lf +
         Bytes{0x1D, 0x56, 0x42, 0x18} + ascii("Older full and partial cuts") + lf +
         Bytes{0x1B, 0x69} + ascii("between") + lf + Bytes{0x1B, 0x6D};
}

// GS k with its length byte; GS ( k and GS ( L with pL pH.
Bytes barCode(std::uint8_t kind, const std::string& data) {
  return Bytes{0x1D, 0x6B, kind, static_cast<std::uint8_t>(data.size())} + ascii(data);
}
Bytes extended(char kind, std::uint8_t first, std::uint8_t fn, const Bytes& parameters) {
  const std::size_t length = parameters.size() + 2;
  return Bytes{0x1D,
               0x28,
               static_cast<std::uint8_t>(kind),
               static_cast<std::uint8_t>(length & 0xFF),
               static_cast<std::uint8_t>(length >> 8),
               first,
               fn} +
         parameters;
}
Bytes twoDimensional(std::uint8_t symbol, const Bytes& settings, const std::string& data) {
  return settings + extended('k', symbol, 80, Bytes{48} + ascii(data)) +
         extended('k', symbol, 81, {48}) + lf;
}

// Each bar code kind with its text in one of the places and fonts, then each 2-D code.
Bytes symbolPage() {
  return esc('a', 1) + gs('h', 40) + gs('w', 2) + gs('H', 2) + barCode(67, "400638133393") + lf +
         gs('H', 3) + gs('f', 1) + barCode(69, "PQ-207") + lf + gs('H', 1) + gs('f', 0) +
         barCode(66, "0123456") + barCode(70, "0123456789") + barCode(71, "A40156B") + gs('H', 0) +
         barCode(72, "PQ207") + barCode(74, "(01)09501101530003") + barCode(75, "0950110153000") +
         gs('w', 69) + barCode(73, "{A\x01PQ{B207") + lf +
         twoDimensional(49, extended('k', 49, 69, {51}), "PQ207 symbols") +
         twoDimensional(48, extended('k', 48, 65, {2}), "PQ207") + twoDimensional(54, {}, "PQ207") +
         twoDimensional(53, {}, "PQ207") + twoDimensional(50, extended('k', 50, 65, {52}), "PQ207");
}

// A frame of 24 x 16 dots, as raster rows.
Bytes frameRows() {
  Bytes rows;
  for (int y = 0; y < 16; ++y) {
    const bool edge = y == 0 || y == 15;
    rows = rows + (edge ? Bytes{0xFF, 0xFF, 0xFF} : Bytes{0x80, 0x00, 0x01});
  }
  return rows;
}

// The frame through the print buffer (both scales), as an NV graphic, and 8 x 8 bit images.
Bytes graphicsPage() {
  const Bytes diagonal{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  return ascii("Buffer") + lf + esc('a', 1) +
         extended('L', 48, 112, Bytes{48, 2, 2, 49, 24, 0, 16, 0} + frameRows()) +
         extended('L', 48, 50, {}) + esc('a', 2) +
         extended('L', 48, 67, Bytes{48, 'F', 'R', 1, 24, 0, 16, 0, 49} + frameRows()) +
         extended('L', 48, 69, {'F', 'R', 1, 1}) + esc('a', 0) + ascii("Bit images") + lf +
         Bytes{0x1C, 0x71, 1, 1, 0, 1, 0} + diagonal + Bytes{0x1C, 0x70, 1, 3} +
         Bytes{0x1D, 0x2A, 1, 1} + diagonal + Bytes{0x1D, 0x2F, 1};
}

}  // namespace

// One curve line per screen column: a frame along the paper, a sine
// wave across it and a filled disc; every eighth column is empty and goes out as ESC J 1.
Bytes screenPrint(int dots, int columns) {
  Bytes stream;
  const double centre = dots / 2.0;
  const double radius = dots / 6.0;
  for (int column = 0; column < columns; ++column) {
    std::vector<int> positions;
    if (column % 8 != 7) {
      const int wave =
          static_cast<int>(centre + (dots / 3.0) * std::sin(column * std::numbers::pi / 24));
      const double dx = column - columns / 2.0;
      for (int p = 1; p < dots; ++p) {
        const bool frame = p <= 2 || p >= dots - 3;
        const bool disc = dx * dx + (p - centre) * (p - centre) < radius * radius;
        if (frame || disc || p == wave) positions.push_back(p);
      }
    }
    stream = stream + curveLine(dots, positions);
  }
  return stream;
}

void PrintTo(const GoldenPage& page, std::ostream* os) { *os << page.name; }

// Prices at a fixed place by ESC $, one moved back by ESC \, tab stops of ESC D and italic.
Bytes positionsPage() {
  const auto at = [](int x) {
    return Bytes{0x1B, 0x24, static_cast<std::uint8_t>(x & 0xFF),
                 static_cast<std::uint8_t>(x >> 8)};
  };
  return ascii("Tea") + at(160) + ascii("1.80") + lf + ascii("Sandwich") + at(160) + ascii("4.50") +
         lf + ascii("Overprinted") + Bytes{0x1B, 0x5C, 0xD0, 0xFF} + ascii("___") + lf +
         Bytes{0x1B, 0x44, 0x04, 0x0C, 0x00} + ascii("a\tb\tc") + lf + Bytes{0x1B, 0x34} +
         ascii("italic, ") + Bytes{0x1B, 0x35} + ascii("upright") + lf;
}

// One page of page mode in each print direction, each in an area of its own, and a line after.
Bytes pageModePage() {
  const auto area = [](int x, int y, int width, int height) {
    const auto lo = [](int n) { return static_cast<std::uint8_t>(n & 0xFF); };
    const auto hi = [](int n) { return static_cast<std::uint8_t>(n >> 8); };
    return Bytes{0x1B,  0x57,      lo(x),     hi(x),      lo(y),
                 hi(y), lo(width), hi(width), lo(height), hi(height)};
  };
  Bytes page = Bytes{0x1B, 0x4C};
  const char* words[] = {"right", "up", "left", "down"};
  for (std::uint8_t direction = 0; direction < 4; ++direction) {
    page = page + area(direction * 56, 0, 56, 96) + Bytes{0x1B, 0x54, direction} +
           ascii(words[direction]) + lf + ascii("d") +
           Bytes{static_cast<std::uint8_t>('0' + direction)};
  }
  return page + Bytes{0x0C} + ascii("after the page") + lf;
}

// The receipt printer's fonts, an 8-dot image three rows a bit, and a line of 33 characters
// that wraps at its 32 (or 48) columns.
Bytes receiptModelPage() {
  return ascii("Font A 12x24") + lf + esc('M', 1) + ascii("Font B 9x17") + lf + esc('M', 0) +
         Bytes{0x1B, 0x2A, 0x00, 0x04, 0x00, 0xFF, 0x81, 0x81, 0xFF} + ascii(" 8-dot") + lf +
         ascii(std::string(33, 'x')) + lf + esc('t', 1) +
         Bytes{0x80, 0x84, 0x88, 0x95, 0xB1, 0xB2} + lf;
}

Bytes receiptBytes(const std::string& fileName) {
  std::ifstream in(std::string(PQ207_PRINTER_RECEIPTS_DIR) + "/" + fileName, std::ios::binary);
  if (!in) ADD_FAILURE() << "no receipt " << fileName;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<GoldenPage>& goldenPages() {
  static const std::vector<GoldenPage> pages = {
      {"ascii_text_240", PaperWidth::Dots240, asciiPage()},
      {"chinese_text_384", PaperWidth::Dots384, chinesePage()},
      {"screen_print_240", PaperWidth::Dots240, screenPrint(240, 96)},
      {"screen_print_384", PaperWidth::Dots384, screenPrint(384, 96)},
      {"mixed_receipt_384", PaperWidth::Dots384, mixedReceipt()},
      {"attributes_240", PaperWidth::Dots240, attributesPage()},
      {"layout_240", PaperWidth::Dots240, layoutPage()},
      {"layout_384", PaperWidth::Dots384, layoutPage()},
      {"code_tables_384", PaperWidth::Dots384, codeTablePage()},
      {"images_240", PaperWidth::Dots240, imagePage()},
      {"images_384", PaperWidth::Dots384, imagePage()},
      {"cuts_240", PaperWidth::Dots240, cutPage()},
      {"cuts_384", PaperWidth::Dots384, cutPage()},
      {"receipt_raster_full_cut_384", PaperWidth::Dots384, receiptBytes("raster_full_cut.bin")},
      {"receipt_columns_partial_cut_384", PaperWidth::Dots384,
       receiptBytes("columns_partial_cut.bin")},
      {"positions_240", PaperWidth::Dots240, positionsPage()},
      {"page_mode_240", PaperWidth::Dots240, pageModePage()},
      {"receipt_model_384", PaperWidth::Dots384, receiptModelPage(), Model::Receipt},
      {"receipt_model_576", PaperWidth::Dots576, receiptModelPage(), Model::Receipt},
      {"receipt_positions_full_cut_384", PaperWidth::Dots384,
       receiptBytes("positions_full_cut.bin"), Model::Receipt},
      {"receipt_page_mode_partial_cut_384", PaperWidth::Dots384,
       receiptBytes("page_mode_partial_cut.bin"), Model::Receipt},
      {"receipt_symbols_full_cut_384", PaperWidth::Dots384, receiptBytes("symbols_full_cut.bin")},
      {"symbols_384", PaperWidth::Dots384, symbolPage()},
      {"graphics_240", PaperWidth::Dots240, graphicsPage()},
  };
  return pages;
}

}  // namespace printer_test
