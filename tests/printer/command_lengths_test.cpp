// Every command of the table, sent as a real stream sends it, on both models: it is consumed
// exactly (nothing of it prints and nothing after it is lost), and the commands that print
// nothing leave the paper byte for byte as it is without them.

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

#include "printer/command_table.h"
#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::VirtualPrinter;

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t gs = 0x1D;
constexpr std::uint8_t fs = 0x1C;
constexpr std::uint8_t dle = 0x10;

enum class Effect { Silent, Prints };

struct Sample {
  std::uint8_t prefix;
  std::uint8_t code;
  Bytes rest;  // parameters and data, as the public command descriptions give them
  Effect effect = Effect::Prints;
  Bytes restAt384 = {};  // where the paper's width changes them (curve lines)
};

// Data bytes are mostly LF and 'A': a sequence read too short prints or feeds, one read too
// long eats the text after it.
const Bytes lfA{0x0A, 0x41};
const Effect silent = Effect::Silent;

const std::vector<Sample>& samples() {
  static const std::vector<Sample> all = {
      {esc, 0x0C, {}, silent},
      {esc, 0x0E, {}, silent},
      {esc, 0x14, {}, silent},
      {esc, ' ', {0x0A}},
      {esc, '!', {0x0A}},
      {esc, '$', {0x0A, 0x00}},
      {esc, '%', {0x01}},
      {esc, '&', Bytes{0x03, 0x41, 0x41, 0x02} + Bytes(6, 0x0A)},
      {esc, '\'', {0x01, 0x05}, Effect::Prints, {0x01, 0x00, 0x05, 0x00}},
      {esc, '(', Bytes{0x41, 0x04, 0x00, 0x30} + lfA + Bytes{0x0A}, silent},
      {esc, '*', Bytes{0x00, 0x02, 0x00} + lfA},
      {esc, '-', {0x01}},
      {esc, '1', {0x0A}},
      {esc, '2', {}},
      {esc, '3', {0x0A}},
      {esc, '4', {0x01}},
      {esc, '5', {}},
      {esc, '6', {}, silent},
      {esc, '7', {}, silent},
      {esc, '=', {0x01}, silent},
      {esc, '?', {0x41}, silent},
      {esc, '@', {}},
      {esc, 'B', {0x02, 0x0A}, silent},
      {esc, 'D', {0x08, 0x10, 0x00}},
      {esc, 'E', {0x01}},
      {esc, 'G', {0x01}},
      {esc, 'J', {0x0A}},
      {esc, 'K', Bytes{0x02, 0x00} + lfA},
      {esc, 'L', {}},
      {esc, 'M', {0x01}},
      {esc, 'Q', {0x0A}, silent},
      {esc, 'R', {0x02}},
      {esc, 'S', {}},
      {esc, 'T', {0x01}},
      {esc, 'U', {0x01}, silent},
      {esc, 'V', {0x01}},
      {esc, 'W', {0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x40, 0x00}},
      {esc, '\\', {0x0A, 0x00}},
      {esc, 'a', {0x01}},
      {esc, 'c', {0x35, 0x0A}, silent},
      {esc, 'd', {0x01}},
      {esc, 'e', {0x01}},
      {esc, 'f', {0x00, 0x0A}, silent},
      {esc, 'i', {}},
      {esc, 'k', {0x00}, silent},
      {esc, 'l', {0x0A}, silent},
      {esc, 'm', {}},
      {esc, 'p', {0x00, 0x32, 0xFA}, silent},
      {esc, 'r', {0x01}, silent},
      {esc, 't', {0x02}},
      {esc, 'u', {0x00}, silent},
      {esc, 'v', {}, silent},
      {esc, '{', {0x01}},
      {gs, '!', {0x11}},
      {gs, '$', {0x0A, 0x00}},
      {gs, '(', {0x6B, 0x03, 0x00, 0x31, 0x43, 0x05}},
      {gs, '*', Bytes{0x01, 0x01} + Bytes(8, 0x0A)},
      {gs, '/', {0x00}},
      {gs, '8', Bytes{0x4C, 0x02, 0x00, 0x00, 0x00} + lfA},
      {gs, ':', {}, silent},
      {gs, 'B', {0x01}},
      {gs, 'E', {0x02}, silent},
      {gs, 'H', {0x02}, silent},
      {gs, 'I', {0x01}, silent},
      {gs, 'L', {0x0A, 0x00}},
      {gs, 'P', {0xCB, 0xCB}, silent},
      {gs, 'T', {0x00}, silent},
      {gs, 'V', {0x42, 0x0A}},
      {gs, 'W', {0x00, 0x01}},
      {gs, '\\', {0x0A, 0x00}},
      {gs, '^', {0x01, 0x00, 0x00}, silent},
      {gs, 'a', {0x00}, silent},
      {gs, 'b', {0x01}, silent},
      {gs, 'c', {}, silent},
      {gs, 'f', {0x00}, silent},
      {gs, 'g', {0x32, 0x00, 0x14, 0x00}, silent},
      {gs, 'h', {0x50}, silent},
      {gs, 'k', {0x04, 0x41, 0x42, 0x00}},
      {gs, 'r', {0x01}, silent},
      {gs, 'v', {0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0xFF, 0x0A}},
      {gs, 'w', {0x03}, silent},
      {gs, 'z', {0x30, 0x0A, 0x0A}, silent},
      {fs, '!', {0x0C}},
      {fs, '&', {}},
      {fs, '(', {0x41, 0x02, 0x00, 0x30, 0x30}, silent},
      {fs, '-', {0x01}},
      {fs, '.', {}},
      {fs, '2', Bytes{0xFE, 0xA1} + Bytes(72, 0x0A), silent},
      {fs, '?', {0xFE, 0xA1}, silent},
      {fs, 'C', {0x00}, silent},
      {fs, 'S', {0x02, 0x02}},
      {fs, 'W', {0x01}},
      {fs, 'g', Bytes{0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00} + lfA, silent},
      {fs, 'p', {0x01, 0x00}},
      {fs, 'q', Bytes{0x01, 0x01, 0x00, 0x01, 0x00} + Bytes(8, 0x0A), silent},
      {dle, 0x04, {0x01}, silent},
      {dle, 0x04, {0x07, 0x01}, silent},
      {dle, 0x04, {0x08, 0x03}, silent},
      {dle, 0x05, {0x02}, silent},
      {dle, 0x14, {0x01, 0x00, 0x05}, silent},
      {dle, 0x14, {0x02, 0x01, 0x08}, silent},
      {dle, 0x14, Bytes{0x03, 0x01, 0x01, 0x01} + lfA, silent},
      {dle, 0x14, {0x07, 0x01}, silent},
      {dle, 0x14, Bytes{0x08, 0x01, 0x03, 0x14, 0x01, 0x06} + lfA, silent},
  };
  return all;
}

