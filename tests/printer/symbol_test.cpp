// Bar codes and 2-D codes on the paper: read back with a bar code reader (zbarimg, on the
// Linux builds), and where the printer puts them, how tall and wide, and what it answers.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golden_pages.h"
#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

Bytes gs(std::initializer_list<std::uint8_t> rest) {
  Bytes bytes{0x1D};
  bytes.insert(bytes.end(), rest);
  return bytes;
}

// GS k m d... NUL, and GS k m n d... for the kinds from 65 on.
Bytes barCode(std::uint8_t kind, const Bytes& data) {
  if (kind <= 6) return gs({'k', kind}) + data + Bytes{0};
  return gs({'k', kind, static_cast<std::uint8_t>(data.size())}) + data;
}

// GS ( k pL pH cn fn and the parameters.
Bytes symbolFunction(std::uint8_t symbol, std::uint8_t fn, const Bytes& parameters) {
  const std::size_t length = parameters.size() + 2;
  return gs({'(', 'k', static_cast<std::uint8_t>(length & 0xFF),
             static_cast<std::uint8_t>(length >> 8), symbol, fn}) +
         parameters;
}

Bytes qrCode(const std::string& text) {
  return symbolFunction(49, 80, Bytes{48} + ascii(text)) + symbolFunction(49, 81, {48});
}

const Bytes centred{0x1B, 'a', 1};
const Bytes narrowModules = gs({'w', 2});

// What the reader finds on the paper, one "TYPE:data" line each; none when it cannot run.
std::optional<std::vector<std::string>> readSymbols(VirtualPrinter& printer,
                                                    const std::string& name) {
#ifndef PQ207_ZBARIMG
  (void)printer;
  (void)name;
  return std::nullopt;
#else
  const std::string png = tempPath(name + ".png");
  std::string error;
  if (!printer.writePng(png, error)) {
    ADD_FAILURE() << error;
    return std::vector<std::string>{};
  }
  const std::string command = std::string(PQ207_ZBARIMG) + " -q '" + png + "' 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> found;
  char line[512];
  while (pipe && std::fgets(line, sizeof line, pipe.get())) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    found.push_back(text);
  }
  return found;
#endif
}

