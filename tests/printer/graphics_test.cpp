// Stored graphics on the paper: GS ( L / GS 8 L (the print buffer's graphic and NV graphics),
// FS q / FS p and GS * / GS /, dot for dot where a printer puts them, and the answers to the
// graphics memory queries.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PrinterConfig;
using printer::VirtualPrinter;

// GS ( L pL pH m fn and the parameters (m is 48).
Bytes graphicsFunction(std::uint8_t fn, const Bytes& parameters) {
  const std::size_t length = parameters.size() + 2;
  return Bytes{0x1D,
               '(',
               'L',
               static_cast<std::uint8_t>(length & 0xFF),
               static_cast<std::uint8_t>(length >> 8),
               48,
               fn} +
         parameters;
}

// The same through GS 8 L p1 p2 p3 p4.
Bytes largeGraphicsFunction(std::uint8_t fn, const Bytes& parameters) {
  const std::size_t length = parameters.size() + 2;
  return Bytes{0x1D,
               '8',
               'L',
               static_cast<std::uint8_t>(length & 0xFF),
               static_cast<std::uint8_t>(length >> 8),
               0,
               0,
               48,
               fn} +
         parameters;
}

// A raster graphic 16 dots wide and 8 high, its left half black.
const Bytes halfBlack = [] {
  Bytes rows;
  for (int y = 0; y < 8; ++y) rows = rows + Bytes{0xFF, 0x00};
  return rows;
}();

// fn 112: monochrome, scales bx by, colour 1, 16 x 8.
Bytes storeInBuffer(std::uint8_t bx, std::uint8_t by) {
  return graphicsFunction(112, Bytes{48, bx, by, 49, 16, 0, 8, 0} + halfBlack);
}

const Bytes printBuffer = graphicsFunction(50, {});

TEST(PrinterGraphics, TheBufferGraphicPrintsWhereTheJustificationPutsIt) {
  VirtualPrinter printer(blockFont());
  // Centred on 240 dots: a 32-dot-wide graphic (x scale 2) starts at 104, its black half 16
  // dots wide and 16 rows high (y scale 2); then the A on the next line.
  feed(printer, Bytes{0x1B, 'a', 1} + storeInBuffer(2, 2) + printBuffer + Bytes{0x1B, 'a', 0} +
                    ascii("A\n"));
  EXPECT_TRUE(paperIs(printer.paper(), 32, {{0, 104, 16, 16}, {16, 0, 16, 8}}));
  EXPECT_TRUE(printer.reports().empty());

  // Printing empties the buffer; GS 8 L stores as GS ( L does; GS L moves it.
  VirtualPrinter large(blockFont());
  feed(large, Bytes{0x1D, 'L', 20, 0} +
                  largeGraphicsFunction(112, Bytes{48, 1, 1, 49, 16, 0, 8, 0} + halfBlack) +
                  printBuffer + printBuffer);
  EXPECT_TRUE(paperIs(large.paper(), 8, {{0, 20, 8, 8}}));
  EXPECT_EQ(large.reports(), std::vector<std::string>{
                                 "GS ( L 50 printed nothing: no graphic is in the print buffer"});
}

TEST(PrinterGraphics, NvGraphicsStayByKeyAndAreListed) {
  std::string answers;
  PrinterConfig config = blockFont();
  config.reply = [&](std::span<const std::uint8_t> bytes) {
    answers.append(bytes.begin(), bytes.end());
  };
  VirtualPrinter printer(config);
  // fn 67: monochrome, key "G1", one colour, 16 x 8; ESC @ keeps it; fn 69 prints it at x 2.
  feed(printer, graphicsFunction(67, Bytes{48, 'G', '1', 1, 16, 0, 8, 0, 49} + halfBlack) +
                    Bytes{0x1B, '@'} + graphicsFunction(69, {'G', '1', 1, 2}) +
                    graphicsFunction(64, {'K', 'C'}) + graphicsFunction(48, {}) +
                    graphicsFunction(51, {}));
  EXPECT_TRUE(paperIs(printer.paper(), 16, {{0, 0, 16, 8}}));
  EXPECT_EQ(answers, std::string("7r@G1") + '\0' + "70262144" + '\0' + "71262128" + '\0');

  // fn 66 deletes the key: printing it then reports.
  feed(printer, graphicsFunction(66, {'G', '1'}) + graphicsFunction(69, {'G', '1', 1, 1}));
  EXPECT_EQ(printer.paper().rows(), 16U);
  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"GS ( L 69 printed nothing: no NV graphic has that key"});
}

// An 8 x 8 bit image in columns: the left four columns black.
const Bytes leftHalfColumns{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};

TEST(PrinterGraphics, BitImagesPrintInTheirModes) {
  struct Case {
    const char* name;
    Bytes stream;
    std::size_t rows;
    std::vector<Block> blocks;
    std::vector<std::string> reports = {};
  };
  const Bytes nvImage = Bytes{0x1C, 'q', 1, 1, 0, 1, 0} + leftHalfColumns;
  const Bytes downloaded = Bytes{0x1D, '*', 1, 1} + leftHalfColumns;
  const std::vector<Case> cases = {
      {"FS p normal", nvImage + Bytes{0x1C, 'p', 1, 0}, 8, {{0, 0, 8, 4}}},
      {"FS p quadruple", nvImage + Bytes{0x1C, 'p', 1, '3'}, 16, {{0, 0, 16, 8}}},
      {"FS p after ESC @", nvImage + Bytes{0x1B, '@', 0x1C, 'p', 1, 0}, 8, {{0, 0, 8, 4}}},
      {"FS p of no image",
       nvImage + Bytes{0x1C, 'p', 2, 0},
       0,
       {},
       {"FS p 2 printed nothing: no such NV bit image"}},
      {"GS / double width", downloaded + Bytes{0x1D, '/', 1}, 8, {{0, 0, 8, 8}}},
      {"GS / after ESC @",
       downloaded + Bytes{0x1B, '@', 0x1D, '/', 0},
       0,
       {},
       {"GS / printed nothing: no bit image was downloaded"}},
  };
  for (const Case& c : cases) {
    VirtualPrinter printer(blockFont());
    feed(printer, c.stream);
    EXPECT_TRUE(paperIs(printer.paper(), c.rows, c.blocks)) << c.name;
    EXPECT_EQ(printer.reports(), c.reports) << c.name;
  }
}

}  // namespace
}  // namespace printer_test
