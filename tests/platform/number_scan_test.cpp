// Reading a 32-bit integer as sscanf/swscanf read "%d" and "%X": blanks, a sign, digits, and
// digits beyond 32 bits wrapping to the low 32 bits of the exact value with the sign applied; and
// reading a decimal number into the nearest float, as exactly as the C++ runtime does.

#include "platform/number_scan.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "unit_text.h"

namespace pq207test {
namespace {

struct ScanCase {
  std::string_view text;
  int base;
  std::optional<std::int32_t> value;
};

constexpr std::int32_t int32Min = INT32_MIN;

const ScanCase scanCases[] = {
    {"12abc", 10, 12},
    {"  -5", 10, -5},
    {"+7", 10, 7},
    {"\t\r\n\v\f 42 ", 10, 42},
    {"0012", 10, 12},
    {"-0", 10, 0},
    {"abc", 10, std::nullopt},
    {"", 10, std::nullopt},
    {"   ", 10, std::nullopt},
    {"-", 10, std::nullopt},
    {"+-5", 10, std::nullopt},
    {"- 5", 10, std::nullopt},
    {"0x10", 10, 0},
    {"1f", 10, 1},
    {"2147483647", 10, INT32_MAX},
    {"-2147483648", 10, int32Min},
    {"4294967297", 10, 1},
    {"2147483648", 10, int32Min},
    {"-2147483649", 10, INT32_MAX},
    {"99999999999999999999", 10, static_cast<std::int32_t>(0x630FFFFFu)},
    {"1f", 16, 31},
    {"1F", 16, 31},
    {"0x1F", 16, 31},
    {"0X1f", 16, 31},
    {"  -0x10", 16, -16},
    {"0x", 16, 0},
    {"0xg", 16, 0},
    {"x1", 16, std::nullopt},
    {"zz", 16, std::nullopt},
    {"", 16, std::nullopt},
    {"ffffffff", 16, -1},
    {"80000000", 16, int32Min},
    {"123456789", 16, 0x23456789},
    {"-1", 16, -1},
    {"1g", 16, 1},
};

template <class Ch>
class ScanInt32Test : public testing::Test {};
TYPED_TEST_SUITE(ScanInt32Test, CharTypes, CharTypeNames);

TYPED_TEST(ScanInt32Test, ReadsLikeTheRuntimeScanner) {
  for (const ScanCase& c : scanCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
    const std::basic_string<TypeParam> text = unitText<TypeParam>(c.text);
    EXPECT_EQ(platform::scanInt32<TypeParam>(text, c.base), c.value);
  }
}

TEST(ScanInt32, StopsAtTheEndOfTheViewNotAtAZero) {
  const std::string_view digits("123456", 3);
  EXPECT_EQ(platform::scanInt32<char>(digits, 10), 123);
  EXPECT_EQ(platform::scanInt32<char>(std::string_view("7\0"
                                                       "8",
                                                       3),
                                      10),
            7);
  // A code page 936 character is no digit and no blank, in either byte.
  EXPECT_EQ(platform::scanInt32<char>("\xA3\xB1", 10), std::nullopt);
  EXPECT_EQ(platform::scanInt32<char16_t>(u"\uFF11", 10), std::nullopt);
}

// The C++ runtime's exact reader, as the driver once used it: a result out of range is infinity
// for a number of 1 or more and 0 for one below.
float runtimeFloat(const std::string& text) {
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  EXPECT_EQ(end, text.data() + text.size());
  if (error == std::errc::result_out_of_range) {
    return text.find_first_of("123456789") < text.find('.') ? HUGE_VALF : 0.0f;
  }
  return value;
}

void expectSameFloat(const std::string& text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(platform::decimalToFloat(text)),
            std::bit_cast<std::uint32_t>(runtimeFloat(text)));
}

// The exact decimal digits of a value that a double holds, as the C library prints them.
std::string exactDecimal(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.200f", value);
  std::string text(buffer);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

TEST(DecimalToFloat, RoundsAsTheExactReaderAtTheEdges) {
  const std::string zeros(150, '0');
  const std::string cases[] = {
      "0",
      "0.",
      ".0",
      "000",
      "1",
      "1.",
      ".5",
      "0.1",
      "0.3",
      "16777216",
      "16777217",
      "16777219",
      "33554431",
      "33554433",
      "123.456",
      "3.14159265358979323846",
      "00012.5000",
      // Around the largest float (all mantissa bits set), half a step above it and 2^128.
      "340282346638528859811704183484516925440",
      "340282356779733661637539395458142568447",
      "340282356779733661637539395458142568448",
      "340282366920938463463374607431768211456",
      "999999999999999999999999999999999999999",
      "1000000000000000000000000000000000000000",
      // The smallest normal and subnormal floats, and half of the smallest: ties go to even.
      exactDecimal(std::ldexp(1.0, -126)),
      exactDecimal(std::ldexp(1.0, -149)),
      exactDecimal(std::ldexp(1.0, -150)),
      exactDecimal(std::ldexp(3.0, -150)),
      exactDecimal(std::ldexp(1.0, -150)) + zeros + "1",
      "0." + std::string(45, '0') + "1",
      "0." + std::string(46, '0') + "9",
      // A tie that only digits far past the kept ones break.
      "16777217." + zeros + "1",
      "16777217." + zeros,
      "16777217" + zeros + "." + zeros,
      "0." + zeros + zeros + "1",
      std::string(3000, '9'),
      "0." + std::string(3000, '9'),
  };
  for (const std::string& text : cases) expectSameFloat(text);
}

TEST(DecimalToFloat, MatchesTheExactReaderOnRandomNumbersAndTies) {
  std::mt19937 random(207);
  for (int i = 0; i < 3000; ++i) {
    // A tie between two neighbouring floats, and just either side of it.
    const float below = std::bit_cast<float>(static_cast<std::uint32_t>(random() % 0x7F7FFFFFu));
    const double tie = (double{below} + double{std::nextafter(below, HUGE_VALF)}) / 2;
    std::string text = exactDecimal(tie);
    expectSameFloat(text);
    expectSameFloat(text + "000001");
    if (text.back() != '.') {
      text.back() = static_cast<char>(text.back() - 1);
      expectSameFloat(text);
    }
    // Random digits with the point anywhere, or none.
    std::string digits(1 + random() % 60, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (digits.size() + 2);
    if (point <= digits.size()) digits.insert(point, ".");
    expectSameFloat(digits);
  }
}

}  // namespace
}  // namespace pq207test
