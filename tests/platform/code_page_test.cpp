// Code page 936 to and from UTF-16: every character converted, zero characters included; what
// cannot be converted costs only itself.

#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/case_names.h"

namespace pq207test {
namespace {

using platform::cp936ToUtf16;
using platform::utf16ToCp936;

struct RoundTripCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class CodePageRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CodePageRoundTrip, ConvertsBothWays) {
  const RoundTripCase& c = GetParam();
  EXPECT_EQ(utf16ToCp936(c.text), c.bytes);
  EXPECT_EQ(cp936ToUtf16(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageRoundTrip,
    testing::Values(RoundTripCase{"DoubleByte", u"微型打印机",
                                  "\xCE\xA2\xD0\xCD\xB4\xF2\xD3\xA1\xBB\xFA"},
                    RoundTripCase{"Ascii", u"PQ207 (x) \\ ~\r\n\t", "PQ207 (x) \\ ~\r\n\t"},
                    RoundTripCase{"ZeroCharactersKept", std::u16string(u"\0A\0通\0", 5),
                                  std::string("\0A\0\xCD\xA8\0", 6)},
                    RoundTripCase{"TrailByteBackslash", u"\u4E57\\", "\x81\x5C\\"},
                    RoundTripCase{"Euro", u"A\u20AC", "A\x80"},
                    // The user-defined areas, as the private-use characters.
                    RoundTripCase{"UserDefinedAreaAAAF", u"\uE000\uE233", "\xAA\xA1\xAF\xFE"},
                    RoundTripCase{"UserDefinedAreaF8FE", u"\uE234\uE4C5", "\xF8\xA1\xFE\xFE"},
                    RoundTripCase{"UserDefinedAreaA1A7", u"A\uE4C6\uE765B",
                                  "A\xA1\x40\xA7\xA0"
                                  "B"},
                    RoundTripCase{"Empty", u"", ""}),
    caseName);

struct OneWayCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

void PrintTo(const OneWayCase& c, std::ostream* os) { *os << c.name; }

class ToCodePage : public testing::TestWithParam<OneWayCase> {};

TEST_P(ToCodePage, UnmappableCharactersBecomeTheDefaultCharacter) {
  EXPECT_EQ(utf16ToCp936(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToCodePage,
    testing::Values(OneWayCase{"Thai", u"A\u0E01B", "A?B"},
                    OneWayCase{"OutsideTheBasicPlane", u"A\U0001F600B", "A?B"},
                    OneWayCase{"LoneHighSurrogateBeforeALetter", std::u16string{0xD800, u'A', u'B'},
                               "?AB"},
                    OneWayCase{"LoneLowSurrogate", std::u16string{u'A', 0xDC00, u'B'}, "A?B"},
                    OneWayCase{"HighSurrogateAtTheEnd", std::u16string{u'A', 0xD800}, "A?"},
                    OneWayCase{"SeveralInARow", u"\u0E01\u0E02中", "??\xD6\xD0"},
                    OneWayCase{"NoBestFitForANoBreakSpace", u"A\u00A0B", "A?B"},
                    OneWayCase{"ReplacementCharacter", u"\uFFFD", "?"},
                    // Written as a byte that reads as no character.
                    OneWayCase{"PrivateUseF8F5", u"A\uF8F5B",
                               "A\xFF"
                               "B"}),
    caseName);

class ToUtf16 : public testing::TestWithParam<OneWayCase> {};

TEST_P(ToUtf16, InvalidBytesBecomeTheReplacementCharacter) {
  EXPECT_EQ(cp936ToUtf16(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToUtf16,
    testing::Values(OneWayCase{"ByteThatStartsNothing", u"A\uFFFDB", "A\xFF\x42"},
                    OneWayCase{"LoneLeadByteAtTheEnd", u"A\uFFFD", "A\x81"},
                    OneWayCase{"LeadByteWithABadTrail", u"A\uFFFD B", "A\x81 B"},
                    OneWayCase{"LeadByteBeforeDelete", u"\uFFFD\x7F", "\x81\x7F"},
                    OneWayCase{"LeadByteBeforeAZero", std::u16string(u"\uFFFD\0A", 3),
                               std::string("\x81\0A", 3)}),
    caseName);

// Every byte, every lead byte with every byte after it, and every UTF-16 unit on its own, folded
// into one number: the results the Windows converter gives (each result's length, then its
// units or bytes, through 64-bit FNV-1a).
TEST(CodePage936, EverySequenceConvertsAsTheWindowsConverterDoes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  const auto feed = [&hash](unsigned byte) { hash = (hash ^ (byte & 0xFF)) * 0x100000001b3; };
  const auto feedUnits = [&feed](const std::u16string& units) {
    feed(static_cast<unsigned>(units.size()));
    for (const char16_t unit : units) {
      feed(unit);
      feed(unit >> 8);
    }
  };
  for (unsigned byte = 0; byte < 256; ++byte) feedUnits(cp936ToUtf16(std::string(1, char(byte))));
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0; trail < 256; ++trail)
      feedUnits(cp936ToUtf16(std::string{char(lead), char(trail)}));
  }
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const std::string bytes = utf16ToCp936(std::u16string(1, char16_t(unit)));
    feed(static_cast<unsigned>(bytes.size()));
    for (const char byte : bytes) feed(static_cast<unsigned char>(byte));
  }
  EXPECT_EQ(hash, 0xb6d4b0c6d440ff06u);
}

}  // namespace
}  // namespace pq207test
