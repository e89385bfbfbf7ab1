// The interpreter is streaming: every page, fed in chunks of every size from one byte to the
// whole stream, gives the paper and the reports of feeding it at once, whatever a chunk cuts
// (a pair, a sequence's parameters, image data, a curve line).

#include <gtest/gtest.h>

#include "golden_pages.h"

namespace printer_test {
namespace {

using printer::PaperWidth;
using printer::PrinterConfig;
using printer::VirtualPrinter;

// Every kind of command between text, ending with a lone lead byte.
Bytes mixedCommands(int dots) {
  return Bytes{0x1B, 0x40, 0x1D, 0x21, 0x11} + ascii("Title\n") + Bytes{0x1D, 0x21, 0x00} +
         Bytes{0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA, 0x0D} + ascii("a\tb\n") +
         Bytes{0x1B, 0x33, 0x0A, 0x1B, 0x2A, 0x00, 0x03, 0x00, 0x0A, 0x41, 0x0D} +
         Bytes{0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x01, 0x00, 0x0A, 0x0A} +
         Bytes{0x1D, 0x6B, 0x04, 0x41, 0x42, 0x00, 0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, 0x05} +
         curveLine(dots, {5, 6, 200, 239}) + curveLine(dots, {}) + curveLine(dots, {1, 238}) +
         Bytes{0x1B, 0x4A, 0x03, 0x1B, 0x21, 0x30} + ascii(std::string(40, 'x')) +
         Bytes{0x10, 0x04, 0x01, 0x1D, 0x56, 0x42, 0x05} + Bytes{0xCE, 0xA2, 0x0A, 0x81};
}

// The golden pages, but of the screen prints (20 KB at 384 dots: every split of them would
// take minutes) a print of 12 columns: each is curve lines only, so that splits every kind.
std::vector<GoldenPage> pagesToSplit() {
  std::vector<GoldenPage> pages;
  for (const GoldenPage& page : goldenPages()) {
    if (page.name.starts_with("screen_print_")) continue;
    pages.push_back(page);
  }
  pages.push_back({"screen_print_12_columns_240", PaperWidth::Dots240, screenPrint(240, 12)});
  pages.push_back({"screen_print_12_columns_384", PaperWidth::Dots384, screenPrint(384, 12)});
  pages.push_back({"mixed_commands_240", PaperWidth::Dots240, mixedCommands(240)});
  pages.push_back({"mixed_commands_384", PaperWidth::Dots384, mixedCommands(384)});
  return pages;
}

class PrinterStream : public testing::TestWithParam<GoldenPage> {};

TEST_P(PrinterStream, EveryChunkSizeGivesTheSamePaper) {
  const GoldenPage& page = GetParam();
  VirtualPrinter whole(PrinterConfig{.width = page.width, .model = page.model});
  feed(whole, page.stream);
  ASSERT_GT(whole.paper().rows(), 0U);
  for (std::size_t chunk = 1; chunk < page.stream.size(); ++chunk) {
    VirtualPrinter split(PrinterConfig{.width = page.width, .model = page.model});
    feedInChunks(split, page.stream, chunk);
    ASSERT_TRUE(split.paper() == whole.paper()) << "chunks of " << chunk;
    ASSERT_EQ(split.reports(), whole.reports()) << "chunks of " << chunk;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PrinterStream, testing::ValuesIn(pagesToSplit()),
                         pq207test::caseName);

}  // namespace
}  // namespace printer_test
