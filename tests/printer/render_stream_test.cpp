// A whole stream to a PNG file in one call, as a command-line host uses it.

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "printer/render_stream.h"
#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::PrinterConfig;
using printer::VirtualPrinter;

std::string text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Past one read chunk (64 KiB): 25 000 empty feeds split across every chunk end, then a line.
TEST(PrinterRenderStream, WritesWhatTheWholeStreamPrints) {
  Bytes stream;
  for (int i = 0; i < 25000; ++i) stream.insert(stream.end(), {0x1B, 0x4A, 0x00});
  stream = stream + Bytes{0x1B, 0x2D, 0x01, 0x1B, 0x74, 0x06} + ascii("A\n");
  std::istringstream in(text(stream));
  const PrinterConfig config{.fontPaths = {blockFontPath()}};
  const std::string path = tempPath("stream.png");
  const printer::StreamRender result = printer::renderStreamToPng(in, config, path);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.reports, std::vector<std::string>{"ignored ESC t 6 (no such code table)"});

  VirtualPrinter printer(config);
  feed(printer, stream);
  const std::string expectedPath = tempPath("stream_expected.png");
  std::string error;
  ASSERT_TRUE(printer.writePng(expectedPath, error)) << error;
  const auto actual = decodePng(path);
  const auto expected = decodePng(expectedPath);
  ASSERT_TRUE(actual && expected);
  EXPECT_EQ(actual->height, 32);
  EXPECT_TRUE(*actual == *expected);
}

// Cutting the waiting line at the roll's end happens as the paper is written.
TEST(PrinterRenderStream, ReportsTheRollEndOfAWaitingLine) {
  std::istringstream in(text(Bytes{0x1B, 0x4A, 10} + ascii("A")));
  const PrinterConfig config{.fontPaths = {blockFontPath()}, .maxRows = 20};
  const printer::StreamRender result =
      printer::renderStreamToPng(in, config, tempPath("stream_roll_end.png"));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.reports, std::vector<std::string>{
                                "the paper ran out after 20 dot rows; the rest was not printed"});
}

struct FailingBuffer : std::streambuf {
  int_type underflow() override { throw std::runtime_error("the device is gone"); }
};

TEST(PrinterRenderStream, UnreadableInputWritesNoImage) {
  FailingBuffer buffer;
  std::istream in(&buffer);
  const std::string path = tempPath("unread.png");
  const printer::StreamRender result = printer::renderStreamToPng(in, PrinterConfig{}, path);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "cannot read the printer's input to its end");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrinterRenderStream, FileFaultIsTheError) {
  std::istringstream in("A\n");
  const std::string path = tempPath("no_such_folder/paper.png");
  const printer::StreamRender result =
      printer::renderStreamToPng(in, PrinterConfig{.fontPaths = {blockFontPath()}}, path);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
}

}  // namespace
}  // namespace printer_test
