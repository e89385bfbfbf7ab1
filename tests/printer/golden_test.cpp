// Whole pages against golden images. PQ207_UPDATE_GOLDEN=1 rewrites the golden files instead;
// look at every rewritten image before keeping it.

#include <cstdlib>

#include <gtest/gtest.h>

#include "golden_pages.h"

namespace printer_test {
namespace {

using printer::PrinterConfig;
using printer::VirtualPrinter;

class PrinterGolden : public testing::TestWithParam<GoldenPage> {};

TEST_P(PrinterGolden, MatchesTheGoldenImage) {
  const GoldenPage& page = GetParam();
  VirtualPrinter printer(PrinterConfig{.width = page.width, .model = page.model});
  feed(printer, page.stream);
  const std::string golden = std::string(PQ207_PRINTER_GOLDEN_DIR) + "/" + page.name + ".png";
  const char* update = std::getenv("PQ207_UPDATE_GOLDEN");
  const bool updating = update && std::string(update) == "1";
  const std::string target = updating ? golden : tempPath(page.name + ".png");
  std::string error;
  ASSERT_TRUE(printer.writePng(target, error)) << error;
  if (updating) return;

  const auto actual = decodePng(target);
  const auto expected = decodePng(golden);
  ASSERT_TRUE(actual) << "cannot decode " << target;
  ASSERT_TRUE(expected) << "no golden image " << golden << " (PQ207_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < actual->pixels.size(); ++i) {
    differing += actual->pixels[i] != expected->pixels[i];
  }
  EXPECT_EQ(differing, 0U) << "pixels differ from " << golden << "; the new image is " << target;
}

INSTANTIATE_TEST_SUITE_P(Pages, PrinterGolden, testing::ValuesIn(goldenPages()),
                         pq207test::caseName);

}  // namespace
}  // namespace printer_test
