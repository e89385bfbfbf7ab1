// Code page 936 to and from UTF-16: every character converted, zero characters included; what
// cannot be converted costs only itself.

#include "platform/code_page.h"

#include <gtest/gtest.h>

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
                    OneWayCase{"SeveralInARow", u"\u0E01\u0E02中", "??\xD6\xD0"}),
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
                    OneWayCase{"LeadByteBeforeAZero", std::u16string(u"\uFFFD\0A", 3),
                               std::string("\x81\0A", 3)}),
    caseName);

}  // namespace
}  // namespace pq207test
