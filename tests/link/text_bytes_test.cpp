#include "link/text_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "device/text_convert.h"
#include "link_fixture.h"
#include "platform/code_page.h"

namespace pq207test {
namespace {

using pq207::hexTextToBytes;
using pq207::textToBytes;

struct TextCase {
  const char* name;
  std::u16string text;
  Bytes bytes;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextToBytesTest : public testing::TestWithParam<TextCase> {};

// The narrow build gets the text already in code page 936, the wide build converts it; both
// must send the same bytes, replacing whatever the buffer held.
TEST_P(TextToBytesTest, GivesTheCodePage936Bytes) {
  const TextCase& c = GetParam();
  const pq207::CString text = pq207::textFromUtf16(c.text);
  pq207::ByteBuffer out = bufferOf({0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});

  EXPECT_EQ(textToBytes(text, out), static_cast<std::int32_t>(c.bytes.size()));
  EXPECT_EQ(bytesOf(out), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToBytesTest,
    testing::Values(TextCase{"Ascii", u"AB\r\n", {0x41, 0x42, 0x0D, 0x0A}},
                    TextCase{"DoubleByteCharacters",
                             u"微型打印机",
                             {0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA}},
                    TextCase{"ZeroCharactersKept",
                             std::u16string(u"\0A\0中\0", 5),
                             {0x00, 0x41, 0x00, 0xD6, 0xD0, 0x00}},
                    TextCase{"UnmappableBecomesQuestionMark", u"A\u0E01B", {0x41, 0x3F, 0x42}},
                    TextCase{"Empty", u"", {}}),
    caseName);

TEST(TextToBytes, NarrowTextIsSentByteForByte) {
  if constexpr (pq207::windowsCeBuild) {
    GTEST_SKIP() << "a UTF-16 text has no bytes of its own";
  } else {
    // Not a valid code page 936 run: a trail byte alone, a lead byte at the end.
    const std::basic_string<pq207::TChar> raw = {pq207::TChar(0x40), pq207::TChar(0xFF),
                                                 pq207::TChar(0x00), pq207::TChar(0x81)};
    pq207::ByteBuffer out;
    EXPECT_EQ(textToBytes(raw, out), 4);
    EXPECT_EQ(bytesOf(out), (Bytes{0x40, 0xFF, 0x00, 0x81}));
  }
}

// A text of more than a million units is converted piece by piece: a surrogate pair where the
// first piece would end, a lone surrogate and characters of every width must come out as the
// whole text's bytes.
TEST(TextToBytes, LongTextGivesTheWholeTextsBytes) {
  const std::u16string filler = u"泵站 Pump ";
  std::u16string text;
  while (text.size() < 65535) text += filler;
  text.resize(65535);
  text += u"\U0001F600";  // its two units at 65535 and 65536
  while (text.size() < (std::size_t{1} << 20) + 70000) text += filler;
  text += u'\xD800';
  const std::string whole = platform::utf16ToCp936(text);

  pq207::ByteBuffer out;
  ASSERT_EQ(textToBytes(pq207::textFromUtf16(text), out), static_cast<std::int32_t>(whole.size()));
  EXPECT_TRUE(bytesOf(out) == Bytes(whole.begin(), whole.end()));
}

struct HexCase {
  const char* name;
  std::u16string text;
  bool result;
  Bytes bytes;  // what the buffer holds afterwards
};

void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

const Bytes untouched = {0xEE, 0xEE, 0xEE};

class HexTextToBytesTest : public testing::TestWithParam<HexCase> {};

TEST_P(HexTextToBytesTest, ReadsEachPairAsPercentX) {
  const HexCase& c = GetParam();
  pq207::ByteBuffer out = bufferOf(untouched);
  EXPECT_EQ(hexTextToBytes(pq207::textFromUtf16(c.text), out), c.result);
  EXPECT_EQ(bytesOf(out), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextToBytesTest,
    testing::Values(
        HexCase{"TwoPairs", u"1b40", true, {0x1B, 0x40}},
        HexCase{"ThreePairs", u"1BFF00", true, {0x1B, 0xFF, 0x00}},
        HexCase{"MixedLetterCase", u"fFaA", true, {0xFF, 0xAA}},
        HexCase{"OddLength", u"1B4", false, untouched}, HexCase{"Empty", u"", false, untouched},
        HexCase{"SpaceBetweenPairsMakesOddLength", u"1B 40", false, untouched},
        HexCase{"NotHexDigits", u"zz", true, {0x00}},
        HexCase{"SpaceBeforeADigit", u"1B 4", true, {0x1B, 0x04}},
        HexCase{"MinusSign", u"-1", true, {0xFF}}, HexCase{"PlusSign", u"+f", true, {0x0F}},
        HexCase{"LeadingSpace", u" f", true, {0x0F}}, HexCase{"LeadingTab", u"\t7", true, {0x07}},
        HexCase{"DigitThenLetterX", u"1x", true, {0x01}},
        HexCase{"LetterXThenDigit", u"x1", true, {0x00}},
        HexCase{"ZeroThenLetterX", u"0x", true, {0x00}},
        HexCase{"TwoMinusSigns", u"--", true, {0x00}}, HexCase{"TwoSpaces", u"  ", true, {0x00}}),
    caseName);

}  // namespace
}  // namespace pq207test