struct ReadCase {
  const char* name;
  Bytes stream;
  std::string read;  // what the reader gives
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::string readCaseName(const testing::TestParamInfo<std::tuple<ReadCase, PaperWidth>>& c) {
  return std::string(std::get<0>(c.param).name) + "_" +
         std::to_string(static_cast<int>(std::get<1>(c.param)));
}

class PrinterSymbolRead : public testing::TestWithParam<std::tuple<ReadCase, PaperWidth>> {};

TEST_P(PrinterSymbolRead, TheReaderGetsTheData) {
  const auto& [c, width] = GetParam();
  VirtualPrinter printer(PrinterConfig{.width = width});
  feed(printer, centred + narrowModules + gs({'h', 60}) + c.stream + ascii("\n"));
  EXPECT_TRUE(printer.reports().empty()) << printer.reports().front();
  const auto found =
      readSymbols(printer, std::string(c.name) + "_" + std::to_string(static_cast<int>(width)));
  if (!found) GTEST_SKIP() << "zbarimg is not run on this build";
  EXPECT_EQ(*found, std::vector<std::string>{c.read});
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, PrinterSymbolRead,
    testing::Combine(
        testing::Values(
            ReadCase{"code128_set_b", barCode(73, ascii("{BABC-123")), "CODE-128:ABC-123"},
            ReadCase{"code128_set_c", barCode(73, Bytes{'{', 'C', 12, 34, 56}), "CODE-128:123456"},
            ReadCase{"code128_auto", barCode(79, ascii("No 42")), "CODE-128:No 42"},
            ReadCase{"ean13_check_computed", barCode(2, ascii("400638133393")),
                     "EAN-13:4006381333931"},
            ReadCase{"ean13_check_given", barCode(67, ascii("4006381333931")),
                     "EAN-13:4006381333931"},
            ReadCase{"upc_a", barCode(0, ascii("03600029145")), "EAN-13:0036000291452"},
            ReadCase{"code39_nul", barCode(4, ascii("PQ-207")), "CODE-39:PQ-207"},
            ReadCase{"code39_length", barCode(69, ascii("*AB12*")), "CODE-39:AB12"},
            ReadCase{"itf", barCode(5, ascii("12345678")), "I2/5:12345678"},
            ReadCase{"qr_code", qrCode("https://example.com/pq207?n=1"),
                     "QR-Code:https://example.com/pq207?n=1"}),
        testing::Values(PaperWidth::Dots240, PaperWidth::Dots384)),
    readCaseName);

// A receipt encoder's symbols (tests/printer/receipts/make_receipts.mjs): every one the reader
// knows reads back, and the PDF417 it does not know prints as well.
TEST(PrinterSymbolReceipt, TheReaderGetsEverySymbol) {
  VirtualPrinter printer(PrinterConfig{.width = PaperWidth::Dots384});
  feed(printer, receiptBytes("symbols_full_cut.bin"));
  EXPECT_TRUE(printer.reports().empty()) << printer.reports().front();
  const auto found = readSymbols(printer, "receipt_symbols");
  if (!found) GTEST_SKIP() << "zbarimg is not run on this build";
  EXPECT_EQ(*found,
            (std::vector<std::string>{"QR-Code:https://example.com/receipt/42", "CODE-128:PQ207-42",
                                      "I2/5:12345678", "CODE-39:PQ-207", "EAN-13:0036000291452",
                                      "EAN-13:4006381333931"}));
}

// The columns with dots in the paper's rows from `row` on, as [first, last].
std::pair<int, int> inkedColumns(const printer::Paper& paper, std::size_t row) {
  int first = paper.dots();
  int last = -1;
  for (std::size_t y = row; y < paper.rows(); ++y) {
    for (int x = 0; x < paper.dots(); ++x) {
      if (paper.dot(y, x)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

TEST(PrinterBarCode, HeightTextAndPlaceFollowTheSettings) {
  // CODE128 "{C" 12: start C (11 modules), 12 (11), check (11), stop (13): 46 modules.
  const Bytes code = barCode(73, Bytes{'{', 'C', 12});
  VirtualPrinter plain;
  feed(plain, gs({'h', 50}) + gs({'w', 2}) + code);
  EXPECT_EQ(plain.paper().rows(), 50U);
  EXPECT_EQ(inkedColumns(plain.paper(), 0), std::make_pair(0, 46 * 2 - 1));

  // Text below: a gap of 4 rows and a 16-row line; above and below: twice that.
  VirtualPrinter below;
  feed(below, gs({'h', 50}) + gs({'H', 2}) + code);
  EXPECT_EQ(below.paper().rows(), 50U + 4 + 16);
  VirtualPrinter both;
  feed(both, gs({'h', 50}) + gs({'H', '3'}) + code);
  EXPECT_EQ(both.paper().rows(), 50U + 2 * (4 + 16));

  // The module width 2.5 (GS w 69) lies between 2 and 3; 70 is 3.
  VirtualPrinter half;
  feed(half, gs({'w', 69}) + code);
  EXPECT_EQ(inkedColumns(half.paper(), 0).second, 46 * 5 / 2 - 1);
  VirtualPrinter three;
  VirtualPrinter threeStep;
  feed(three, gs({'w', 3}) + code);
  feed(threeStep, gs({'w', 70}) + code);
  EXPECT_EQ(three.paper(), threeStep.paper());

  // Right justification puts the last bar at the paper's edge; GS L moves a left one.
  VirtualPrinter right;
  feed(right, Bytes{0x1B, 'a', 2} + gs({'w', 2}) + code);
  EXPECT_EQ(inkedColumns(right.paper(), 0), std::make_pair(240 - 92, 239));
  VirtualPrinter margin;
  feed(margin, gs({'L', 10, 0}) + gs({'w', 2}) + code);
  EXPECT_EQ(inkedColumns(margin.paper(), 0).first, 10);

  // ESC @ brings back the height of 162 dots.
  VirtualPrinter reset;
  feed(reset, gs({'h', 50}) + Bytes{0x1B, '@'} + code);
  EXPECT_EQ(reset.paper().rows(), 162U);
}

TEST(PrinterBarCode, UpcEFromItsUpcANumberIsTheSameSymbol) {
  // 0 42100 00526 suppresses to 0 425261; the check digit 4 is the same for both.
  const std::vector<std::pair<std::string, std::string>> pairs = {{"04210000526", "0425261"},
                                                                  {"042100005264", "04252614"}};
  for (const auto& [a, e] : pairs) {
    VirtualPrinter fromA;
    VirtualPrinter fromE;
    feed(fromA, barCode(1, ascii(a)));
    feed(fromE, barCode(66, ascii(e)));
    EXPECT_GT(fromA.paper().rows(), 0U) << a;
    EXPECT_EQ(fromA.paper(), fromE.paper()) << a;
    EXPECT_TRUE(fromA.reports().empty()) << a;
  }
  VirtualPrinter noForm;
  feed(noForm, barCode(1, ascii("01234567890")));
  EXPECT_EQ(noForm.reports(),
            std::vector<std::string>{"ignored GS k 1 (this UPC-A number has no UPC-E form)"});
}

// Settings, stored data, definitions and queries put nothing on the paper.
TEST(PrinterSymbolSettings, LeaveThePaperAsItIsWithoutThem) {
  const std::vector<Bytes> silent = {
      gs({'h', 80}) + gs({'w', 4}) + gs({'H', 2}) + gs({'f', 1}),
      symbolFunction(49, 67, {6}) + symbolFunction(49, 69, {51}) + symbolFunction(49, 65, {50, 0}),
      symbolFunction(48, 65, {3}) + symbolFunction(48, 70, {1}) + symbolFunction(54, 66, {0, 0, 0}),
      symbolFunction(49, 80, Bytes{48} + ascii("stored, never printed")),
      Bytes{0x1D, '(', 'L', 12, 0, 48, 112, 48, 1, 1, 49, 8, 0, 2, 0, 0xFF, 0xFF},
      Bytes{0x1D, '*', 1, 1} + Bytes(8, 0xFF),
      Bytes{0x1C, 'q', 1, 1, 0, 1, 0} + Bytes(8, 0xFF),
  };
  VirtualPrinter plain(blockFont());
  feed(plain, ascii("A\nA\n"));
  for (const Bytes& sequence : silent) {
    VirtualPrinter printer(blockFont());
    feed(printer, ascii("A\n") + sequence + ascii("A\n"));
    EXPECT_EQ(printer.paper(), plain.paper());
    EXPECT_TRUE(printer.reports().empty()) << printer.reports().front();
  }
}

TEST(PrinterBarCode, BadDataPrintsNothingAndIsReported) {
  struct Case {
    Bytes stream;
    std::string report;
  };
  const std::vector<Case> cases = {
      {barCode(2, ascii("4006381333932")),
       "ignored GS k 2 (Error 275: Invalid check digit '2', expecting '1')"},
      {barCode(0, ascii("1234")), "ignored GS k 0 (needs 11 or 12 digits)"},
      {barCode(5, ascii("123")), "ignored GS k 5 (ITF needs an even number of digits)"},
      {barCode(73, ascii("ABC")),
       "ignored GS k 73 (CODE128 data must begin with a code set ({A, {B or {C))"},
      {barCode(20, ascii("1")), "ignored GS k 20 (no such bar code kind)"},
  };
  for (const Case& c : cases) {
    VirtualPrinter printer(blockFont());
    feed(printer, c.stream + ascii("A\n"));
    EXPECT_TRUE(paperIs(printer.paper(), 16, {{0, 0, 16, 8}})) << c.report;
    EXPECT_EQ(printer.reports(), std::vector<std::string>{c.report});
  }
}

TEST(PrinterBarCode, TooWideIsCutAtThePrintAreasEdge) {
  VirtualPrinter printer;
  feed(printer, gs({'w', 6}) + gs({'h', 20}) + barCode(73, ascii("{BTOO WIDE FOR 240")));
  EXPECT_EQ(inkedColumns(printer.paper(), 0).second, 239);
  EXPECT_EQ(printer.reports(),
            std::vector<std::string>{"a symbol or graphic wider than the print area was cut off"});
}

TEST(PrinterTwoDimensionalCode, ModuleSizeAndTheSizeAnswer) {
  std::vector<std::uint8_t> answers;
  VirtualPrinter printer(PrinterConfig{.reply = [&](std::span<const std::uint8_t> bytes) {
    answers.insert(answers.end(), bytes.begin(), bytes.end());
  }});
  // "PQ207" makes a version 1 symbol: 21 modules, here of 4 dots.
  feed(printer, symbolFunction(49, 67, {4}) + symbolFunction(49, 80, Bytes{48} + ascii("PQ207")) +
                    symbolFunction(49, 82, {48}) + symbolFunction(49, 81, {48}));
  const std::string expected = std::string("7684\x1F") + "84\x1F" + "1\x1F" + "0" + '\0';
  EXPECT_EQ(std::string(answers.begin(), answers.end()), expected);
  EXPECT_EQ(printer.paper().rows(), 84U);
  EXPECT_EQ(inkedColumns(printer.paper(), 0), std::make_pair(0, 83));
  EXPECT_TRUE(printer.reports().empty());

  // Without anyone to answer, the query is reported; ESC @ forgets the stored data.
  VirtualPrinter unanswered;
  feed(unanswered, symbolFunction(49, 80, Bytes{48} + ascii("PQ207")) + Bytes{0x1B, '@'} +
                       symbolFunction(49, 82, {48}) + symbolFunction(49, 81, {48}));
  EXPECT_EQ(unanswered.paper().rows(), 0U);
  EXPECT_EQ(unanswered.reports(),
            (std::vector<std::string>{
                "GS ( k 49 82 (QR Code size) is not answered: nobody reads the port",
                "ignored GS ( k 49 81 (QR Code: no data stored)"}));
}

TEST(PrinterTwoDimensionalCode, EveryKindPrintsItsSymbol) {
  struct Case {
    std::uint8_t symbol;
    Bytes settings;
    int width;  // in dots
    int height;
  };
  // "PQ207" makes a Data Matrix of 12 x 12 modules and a compact Aztec Code of 15 x 15.
  const std::vector<Case> cases = {
      {54, symbolFunction(54, 67, {3}), 12 * 3, 12 * 3},
      {53, symbolFunction(53, 67, {2}), 15 * 2, 15 * 2},
  };
  for (const Case& c : cases) {
    VirtualPrinter printer(PrinterConfig{.width = PaperWidth::Dots384});
    feed(printer, c.settings + symbolFunction(c.symbol, 80, Bytes{48} + ascii("PQ207")) +
                      symbolFunction(c.symbol, 81, {48}));
    EXPECT_EQ(printer.paper().rows(), static_cast<std::size_t>(c.height)) << int{c.symbol};
    EXPECT_EQ(inkedColumns(printer.paper(), 0).second, c.width - 1) << int{c.symbol};
    EXPECT_TRUE(printer.reports().empty()) << int{c.symbol};
  }
  // PDF417's rows are the module width times the row height tall; MaxiCode prints whole.
  VirtualPrinter pdf(PrinterConfig{.width = PaperWidth::Dots384});
  feed(pdf, symbolFunction(48, 67, {2}) + symbolFunction(48, 68, {4}) +
                symbolFunction(48, 80, Bytes{48} + ascii("PQ207")) + symbolFunction(48, 81, {48}));
  EXPECT_EQ(pdf.paper().rows() % 8, 0U);
  EXPECT_GT(pdf.paper().rows(), 0U);
  VirtualPrinter maxi(PrinterConfig{.width = PaperWidth::Dots384});
  feed(maxi, symbolFunction(50, 65, {52}) + symbolFunction(50, 80, Bytes{48} + ascii("PQ207")) +
                 symbolFunction(50, 81, {48}));
  EXPECT_GT(maxi.paper().rows(), 150U);
  EXPECT_TRUE(maxi.reports().empty());
}

}  // namespace
}  // namespace printer_test
