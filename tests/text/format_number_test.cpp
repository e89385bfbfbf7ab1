#include "text/format_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <vector>

#include "device/text_convert.h"
#include "support/case_names.h"

namespace pq207test {
namespace {

using Code = pq207::NumberFormatCode;
using Text = std::basic_string<pq207::TChar>;

Text format(double value, std::int32_t code, std::int32_t groupOrDecimals, std::int32_t width) {
  return pq207::formatNumber(value, code, groupOrDecimals, width).str();
}

Text text(std::u16string_view utf16) { return pq207::textFromUtf16(utf16).str(); }

struct FormatCase {
  double value;
  std::int32_t code;
  std::int32_t groupOrDecimals;
  std::int32_t width;
  std::u16string result;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << "formatNumber(" << std::setprecision(10) << c.value << ", " << c.code << ", "
      << c.groupOrDecimals << ", " << c.width << ")";
}

class FormatNumberTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, GivesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(format(c.value, c.code, c.groupOrDecimals, c.width), text(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedResults, FormatNumberTest,
    testing::Values(FormatCase{255.9, 80, 0, 0, u"FF"}, FormatCase{256, 80, 0, 0, u"00"},
                    FormatCase{3.7, 80, 0, 0, u"03"}, FormatCase{-1, 81, 0, 0, u"FF"},
                    FormatCase{42, 82, 0, 0, u"42"}, FormatCase{123, 82, 0, 0, u"23"},
                    FormatCase{4660, 83, 0, 0, u"1234"}, FormatCase{4660, 83, 2, 2, u"3412"},
                    FormatCase{300, 83, 2, 2, u"2C01"}, FormatCase{-3.7, 83, 0, 0, u"FFFD"},
                    FormatCase{-2, 84, 0, 0, u"FFFE"}, FormatCase{1234, 85, 2, 0, u"3412"},
                    FormatCase{305419896, 86, 0, 0, u"12345678"},
                    FormatCase{305419896, 86, 2, 0, u"78563412"},
                    FormatCase{305419896, 86, 4, 0, u"56781234"},
                    FormatCase{-5, 88, 0, 0, u"00000005"}, FormatCase{1.0, 89, 0, 0, u"0000803f"},
                    FormatCase{1.0, 89, 2, 0, u"3f800000"}, FormatCase{-2.5, 89, 0, 0, u"000020c0"},
                    FormatCase{3.14159, 100, 2, 8, u"    3.14"},
                    FormatCase{123.456, 100, 2, 4, u"3.46"}, FormatCase{-1.5, 100, 1, 6, u"  -1.5"},
                    FormatCase{3.14159, 100, 2, 0, u""}, FormatCase{5, 90, 0, 4, u""}),
    printedName);

INSTANTIATE_TEST_SUITE_P(
    Encodings, FormatNumberTest,
    testing::Values(
        // Values outside an encoding's range wrap.
        FormatCase{-1, Code::Unsigned16, 0, 0, u"FFFF"},
        FormatCase{70000, Code::Unsigned16, 0, 0, u"1170"},
        FormatCase{-1, Code::Unsigned32, 0, 0, u"FFFFFFFF"},
        FormatCase{4294967296.0 + 5, Code::Unsigned32, 0, 0, u"00000005"},
        FormatCase{-0.9, Code::Unsigned8, 0, 0, u"00"},
        // Packed decimal keeps the last two digits per byte.
        FormatCase{5, Code::Bcd8, 0, 0, u"05"}, FormatCase{100, Code::Bcd8, 0, 0, u"00"},
        FormatCase{199, Code::Bcd8, 0, 0, u"99"}, FormatCase{255, Code::Bcd8, 0, 0, u"55"},
        FormatCase{300, Code::Bcd8, 0, 0, u"44"},  // low 8 bits: 44
        FormatCase{65535, Code::Bcd16, 0, 0, u"5535"},
        FormatCase{70000, Code::Bcd16, 0, 0, u"4464"},  // low 16 bits: 4464
        FormatCase{12345678, Code::Bcd32, 2, 0, u"78563412"},
        FormatCase{-123456789, Code::Bcd32, 0, 0, u"23456789"},
        FormatCase{-2147483648.0, Code::Bcd32, 0, 0, u"47483648"},
        FormatCase{4294967295.0, Code::Bcd32, 0, 0, u"00000001"},  // -1 as signed 32 bits
        // Float32: lower-case digits, least significant byte first.
        FormatCase{0.1, Code::Float32, 0, 0, u"cdcccc3d"},
        FormatCase{0.1, Code::Float32, 2, 0, u"3dcccccd"},
        FormatCase{1.0, Code::Float32, 4, 0, u"803f0000"},
        FormatCase{-0.0, Code::Float32, 0, 0, u"00000080"},
        FormatCase{1e300, Code::Float32, 0, 0, u"0000807f"},
        // Digit groups that do not divide the digit count: the frontmost group is short.
        FormatCase{305419896, Code::Unsigned32, 1, 0, u"87654321"},
        FormatCase{305419896, Code::Unsigned32, 3, 0, u"67834512"},
        FormatCase{305419896, Code::Unsigned32, 8, 0, u"12345678"},
        FormatCase{305419896, Code::Unsigned32, 9, 0, u"12345678"},
        FormatCase{305419896, Code::Unsigned32, std::numeric_limits<std::int32_t>::max(), 0,
                   u"12345678"},
        FormatCase{4660, Code::Unsigned16, -2, 0, u"1234"},
        // The width is ignored by the encodings.
        FormatCase{4660, Code::Unsigned16, 0, -5, u"1234"},
        FormatCase{4660, Code::Unsigned16, 0, 100, u"1234"}),
    printedName);

INSTANTIATE_TEST_SUITE_P(
    FixedPointAndOtherCodes, FormatNumberTest,
    testing::Values(
        FormatCase{2.5, Code::FixedPoint, 3, 7, u"  2.500"},
        FormatCase{-1234.5678, Code::FixedPoint, 2, 5, u"34.57"},
        FormatCase{1234.5, Code::FixedPoint, 2, 1, u"0"},
        FormatCase{3.14159, Code::FixedPoint, 2, -1, u""},
        FormatCase{3.14159, Code::FixedPoint, 2, std::numeric_limits<std::int32_t>::min(), u""},
        // The decimals never reverse groups.
        FormatCase{12.5, Code::FixedPoint, 2, 6, u" 12.50"},
        // Negative decimals mean none.
        FormatCase{3.7, Code::FixedPoint, -1, 4, u"   4"},
        FormatCase{3.7, Code::FixedPoint, std::numeric_limits<std::int32_t>::min(), 4, u"   4"},
        // Decimals past the exact value of a double are zeros, however many.
        FormatCase{0.1, Code::FixedPoint, 60, 62,
                   u"0.100000000000000005551115123125782702118158340454101562500000"},
        FormatCase{std::numeric_limits<double>::denorm_min(), Code::FixedPoint, 1074, 8,
                   u"47265625"},
        FormatCase{std::numeric_limits<double>::denorm_min(), Code::FixedPoint, 1078, 8,
                   u"56250000"},
        FormatCase{0.5, Code::FixedPoint, std::numeric_limits<std::int32_t>::max(), 6, u"000000"},
        FormatCase{5, 0, 0, 4, u""}, FormatCase{5, 79, 2, 4, u""}, FormatCase{5, 99, 0, 4, u""},
        FormatCase{5, 101, 0, 4, u""}, FormatCase{5, -83, 0, 4, u""}),
    printedName);

// The narrow and the Windows CE build share one rule for every value: the integer part is the
// value truncated to 64 bits, of which the low 32 bits count; NaN and values beyond the 64-bit
// range count as 0. So these texts are the same in both builds.
INSTANTIATE_TEST_SUITE_P(
    IntegerPartOutsideEveryRange, FormatNumberTest,
    testing::Values(
        FormatCase{-1, Code::Unsigned8, 0, 0, u"FF"},
        FormatCase{-40000, Code::Bcd16, 0, 0, u"5536"},  // low 16 bits: 25536
        FormatCase{5e9, Code::Unsigned32, 0, 0, u"2A05F200"},
        FormatCase{3e9, Code::Signed32, 0, 0, u"B2D05E00"},
        FormatCase{-3e9, Code::Signed32, 0, 0, u"4D2FA200"},
        FormatCase{9.2e18, Code::Unsigned32, 0, 0, u"9D980000"},
        FormatCase{-0x1p63, Code::Unsigned32, 0, 0, u"00000000"},
        FormatCase{0x1p63, Code::Unsigned32, 0, 0, u"00000000"},
        FormatCase{-1e19, Code::Bcd32, 0, 0, u"00000000"},
        FormatCase{std::numeric_limits<double>::infinity(), Code::Unsigned8, 0, 0, u"00"},
        FormatCase{-std::numeric_limits<double>::infinity(), Code::Signed16, 0, 0, u"0000"},
        FormatCase{std::numeric_limits<double>::quiet_NaN(), Code::Signed32, 0, 0, u"00000000"}),
    printedName);

TEST(FormatNumber, SignedAndUnsignedCodesGiveTheSameText) {
  const std::vector<double> values = {0,           1,    -1,     127,   -128,
                                      255,         256,  -32768, 40000, -2147483648.,
                                      4294967295., 1e10, -1e10,  -0.5,  65535.99};
  const std::pair<std::int32_t, std::int32_t> pairs[] = {{Code::Unsigned8, Code::Signed8},
                                                         {Code::Unsigned16, Code::Signed16},
                                                         {Code::Unsigned32, Code::Signed32}};
  for (const auto& [unsignedCode, signedCode] : pairs) {
    for (const double v : values) {
      EXPECT_EQ(format(v, signedCode, 0, 0), format(v, unsignedCode, 0, 0))
          << v << " under " << signedCode;
      EXPECT_EQ(format(v, signedCode, 2, 0), format(v, unsignedCode, 2, 0))
          << v << " under " << signedCode;
    }
  }
}

TEST(FormatNumber, FixedPointWidthStopsAtTheMaximum) {
  for (const std::int32_t width :
       {pq207::maxFieldWidth, pq207::maxFieldWidth + 1, std::numeric_limits<std::int32_t>::max()}) {
    const Text t = format(-1.25, Code::FixedPoint, 2, width);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(pq207::maxFieldWidth)) << width;
    EXPECT_EQ(t.substr(t.size() - 5), text(u"-1.25")) << width;
    EXPECT_EQ(t.find_first_not_of(pq207::TChar(' ')), t.size() - 5) << width;
  }
  // A number longer than the widest field still loses its leading characters.
  const Text huge = format(std::numeric_limits<double>::max(), Code::FixedPoint, 1000, 2000);
  ASSERT_EQ(huge.size(), static_cast<std::size_t>(pq207::maxFieldWidth));
  EXPECT_EQ(huge[huge.size() - 1001], pq207::TChar('.'));
  EXPECT_EQ(huge.substr(huge.size() - 1000), Text(1000, pq207::TChar('0')));
}

}  // namespace
}  // namespace pq207test