std::string sampleName(const testing::TestParamInfo<Sample>& info) {
  constexpr char hex[] = "0123456789ABCDEF";
  const std::string name = printer::commandName(info.param.prefix, info.param.code);
  std::string shown = pq207test::testName(name.substr(0, name.find(' '))) + "_";
  shown += hex[info.param.code >> 4];
  shown += hex[info.param.code & 0xF];
  // DLE EOT and DLE DC4 have a sample for each function.
  if (info.param.prefix == dle && info.param.code != 0x05)
    shown += "_" + std::to_string(info.param.rest[0]);
  return shown;
}

// Each test runs on both models: the receipt printer on 58 mm paper.
struct ModelCase {
  const char* name;
  printer::Model model;
  printer::PaperWidth width;
};
constexpr ModelCase models[] = {{"micro", printer::Model::Micro, printer::PaperWidth::Dots240},
                                {"receipt", printer::Model::Receipt, printer::PaperWidth::Dots384}};

Bytes bytesOf(const Sample& s, const ModelCase& model) {
  const bool wide = model.width == printer::PaperWidth::Dots384 && !s.restAt384.empty();
  return Bytes{s.prefix, s.code} + (wide ? s.restAt384 : s.rest);
}

printer::Paper paperOf(const ModelCase& model, const Bytes& bytes,
                       std::vector<std::string>* reports = nullptr) {
  VirtualPrinter printer(blockFont(model.width, model.model));
  feed(printer, bytes);
  if (reports) *reports = printer.reports();
  return printer.paper();
}

std::vector<Sample> silentSamples() {
  std::vector<Sample> silentOnes;
  std::copy_if(samples().begin(), samples().end(), std::back_inserter(silentOnes),
               [](const Sample& s) { return s.effect == Effect::Silent; });
  return silentOnes;
}

class CommandSample : public testing::TestWithParam<Sample> {};
class SilentCommand : public testing::TestWithParam<Sample> {};

// After the command, a reset and a line print that line as they do alone.
TEST_P(CommandSample, LeavesTheTextAfterItToPrint) {
  const Bytes text = ascii("A\n");
  for (const ModelCase& model : models) {
    SCOPED_TRACE(model.name);
    std::vector<std::string> reports;
    const printer::Paper paper =
        paperOf(model, bytesOf(GetParam(), model) + Bytes{esc, '@'} + text, &reports);
    const printer::Paper alone = paperOf(model, text);
    ASSERT_GE(paper.rows(), alone.rows());
    const std::size_t tail = paper.rows() - alone.rows();
    for (std::size_t row = 0; row < alone.rows(); ++row) {
      for (int x = 0; x < alone.dots(); ++x) {
        ASSERT_EQ(paper.dot(tail + row, x), alone.dot(row, x)) << "row " << row << " x " << x;
      }
    }
    for (const std::string& report : reports) {
      EXPECT_EQ(report.find("unknown command"), std::string::npos) << report;
      EXPECT_EQ(report.find("control byte"), std::string::npos) << report;
    }
  }
}

TEST_P(SilentCommand, LeavesThePaperAsItIsWithoutIt) {
  const Sample& s = GetParam();
  for (const ModelCase& model : models) {
    SCOPED_TRACE(model.name);
    EXPECT_TRUE(paperOf(model, ascii("A") + bytesOf(s, model) + ascii("A\n")) ==
                paperOf(model, ascii("AA\n")));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, CommandSample, testing::ValuesIn(samples()), sampleName);
INSTANTIATE_TEST_SUITE_P(EveryCommand, SilentCommand, testing::ValuesIn(silentSamples()),
                         sampleName);

TEST(CommandSamples, CoverEveryCommandOfTheTable) {
  for (const printer::Command& command : printer::commandTable()) {
    EXPECT_TRUE(std::any_of(
        samples().begin(), samples().end(),
        [&](const Sample& s) { return s.prefix == command.prefix && s.code == command.code; }))
        << printer::commandName(command.prefix, command.code) << " has no sample";
  }
}

}  // namespace
}  // namespace printer_test
